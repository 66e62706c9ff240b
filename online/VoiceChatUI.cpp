/*
 * Runs the voice-chat switch: keeps chatEnabled, passes it on to VoiceChatManager and redraws
 * through virtual methods. The base class holds the click and enable logic and calls UpdateChatUI
 * and HideChatError, which VoiceChatButton overrides to change its picture and texts. The handlers
 * set chatEnabled before they redraw, since the picture and status line follow that flag and not
 * the manager's stored preference.
 */
#include "online/VoiceChatUI.h"

#include "account/PlayerManager.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "online/VoiceChatManager.h"
#include "platform/MenuManager.h"

namespace Tarsel {

namespace {

void SetVoiceEnabled(bool enable) {
    if (VoiceChatManager* voice = VoiceChatManager::instance()) {
        voice->SetEnabled(enable);
    }
}

}  // namespace

void VoiceChatUI::SetInteractable(bool enable) {
    engine::Log::Info(std::string("enablechatui(voicechatui): ") + (enable ? "True" : "False"));
}

void VoiceChatUI::OnEnable() {
    PlayerManager* players = PlayerManager::instance();
    // The player's data decides the state here, and the next call writes it over the manager's own
    // preference. Without a player manager voice chat is turned off.
    chatEnabled = players != nullptr && players->GetPlayerData().VoiceChatEnabled;
    SetVoiceEnabled(chatEnabled);
    HideChatError();
    UpdateChatUI();
    OnChatUIEnable();
}

void VoiceChatUI::OnDisable() {
    OnChatUIDisable();
}

void VoiceChatUI::OnEnableChatClick() {
    HideChatError();
    // While the control is waiting, a click clears the error but leaves the setting alone.
    if (!chatUIEnabled) {
        return;
    }
    chatEnabled = !chatEnabled;
    SetVoiceEnabled(chatEnabled);
    UpdateChatUI();
}

// Takes over the toggle's state without calling the manager. If the control is hidden or waiting,
// the state is kept but not drawn, so the waiting picture stays until SetInteractable(true)
// redraws it.
void VoiceChatUI::OnEnableChatClickFromSettings(const engine::Toggle& toggle) {
    chatEnabled = toggle.isOn();
    if (gameObject().activeInHierarchy()) {
        HideChatError();
        if (chatUIEnabled) {
            UpdateChatUI();
        }
    }
}

void VoiceChatUI::OnConfirmClick(bool accept) {
    if (MenuManager* menus = MenuManager::main()) {
        menus->Back();
    }
    chatEnabled = accept;
    if (accept) {
        SetVoiceEnabled(true);
    }
    UpdateChatUI();
}

void VoiceChatUI::Initialize() {
    HideChatError();
    UpdateChatUI();
}

void VoiceChatButton::SetInteractable(bool enable) {
    engine::Log::Info(std::string("enablechatui(button): ") + (enable ? "True" : "False"));
    if (enable) {
        chatUIEnabled = true;
        if (imgBackground) {
            imgBackground->SetColor(normalColor);
        }
        // Replaces the waiting picture and text with those for chatEnabled, which the settings
        // toggle may have changed during the wait.
        UpdateChatUI();
        return;
    }
    chatUIEnabled = false;
    if (imgToggle) {
        imgToggle->SetSprite(sprWait);
    }
    if (imgBackground) {
        imgBackground->SetColor(disabledColor);
    }
    if (txtStatus) {
        txtStatus->SetText("PLEASE WAIT...");
    }
}

void VoiceChatButton::UpdateChatUI() {
    if (imgToggle) {
        imgToggle->SetSprite(chatEnabled ? sprOnline : sprOffline);
    }
    if (txtStatus) {
        txtStatus->SetText(chatEnabled ? "VOICE CHAT ENABLED" : "VOICE CHAT DISABLED");
    }
    if (txtUsersInChat) {
        const VoiceChatManager* voice = VoiceChatManager::instance();
        txtUsersInChat->SetText("USERS IN CHAT: " +
                                std::to_string(voice != nullptr ? voice->GetNumUsers() : 0));
    }
}

void VoiceChatButton::ShowChatError(const std::string& error) {
    if (txtError) {
        txtError->SetText(error);
        txtError->gameObject().SetActive(true);
    }
}

void VoiceChatButton::HideChatError() {
    if (txtError) {
        txtError->gameObject().SetActive(false);
    }
}

}  // namespace Tarsel
