/*
 * Fills and shows the gift message for one of two club sets, both through Show, which skips unset
 * references.
 */
#include "account/MenuGift.h"

#include "engine/core/SceneObject.h"

namespace Tarsel {

void MenuGift::ShowGiftVeltroSet() {
    Show(veltroText, "40", 0, txtHandicapVeltro);
}

void MenuGift::ShowGiftQuorvelSet() {
    Show(quorvelText, "20", 1, txtHandicapQuorvel);
}

// The same handicap goes into the text's {0} and onto the threshold label: "40" with index 0 for
// Veltro, "20" with index 1 for Quorvel.
void MenuGift::Show(const std::string& text, const char* handicap, int index,
                    const engine::Ref<engine::Text>& threshold) {
    if (message) {
        message->UpdateText(text, std::string(handicap));
    }
    if (imageSelector) {
        imageSelector->Select(index);
    }
    if (textSelector) {
        textSelector->Select(index);
    }
    gameObject().SetActive(true);
    if (threshold) {
        threshold->SetText(handicap);
    }
}

}  // namespace Tarsel
