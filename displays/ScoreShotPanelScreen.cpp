/*
 * Shows and hides one lesson screen and can hide the objects it covers; SetTexture shows only the
 * image, so DeactivateList must be called separately.
 */
#include "displays/ScoreShotPanelScreen.h"

#include <utility>

#include "displays/Shown.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Texture.h"
#include "engine/ui/RawImage.h"

namespace Tarsel {

void ScoreShotPanelScreen::SetTexture(std::shared_ptr<engine::Texture> texture) {
    // Without an image the texture is dropped and nothing is shown.
    if (!screen) {
        return;
    }
    screen->SetTexture(std::move(texture));
    screen->gameObject().SetActive(true);
}

void ScoreShotPanelScreen::DeactivateSelf() {
    if (screen) {
        screen->gameObject().SetActive(false);
    }
}

void ScoreShotPanelScreen::DeactivateList() {
    for (const auto& object : toDeactivate) {
        SetShown(object, false);
    }
}

}  // namespace Tarsel
