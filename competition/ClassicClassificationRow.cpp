/*
 * Writes one player's line of the ranking: position, nick, total and the values of one set of
 * holes. SetValues draws from the row data and takes the hole set, scoring and score type from the
 * owning table, and SwitchHoleSet redraws the stored data when the set changes. SetData is given
 * its settings as parameters and fetches the hole values from the service, so they appear later
 * than the rest. SetUlvarData writes no hole values.
 */
#include "competition/ClassicClassificationRow.h"

#include "competition/ClassicClassificationSortableTable.h"
#include "competition/ClassificationDB.h"
#include "competition/UlvarClassificationRow.h"
#include "core/Response.h"
#include "engine/core/Log.h"
#include "engine/ui/RichText.h"

namespace Tarsel {

namespace {

void SetLabel(const engine::Ref<engine::RichText>& label, const std::string& text) {
    if (label) {
        label->SetText(text);
    }
}

}  // namespace

// `values` holds the front holes first and then the back ones, each group in the order of `holes`.
// For holes 1, 3, 10, 12 and values 4, 5, 3, 6, the front set writes 4 and 5 to texts 0 and 2, and
// the back set writes 3 and 6 to the same two.
void FillCourseHoleTexts(const std::vector<engine::Ref<engine::RichText>>& texts,
                         const HolesInfoList& holes, const std::vector<std::int32_t>& values,
                         bool frontSet, const std::function<std::string(int)>& text) {
    constexpr int kSet = 9;
    auto write = [&](int textIndex, std::size_t valueIndex) {
        // A list longer than the round, or a hole number off the card, writes nothing.
        if (textIndex >= 0 && static_cast<std::size_t>(textIndex) < texts.size() &&
            valueIndex < values.size() && texts[static_cast<std::size_t>(textIndex)]) {
            texts[static_cast<std::size_t>(textIndex)]->SetText(text(values[valueIndex]));
        }
    };
    if (frontSet) {
        std::size_t j = 0;
        for (const HolesInfo& hole : holes.rows) {
            if (hole.holeNum <= kSet) {
                // The label follows the hole's number, the value its rank among the front holes; a
                // course without hole 2 leaves the second label untouched and skips no value.
                write(hole.holeNum - 1, j++);
            }
        }
        return;
    }
    // Counted in a pass of its own, because the back values start after all front ones even if the
    // list names a back hole first.
    std::size_t front = 0;
    for (const HolesInfo& hole : holes.rows) {
        if (hole.holeNum < kSet + 1) {
            ++front;
        }
    }
    std::size_t k = 0;
    for (const HolesInfo& hole : holes.rows) {
        if (hole.holeNum > kSet) {
            write(hole.holeNum - kSet - 1, front + k++);
        }
    }
}

void ClassicClassificationRow::Clean() {
    ClassificationRowBase<ClassicClassificationRowData>::Clean();
    CleanRows();
}

void ClassicClassificationRow::CleanRows() {
    for (const auto& hole : txtHoles) {
        SetLabel(hole, "");
    }
    SetLabel(txtPosition, "");
    SetLabel(txtNick, "");
    SetLabel(txtTotal, "");
    if (background) {
        background->SetColor(backgroundInactiveColor);
    }
}

void ClassicClassificationRow::SetValues(int /*position*/,
                                         const ClassicClassificationRowData& data) {
    // Stored first, since SetRowData and every later switch of the hole set read from _row.
    _row = data;
    frontSet = classification ? classification->frontSet : true;
    SwitchHoleSet();
}

// Redraws from the stored row without a new request. A row without a table shows the front set.
void ClassicClassificationRow::SwitchHoleSet() {
    frontSet = classification ? classification->frontSet : true;
    SetRowData();
}

// With medal scoring 3 reads "+3", 0 reads "0" and -2 reads "-2"; with any other scoring, or
// without a table, 3 stays "3".
std::string ClassicClassificationRow::ValueText(int value) const {
    // Medal boards count against par: a round over it carries its sign.
    const bool medal = classification && classification->scoring == ScoringMode::Medal;
    return (value > 0 && medal ? "+" : "") + std::to_string(value);
}

void ClassicClassificationRow::SetHole(std::size_t index, int value) {
    if (index < txtHoles.size()) {
        SetLabel(txtHoles[index], ValueText(value));
    }
}

void ClassicClassificationRow::SetRowData() {
    if (background) {
        background->SetColor(backgroundActiveColor);
    }
    SetLabel(txtPosition, std::to_string(_row.position));
    SetLabel(txtNick, _row.nick);
    SetLabel(txtTotal, ValueText(_row.strokes));
    // A row without a table counts as course play, but SetRowDataClassic needs the table's hole
    // list and returns, so only position, nick and total are written.
    const bool coursePlay = !classification || classification->st == ScoreType::Classic;
    if (coursePlay) {
        SetRowDataClassic(_row);
    } else {
        SetRowDataOther(_row);
    }
}

void ClassicClassificationRow::SetRowDataClassic(const ClassicClassificationRowData& data) {
    if (!classification) {
        return;
    }
    FillCourseHoleTexts(txtHoles, classification->holesInfo, data.holes.strokes, frontSet,
                        [this](int value) { return ValueText(value); });
}

// These values are placed by their index alone, without the course's hole numbers.
void ClassicClassificationRow::SetRowDataOther(const ClassicClassificationRowData& data) {
    const std::vector<std::int32_t>& values = data.holes.strokes;
    const std::size_t n = values.size();
    constexpr std::size_t kSet = ClassicClassificationSortableTable::kHolesPerSet;
    if (frontSet) {
        // A list that fits one set is written whole; a longer one is cut to the number of labels,
        // so the second set does not show up here.
        const std::size_t count = n < kSet + 1 ? n : txtHoles.size();
        for (std::size_t i = 0; i < count && i < n; ++i) {
            SetHole(i, values[i]);
        }
        return;
    }
    // The list has no second set, so there is nothing to write.
    if (n < kSet + 1) {
        return;
    }
    // Adding to i instead of subtracting from n keeps the unsigned arithmetic from wrapping. With
    // sets of nine, value 9 goes to label 0 and value 17 to label 8.
    for (std::size_t i = 0; i + kSet < n; ++i) {
        SetHole(i, values[i + kSet]);
    }
}

void ClassicClassificationRow::SetData(const ClassicClassificationRowData& data, int position,
                                       int tournamentId, const std::vector<int>& /*parPerHole*/,
                                       int coursePar, int score, GolfCourseType golfCourseType,
                                       bool firstSet) {
    // Empties the hole labels, so the previous player's values do not stay visible while the
    // request is under way.
    Clean();
    _row = data;
    if (background) {
        background->SetColor(backgroundActiveColor);
    }
    SetLabel(txtPosition, std::to_string(position));
    SetLabel(txtNick, data.nick);
    // The sign depends on the course par here, not on the table's scoring: 3 strokes read "+3"
    // with a par of 72 and "3" with a par of 0.
    SetLabel(txtTotal,
             (data.strokes > 0 && coursePar > 0 ? "+" : "") + std::to_string(data.strokes));
    // No round is requested for this course type: the holes show dashes, and the score replaces
    // the total written above.
    if (golfCourseType == GolfCourseType::Ulvar) {
        for (const auto& hole : txtHoles) {
            SetLabel(hole, "-");
        }
        SetLabel(txtTotal, std::to_string(score));
        return;
    }
    // The board names its players by nick; the service finds the round by it.
    engine::Ref<ClassicClassificationRow> self(this);
    // Copied for the reply, which compares it with the nick the row shows by then.
    const std::string nick = data.nick;
    ClassificationDB::GetHoleClassicData(
        nick, tournamentId,
        [self, nick, firstSet](const Response& response,
                               const ClassicHoleClassificationList& round) {
            if (!self || self->_row.nick != nick) {
                return;  // the row shows another player by now
            }
            if (!response.IsOk()) {
                engine::Log::Warning("GetHoleClassicData: error receiving data");
                return;
            }
            // Only logged: the loop below still runs and puts a dash in every hole label.
            if (round.strokes.empty()) {
                engine::Log::Warning("GetHoleClassicData: empty");
            }
            // With sets of nine, the second set starts at value 9, so label 0 shows the tenth
            // hole.
            const std::size_t first = firstSet ? 0 : kHolesPerSet;
            for (std::size_t i = 0; i < self->txtHoles.size(); ++i) {
                const std::size_t k = first + i;
                // A hole the round has no value for gets a dash. Positive values carry a plus here
                // whatever the scoring.
                const std::string text =
                    k < round.strokes.size()
                        ? (round.strokes[k] > 0 ? "+" : "") + std::to_string(round.strokes[k])
                        : "-";
                SetLabel(self->txtHoles[i], text);
            }
        });
}

// The hole labels stay empty after Clean, unlike the dashes SetData writes for an Ulvar course,
// and the score is formatted by the Ulvar row's own rule.
void ClassicClassificationRow::SetUlvarData(const UlvarRowData& data, int position) {
    Clean();
    if (background) {
        background->SetColor(backgroundActiveColor);
    }
    SetLabel(txtPosition, std::to_string(position));
    SetLabel(txtNick, data.nick);
    SetLabel(txtTotal, UlvarClassificationRow::FormatScore(data.score));
}

}  // namespace Tarsel
