/*
 * Requests a page of achievements and hands the outcome, good or bad, to the base table through
 * OnDataLoaded, together with the request it answers. It also passes a clicked row's achievement
 * to the detail panel.
 */
#include "competition/AchievementsTable.h"

#include "competition/AchievementView.h"
#include "competition/AchievementsRow.h"
#include "competition/GolfAchievements.h"
#include "core/Response.h"
#include "engine/ui/RichText.h"

namespace Tarsel {

void AchievementsTable::LoadData(const std::string& order, int page) {
    SortableTableBase::LoadData(order, page);
    // Kept by value so that the reply can be matched to its request after newer ones have started.
    const PageRequest request = lastRequest();
    if (txtMessage) {
        txtMessage->SetText("");
    }
    GolfAchievements* achievements = GolfAchievements::instance();
    if (achievements == nullptr) {
        if (txtMessage) {
            txtMessage->SetText("Achievements are not available");
        }
        // The failure is reported as well, so the base table learns that this request has ended.
        OnDataLoaded(request, false, 0, {}, 0);
        return;
    }
    engine::Ref<AchievementsTable> self(this);
    achievements->GetList(
        userid, "all", "all", "all", GetPageOffset(request.page),
        [self, request](const Response& response, const AchievementInfoList& list) {
            // The table may be destroyed before the reply comes.
            if (!self) {
                return;
            }
            if (!response.IsOk()) {
                // Only the latest request may write the message; a late failure would otherwise
                // cover the state of a newer page.
                if (self->txtMessage && request.serial == self->lastRequest().serial) {
                    self->txtMessage->SetText(response.message);
                }
                self->OnDataLoaded(request, false, 0, {}, 0);
                return;
            }
            self->OnDataLoaded(request, true, list.numRows, list.rows, list.cachedOffset);
        });
}

void AchievementsTable::ShowDetails(const AchievementInfo& achievement) {
    // Clears every row first, so the clicked row, which marks itself afterwards, is the only one
    // selected.
    for (auto& row : pageRows) {
        if (auto* achievementRow = dynamic_cast<AchievementsRow*>(row.get())) {
            achievementRow->selected = false;
        }
    }
    if (achievementsView) {
        achievementsView->OpenAchievement(achievement);
    }
}

}  // namespace Tarsel
