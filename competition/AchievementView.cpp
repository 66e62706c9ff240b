/*
 * Fills the detail panel with one achievement's translated name, description, prize and type,
 * skipping any text field that is not set.
 */
#include "competition/AchievementView.h"

#include "competition/AchievementInfo.h"
#include "core/LocalizationManager.h"
#include "engine/core/Format.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RichText.h"

namespace Tarsel {

namespace {
std::string Tr(std::string_view key) {
    return LocalizationManager::TranslateText(key);
}
}  // namespace

void AchievementView::OpenAchievement(const AchievementInfo& achievement) {
    // info is hidden only when the panel goes from inactive to active; opening another achievement
    // in an already open panel leaves it as it is.
    if (!gameObject().activeSelf()) {
        gameObject().SetActive(true);
        if (info) {
            info->SetActive(false);
        }
    }
    if (txtName) {
        txtName->SetText(Tr(achievement.name));
    }
    if (txtDescription) {
        txtDescription->SetText(Tr(achievement.description));
    }
    if (txtPrize) {
        // The template is translated before the number goes in, so the lookup key stays the same
        // whatever the prize.
        txtPrize->SetText(
            engine::Format(Tr("BONUS: {0} <sprite=\"vcoins_\" index=0>"), achievement.prizeNum));
    }
    SetTypeText(achievement);
}

void AchievementView::SetTypeText(const AchievementInfo& achievement) {
    if (!txtType) {
        return;
    }
    const bool repeatable = achievement.GetAchievementType() == AchievementType::Permanent;
    txtType->SetText(Tr("Type: ") + Tr(repeatable ? "Repeatable" : "One time") + ", " +
                     Tr(achievement.retroactive ? "Retroactive" : "Non-retroactive"));
}

}  // namespace Tarsel
