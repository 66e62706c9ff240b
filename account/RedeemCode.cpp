/*
 * Shows a message built from the typed text and locks the button, then a delayed call clears the
 * field, hides the message and unlocks the button.
 */
#include "account/RedeemCode.h"

namespace Tarsel {

void RedeemCode::SendCode(engine::InputField& inputField) {
    if (btnRedeem) {
        btnRedeem->SetInteractable(false);
    }
    if (txtMessage) {
        txtMessage->SetText(inputField.text() + " is not a valid code");
        txtMessage->gameObject().SetActive(true);
    }
    // The delayed call may run after the component is gone, so it tests this reference first.
    engine::Ref<RedeemCode> self = this;
    Invoke("_resetCode", time, [self] {
        if (!self) {
            return;
        }
        if (self->input) {
            self->input->SetText("");
        }
        if (self->txtMessage) {
            self->txtMessage->gameObject().SetActive(false);
        }
        if (self->btnRedeem) {
            self->btnRedeem->SetInteractable(true);
        }
    });
}

}  // namespace Tarsel
