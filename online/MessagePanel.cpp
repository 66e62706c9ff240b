/*
 * Sets the text, if a text field is assigned, before the panel's object is activated.
 */
#include "online/MessagePanel.h"

#include "engine/core/SceneObject.h"

namespace Tarsel {

void MessagePanel::Show(const std::string& text) {
    if (txtMessage) {
        txtMessage->SetText(text);
    }
    gameObject().SetActive(true);
}

void MessagePanel::Hide() {
    gameObject().SetActive(false);
}

}  // namespace Tarsel
