/*
 * Splits a voice-chat control into behaviour and appearance: the base class keeps the state and
 * handles clicks, while its virtual methods, empty apart from a log line in SetInteractable, leave
 * the drawing to a subclass. VoiceChatButton draws the state, the wait and the error, and leaves
 * the enable and disable hooks empty.
 */
#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace engine {
class Image;
class SceneObject;
class Text;
class Texture;
class Toggle;
}  // namespace engine

namespace Tarsel {

// The on/off control of voice chat shown in menus.
class VoiceChatUI : public engine::Component {
public:
    // The state the control shows. OnEnable reloads it from the player's data, so a value set
    // before that is lost.
    bool chatEnabled = false;
    // The control accepts clicks.
    bool chatUIEnabled = true;
    engine::Ref<engine::SceneObject> menuConfirm;

    virtual void SetInteractable(bool enable);
    virtual void UpdateChatUI() {}
    virtual void ShowChatError(const std::string& /*error*/) {}
    virtual void HideChatError() {}
    // Called last in OnEnable, once the state is loaded and drawn.
    virtual void OnChatUIEnable() {}
    virtual void OnChatUIDisable() {}

    void OnEnableChatClick();
    void OnEnableChatClickFromSettings(const engine::Toggle& toggle);
    void OnConfirmClick(bool accept);
    void Initialize();

    void OnEnable() override;
    void OnDisable() override;
};

// The voice-chat button: its picture, status line and users line follow the setting.
class VoiceChatButton : public VoiceChatUI {
public:
    engine::Ref<engine::Image> imgToggle;
    engine::Ref<engine::Text> txtStatus;
    engine::Ref<engine::Text> txtUsersInChat;
    engine::Ref<engine::Text> txtError;
    std::shared_ptr<engine::Texture> sprOnline;
    std::shared_ptr<engine::Texture> sprOffline;
    // Shown while the button is not interactable, in place of the two pictures above.
    std::shared_ptr<engine::Texture> sprWait;
    engine::Color normalColor = engine::Color(1.0f, 1.0f, 1.0f);
    engine::Color disabledColor = engine::Color(0.5f, 0.5f, 0.5f);
    engine::Ref<engine::Image> imgBackground;

    void SetInteractable(bool enable) override;
    void UpdateChatUI() override;
    void ShowChatError(const std::string& error) override;
    void HideChatError() override;
};

}  // namespace Tarsel
