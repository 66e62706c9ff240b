/*
 * Closes pages by deactivating their objects, skipping empty references, and maps the
 * multisampling check to quality level 3 when on or 2 when off.
 */
#include "platform/DebugPanel.h"

#include "engine/core/SceneObject.h"
#include "engine/render/GraphicsSettings.h"

namespace Tarsel {

void DebugPanel::CloseAll() {
    for (const auto& panel : panels) {
        if (panel) {
            panel->SetActive(false);
        }
    }
}

void DebugGraphics::OnMSAACheck(bool isChecked) {
    engine::GraphicsSettings::SetQualityLevel(isChecked ? kQualityWithMSAA : kQualityWithoutMSAA,
                                              true);
}

}  // namespace Tarsel
