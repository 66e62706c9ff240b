/*
 * Fits the shared course-round table to one tournament board and decides which of the two hole-set
 * buttons is on show. Each loaded page refreshes the course type and score type first, then the
 * buttons. For classic scoring the next button waits for a second step, the hole list, which
 * WantsHoles asks for and OnHolesLoaded judges.
 */
#include "competition/ClassicClassificationSortableTable.h"

#include "engine/core/EnumNames.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace Tarsel {

namespace {

void ShowButton(const engine::Ref<engine::Button>& button, bool show) {
    if (button) {
        button->gameObject().SetActive(show);
    }
}

}  // namespace

int ClassicClassificationSortableTable::Board() const {
    return classicClassificationMenu ? classicClassificationMenu->tournamentClassificationId : 0;
}

void ClassicClassificationSortableTable::OnRowsLoaded(const ClassicClassificationList& list) {
    if (auto type = engine::EnumParse<GolfCourseType>(list.gcType)) {
        golfCourseType = *type;
    } else if (!list.gcType.empty()) {
        engine::Log::Warning("Ranking: unknown course type \"" + list.gcType + "\"");
    }
    if (classicClassificationMenu) {
        st = classicClassificationMenu->st;
    }
    if (st == ScoreType::Classic) {
        // Shown once the tournament's hole list tells whether there is a back nine.
        ShowButton(btnNextHoles, false);
    } else {
        ShowButton(btnNextHoles, frontSet && list.rows.front().holes.strokes.size() > kHolesPerSet);
    }
    ShowButton(btnPrevHoles, !frontSet);
}

bool ClassicClassificationSortableTable::WantsHoles() const {
    return st == ScoreType::Classic;
}

void ClassicClassificationSortableTable::OnHolesLoaded(bool read) {
    // The last entry's number decides, so the list is taken to end with its highest hole: ending
    // at 18 offers the back nine, ending at 9 does not.
    ShowButton(btnNextHoles,
               read && frontSet && !holesInfo.rows.empty() && holesInfo.rows.back().holeNum > 9);
    ShowButton(btnPrevHoles, !frontSet);
}

void ClassicClassificationSortableTable::OnFindPlayerClicked() {
    engine::Log::Warning("Go to position " + std::to_string(playerPosition()));
    CourseRoundSortableTable::OnFindPlayerClicked();
}

// Places count from 1 within the rows passed in, with no page offset added: a match at index 4
// gives 5. The first of equal nicks wins, and 0 means not found.
int ClassicClassificationSortableTable::GetPlayerPosition(
    const std::string& player, const std::vector<ClassicClassificationRowData>& rows) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].nick == player) {
            return static_cast<int>(i) + 1;
        }
    }
    return 0;
}

}  // namespace Tarsel
