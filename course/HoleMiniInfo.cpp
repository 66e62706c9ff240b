/*
 * Shows a hole's par and switches its menu button on or off; the text and the button are each
 * optional, so a missing one does not stop the other from being updated.
 */
#include "course/HoleMiniInfo.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"

namespace Tarsel {

void HoleMiniInfo::SetPar(std::int32_t par) {
    if (txtPar) {
        txtPar->SetText(std::to_string(par));
    }
}

void HoleMiniInfo::SetEnabled(bool enable) {
    if (txtPar) {
        txtPar->gameObject().SetActive(enable);
    }
    if (!button) {
        return;
    }
    button->SetInteractable(enable);
    if (auto* image = button->gameObject().GetComponent<engine::Image>()) {
        image->SetColor(engine::Color(1.0f, 1.0f, 1.0f, enable ? 1.0f : 0.5f));
    }
}

}  // namespace Tarsel
