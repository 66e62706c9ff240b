/*
 * Fills the shared message screen and runs the player's answer. Show stores the actions, sets text
 * and buttons and then opens the screen through the main MenuManager. A button exists for the
 * player only while its action is set. Without a manager the content still changes, but nothing
 * opens or closes.
 */
#include "platform/MenuMessage.h"

#include "core/LocalizationManager.h"
#include "core/SetTextLocalizationComponent.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RichText.h"
#include "platform/MenuManager.h"

namespace Tarsel {

void MenuMessage::ShowText(const std::string& text) {
    if (!message) {
        return;
    }
    // A label with its own localization component gets the raw text; otherwise the translation is
    // made here.
    if (auto* translation = message->GetComponent<SetTextLocalizationComponent>()) {
        translation->UpdateText(text);
    } else {
        message->SetText(LocalizationManager::TranslateText(text));
    }
}

void MenuMessage::ShowButtons() {
    if (btnOk) {
        btnOk->SetActive(static_cast<bool>(_onOk));
    }
    if (btnCancel) {
        btnCancel->SetActive(static_cast<bool>(_onCancel));
    }
}

std::string MenuMessage::Text() const {
    return message ? message->text() : std::string();
}

void MenuMessage::Show(const std::string& text, std::function<void()> onOk,
                       std::function<void()> onCancel) {
    _onOk = std::move(onOk);
    _onCancel = std::move(onCancel);
    if (!text.empty()) {
        ShowText(text);
    }
    ShowButtons();
    // If this screen is already on top, Open returns early and the new content simply replaces the
    // old.
    if (MenuManager* menus = MenuManager::main()) {
        menus->Open(*this);
    }
}

void MenuMessage::SetMessage(const std::string& text) {
    ShowText(text);
    _onOk = nullptr;
    _onCancel = nullptr;
    ShowButtons();
}

void MenuMessage::CloseMessage() {
    MenuManager* menus = MenuManager::main();
    // Going back while another screen is on top would close that one instead.
    if (menus != nullptr && menus->IsOnTop(*this)) {
        menus->Back();
    }
}

void MenuMessage::OnOKClicked() {
    if (_onOk) {
        // The action may call Show or SetMessage, which replace _onOk; the copy keeps the running
        // function alive.
        auto action = _onOk;
        action();
    }
    if (closeOnOk) {
        if (MenuManager* menus = MenuManager::main()) {
            menus->Back();
        }
    }
}

void MenuMessage::OnCancelClicked() {
    if (_onCancel) {
        auto action = _onCancel;
        action();
    }
    if (closeOnCancel) {
        if (MenuManager* menus = MenuManager::main()) {
            menus->Back();
        }
    }
}

}  // namespace Tarsel
