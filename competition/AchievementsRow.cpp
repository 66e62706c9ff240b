/*
 * Shows one achievement in a table row and keeps a copy of it, from which the progress text and
 * the detail panel are filled later without going back to the table's data.
 */
#include "competition/AchievementsRow.h"

#include "competition/AchievementsTable.h"
#include "engine/core/Format.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"

namespace Tarsel {

void AchievementsRow::Clean() {
    SortableTableRow<AchievementInfo>::Clean();
    for (auto& text : texts) {
        if (text) {
            text->SetText("");
        }
    }
    selected = false;
    highlighted = false;
    _achievementData = AchievementInfo{};
    if (imgLogo) {
        imgLogo->SetActive(false);
    }
}

void AchievementsRow::SetValues(int, const AchievementInfo& achievement) {
    // Stored first, because GetProgressText reads the copy and not the parameter.
    _achievementData = achievement;
    if (texts[0]) {
        texts[0]->SetText(achievement.name);
    }
    if (texts[1]) {
        texts[1]->SetText(GetProgressText());
    }
    const bool achieved = achievement.IsAchieved();
    selected = false;
    highlighted = achieved;
    if (imgLogo) {
        imgLogo->SetActive(achieved);
    }
}

std::string AchievementsRow::GetProgressText() const {
    const AchievementInfo& a = _achievementData;
    // A repeatable achievement starts again once earned: it shows as complete.
    const bool completeAgain = a.IsAchieved() && a.type == "Permanent";
    // An earned permanent achievement with progress 0 of 5 reads "(5/5)"; any other with 2 of 5
    // reads "(2/5)".
    return engine::FormatInvariant("({0}/{1})", completeAgain ? a.total : a.progress, a.total);
}

void AchievementsRow::ShowAchievementDetails() {
    if (auto* table = gameObject().GetComponentInParent<AchievementsTable>()) {
        table->ShowDetails(_achievementData);
    }
    // Set after ShowDetails, which clears the selection of the table's rows, this one included.
    selected = true;
}

}  // namespace Tarsel
