#include "online/UserMessage.h"

#include "online/MessageManager.h"
#include "round/GolfManager.h"

namespace Tarsel {

namespace {

void Label(const engine::Ref<engine::RichText>& text, const std::string& value) {
    if (text) {
        text->SetText(value);
    }
}

void ShowButton(const engine::Ref<engine::SceneObject>& button, bool shown) {
    if (button) {
        button->SetActive(shown);
    }
}

}  // namespace

void UserMessage::Pause(bool pause) {
    if (GolfManager* gm = GolfManager::instance()) {
        gm->SetPause(pause);
    }
}

void UserMessage::SetMessage(const MessageInfo& msg) {
    info = msg;
    Label(title, msg.title);
    Label(message, msg.text);
    Label(txtYes, msg.txtYes);
    Label(txtNo, msg.txtNo);
    Label(txtCancel, msg.txtCancel);
    onYes_ = msg.onYes;
    onNo_ = msg.onNo;
    onCancel_ = msg.onCancel;
    ShowButton(btnYes, static_cast<bool>(onYes_));
    ShowButton(btnNo, static_cast<bool>(onNo_));
    ShowButton(btnCancel, static_cast<bool>(onCancel_));
}

void UserMessage::Answer(const std::function<void()>& action) {
    MessageManager* manager = MessageManager::instance();
    // The answered notice is the top; its action may open newer ones above it, which stay.
    const std::size_t answered =
        manager != nullptr && !manager->messageStack.empty() ? manager->messageStack.size() - 1 : 0;
    // The action may replace this window's own copy of it.
    const std::function<void()> run = action;
    if (run) {
        run();
    }
    if (manager != nullptr) {
        manager->OnResponse(answered);
    }
}

void UserMessage::OnYesClicked() {
    Answer(onYes_);
}

void UserMessage::OnNoClicked() {
    Answer(onNo_);
}

void UserMessage::OnCancelClicked() {
    Answer(onCancel_);
}

void UserMessage::OnEnable() {
    if (enablePause) {
        Pause(true);
    }
}

void UserMessage::OnDisable() {
    if (enablePause) {
        Pause(false);
    }
}

void UserMessage::Update() {
    // Something else may have let the game go on meanwhile.
    if (enablePause) {
        Pause(true);
    }
}

}  // namespace Tarsel
