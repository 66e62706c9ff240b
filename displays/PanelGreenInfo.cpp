/*
 * Writes the green's speed and the translated name of its relief preset into the strip, on top of
 * what the shared stroke strip shows; Initialize makes the first UpdatePanel call, and a later
 * change of terrain needs another.
 */
#include "displays/PanelGreenInfo.h"

#include <string>

#include "core/LocalizationManager.h"
#include "course/OrographyType.h"
#include "course/ProceduralTerrain.h"
#include "engine/core/EnumNames.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RichText.h"
#include "round/GameInfo.h"
#include "round/GolfManager.h"

namespace Tarsel {

void PanelGreenInfo::Initialize() {
    UpdatePanel();
}

void PanelGreenInfo::UpdatePanel() {
    PlayerInfoPanelStrokesBase::UpdatePanel();
    if (terrain && txtSpeed) {
        txtSpeed->SetText(std::to_string(terrain->greenSpeed));
    }
    GolfManager* gm = GolfManager::instance();
    const GameInfo* game = gm != nullptr ? gm->GetGameInfo() : nullptr;
    // A fixed-distance drill plays on a plain green: no relief to name.
    const bool free = game != nullptr && game->distance == 0.0f;
    if (free && terrain && txtOrography) {
        const auto type = static_cast<OrographyType>(terrain->preset);
        txtOrography->SetText(LocalizationManager::TranslateText(engine::EnumName(type)));
    }
    // Set outside the block above, so the box is also hidden when there is no manager or game
    // info.
    if (boxOrography) {
        boxOrography->SetActive(free);
    }
}

}  // namespace Tarsel
