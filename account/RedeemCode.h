#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace Tarsel {

// The promotion-code field of the store. No code is accepted and nothing is sent: the entry is
// answered as not valid, shown for a moment, and cleared.
class RedeemCode : public engine::Component {
public:
    engine::Ref<engine::SceneObject> redeemCodeWindow;
    engine::Ref<engine::InputField> input;
    engine::Ref<engine::Button> btnRedeem;
    engine::Ref<engine::Text> txtMessage;
    // Seconds the answer stays.
    float time = 1.5f;

    void SendCode(engine::InputField& inputField);
};

}  // namespace Tarsel
