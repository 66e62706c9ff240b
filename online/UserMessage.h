#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RichText.h"
#include "online/MessageInfo.h"

namespace Tarsel {

// The window of the player's notices: a title, a text and up to three buttons. The game stays
// paused while it is shown.
class UserMessage : public engine::Component {
public:
    engine::Ref<engine::RichText> title;
    engine::Ref<engine::RichText> message;
    engine::Ref<engine::RichText> txtYes;
    engine::Ref<engine::RichText> txtNo;
    engine::Ref<engine::RichText> txtCancel;
    engine::Ref<engine::SceneObject> btnYes;
    engine::Ref<engine::SceneObject> btnNo;
    engine::Ref<engine::SceneObject> btnCancel;
    engine::Ref<engine::SceneObject> optionsContainer;
    bool enablePause = true;
    float size1Btn = 550.0f;
    float size2Btn = 550.0f;
    float size3Btn = 800.0f;
    MessageInfo info;

    void SetMessage(const MessageInfo& msg);
    void OnYesClicked();
    void OnNoClicked();
    void OnCancelClicked();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Answer(const std::function<void()>& action);
    static void Pause(bool pause);

    std::function<void()> onYes_;
    std::function<void()> onNo_;
    std::function<void()> onCancel_;
};

}  // namespace Tarsel
