/*
 * Fetches the feed of players' achievements and wins and words each entry as a translated
 * sentence, for a scrolling ticker and for a table. In the ticker a reply goes from Load to
 * OnActivityLoaded, which joins the sentences, fits the text's width and restarts the scroll;
 * FixedUpdate then moves it and, after a finished pass, replays it or loads again. _update is off
 * while a reload is awaited and on once a reply has been laid out. Table rows use the same
 * FormatActivity, so both views word an entry alike.
 */
#include "social/PlayersActivity.h"

#include <optional>
#include <utility>

#include "competition/AchievementInfo.h"
#include "competition/GolfAchievements.h"
#include "competition/TournamentDates.h"
#include "core/LocalizationManager.h"
#include "core/Services.h"
#include "engine/core/Culture.h"
#include "engine/core/DateTime.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/NumberParse.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Utf8.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "platform/SpriteSelector.h"
#include "round/GolfManager.h"

namespace Tarsel {

namespace {

constexpr int kRetries = 5;
constexpr float kRestartGap = 10.0f;

std::string Translated(std::string_view text) {
    return LocalizationManager::TranslateText(text);
}

// Falls back twice: to en-US without a localization manager, and to the invariant culture when the
// name is not a known one, so a date can be written in either case.
engine::Culture CurrentCulture() {
    LocalizationManager* localization = LocalizationManager::instance();
    const std::string name = localization != nullptr ? localization->culture : "en-US";
    return engine::Culture::TryFromName(name).value_or(engine::Culture::Invariant());
}

// The entry's date in the culture's short form; empty when the service's text is unreadable.
std::string ShortDate(const std::string& date, const engine::Culture& culture) {
    const std::optional<engine::DateTime> read = TournamentDates::Parse(date);
    if (!read) {
        engine::Log::Warning("Unreadable player activity date \"" + date + "\"");
        return {};
    }
    return read->ToString("d", culture);
}

// Characters shown, rich-text tags left out.
std::size_t VisibleCharacters(std::string_view text) {
    // Working byte by byte suits UTF-8, because '<' and '>' do not occur inside a multi-byte
    // character; characters are counted only at the end. "<b>Ana</b> won" leaves "Ana won", which
    // is 7. A '<' with no '>' after it drops the rest of the text.
    std::string plain;
    bool inTag = false;
    for (char ch : text) {
        if (ch == '<') {
            inTag = true;
        } else if (ch == '>' && inTag) {
            inTag = false;
        } else if (!inTag) {
            plain += ch;
        }
    }
    return engine::utf8::CharacterCount(plain);
}

}  // namespace

void ActivityDB::GetActivity(Callback onFinish) {
    Services* services = Services::instance();
    // Without a client the function returns with onFinish not called, so the caller gets no reply.
    if (services == nullptr) {
        engine::Log::Error("activity/getActivity not sent: no web-service client");
        return;
    }
    services->Request<ActivityInfoList>({}, "activity/getActivity", std::move(onFinish), true,
                                        false, kRetries);
}

std::string PlayersActivity::FormatActivity(const ActivityInfo& info) {
    const std::string date = ShortDate(info.date, CurrentCulture());
    std::string format;
    std::string name = info.customData;
    switch (info.type) {
        case static_cast<int>(ActivityType::GameWin):
            format = "<b>{0}</b> has beaten <b>{1}</b> in a round on {2}. Great, {0}!";
            break;
        case static_cast<int>(ActivityType::TournamentWin):
            format = "<b>{0}</b> won the tournament: <b>{1}</b> on {2}. Congratulations, {0}!!!";
            break;
        case static_cast<int>(ActivityType::Achievement): {
            format = "<b>{0}</b> got the achievement <b>'{1}'</b> on {2}. Good job, {0}!";
            const engine::ParseResult<int> id =
                engine::ParseInteger<int>(info.customData, engine::Culture::Invariant());
            // On a failed parse the name keeps the raw customData and the sentence shows that; an
            // id with no achievement behind it gives an empty name instead.
            if (!id) {
                engine::Log::Error("Error parsing a player activity entry : " + id.error());
                break;
            }
            GolfAchievements* achievements = GolfAchievements::instance();
            const AchievementInfo* achievement =
                achievements != nullptr ? achievements->GetAchievement(*id) : nullptr;
            name = achievement != nullptr ? achievement->name : std::string();
            break;
        }
        default:
            return {};
    }
    // The template is translated with its placeholders still in it, so one lookup text serves all
    // entries of a type; {0} is the nick, {1} the name and {2} the date.
    return engine::Format(Translated(format), info.nick, Translated(name), date);
}

engine::RectTransform* PlayersActivity::TextRect() const {
    return textActivity ? textActivity->GetComponent<engine::RectTransform>() : nullptr;
}

void PlayersActivity::Start() {
    // The x at which a pass ends, taken once here: a panel 800 wide gives -800. It comes before
    // Load so that it is ready when the reply starts the scroll.
    _panelLimit = panel ? -panel->rect().width : 0.0f;
    Load();
}

void PlayersActivity::Load() {
    engine::Ref<PlayersActivity> self(this);
    _db.GetActivity([self](const Response& r, const ActivityInfoList& list) {
        if (self) {
            self->OnActivityLoaded(r, list);
        }
    });
}

void PlayersActivity::OnActivityLoaded(const Response& response, const ActivityInfoList& list) {
    if (!response.IsOk()) {
        engine::Log::Error("There was an error retrieving players activity");
        return;
    }
    std::string text;
    for (std::size_t i = 0; i < list.rows.size(); ++i) {
        if (i > 0) {
            text += _separator;
        }
        text += FormatActivity(list.rows[i]);
    }
    _textString = std::move(text);
    if (textActivity) {
        textActivity->SetText(_textString);
    }
    if (engine::RectTransform* rect = TextRect()) {
        // Must precede Restart, which reads this width: 50 visible characters at 12 each make 600,
        // and the pass then begins at x 610.
        rect->sizeDelta.x = static_cast<float>(VisibleCharacters(_textString)) * glyphWidth;
    }
    Restart();
    _update = true;
    // Taken when a reply is laid out, not at each pass, so replays do not put off the next fetch.
    _startTime = engine::Time::realtimeSinceStartup();
}

void PlayersActivity::Restart() {
    if (engine::RectTransform* rect = TextRect()) {
        rect->SetAnchoredPosition(
            engine::Vector2(rect->sizeDelta.x + kRestartGap, rect->anchoredPosition().y));
    }
}

void PlayersActivity::FixedUpdate() {
    engine::RectTransform* rect = TextRect();
    if (!_update || rect == nullptr) {
        return;
    }
    // The ticker belongs to the menu: during a game it holds still, so that no moving text
    // makes the physics resynchronise its bodies every step.
    if (const GolfManager* gm = GolfManager::instance(); gm != nullptr && !gm->mainMenu) {
        return;
    }
    engine::Vector2 position = rect->anchoredPosition();
    position.x -= static_cast<float>(_speed) * engine::Time::fixedDeltaTime();
    rect->SetAnchoredPosition(position);
    if (position.x >= _panelLimit) {
        return;
    }
    if (engine::Time::realtimeSinceStartup() - _startTime < static_cast<float>(_updateTime)) {
        Restart();
        return;
    }
    // Switched off before loading; otherwise each fixed step until the reply would find the text
    // past the limit and send another request.
    _update = false;
    Load();
}

void ActivityRow::SetValues(int /*position*/, const ActivityInfo& activity) {
    if (!fields.empty() && fields[0]) {
        fields[0]->SetText(PlayersActivity::FormatActivity(activity));
    }
    if (icon) {
        icon->gameObject().SetActive(true);
        // The type's number goes straight to the selector, so the icon's sprites have to stand in
        // the order of ActivityType.
        icon->Select(activity.type);
    }
}

void ActivityRow::Clean() {
    SortableTableRowBase::Clean();
    if (icon) {
        icon->gameObject().SetActive(false);
    }
}

void ActivityTable::LoadData(const std::string& order, int page) {
    SortableTableBase::LoadData(order, page);
    const PageRequest request = lastRequest();
    engine::Ref<ActivityTable> self(this);
    _db.GetActivity([self, request](const Response& r, const ActivityInfoList& list) {
        if (!self) {
            return;
        }
        // An empty feed takes the same path as a failed one: no success and zero rows.
        if (r.IsOk() && !list.rows.empty()) {
            self->OnDataLoaded(request, true, list.numRows, list.rows, list.cachedOffset);
        } else {
            self->OnDataLoaded(request, false, 0, {}, 0);
        }
    });
}

}  // namespace Tarsel
