/*
 * Stacks notices and shows the newest in one shared window, pausing any running game. An answer
 * erases its notice by index; then the top remaining notice is shown, or the window closes and the
 * game resumes. Without a window, notices still stack, but nothing is shown or paused.
 */
#include "online/MessageManager.h"

#include "engine/core/SceneObject.h"
#include "round/GolfManager.h"

namespace Tarsel {

void MessageManager::Open(MessageInfo msg) {
    messageStack.push_back(std::move(msg));
    ShowTop();
}

void MessageManager::ShowTop() {
    if (messageStack.empty() || !menuMessage) {
        return;
    }
    menuMessage->SetMessage(messageStack.back());
    menuMessage->gameObject().SetActive(true);
    if (GolfManager* gm = GolfManager::instance()) {
        gm->SetPause(true);
    }
}

void MessageManager::OnResponse() {
    if (!messageStack.empty()) {
        OnResponse(messageStack.size() - 1);
    }
}

void MessageManager::OnResponse(std::size_t index) {
    // An index past the end erases nothing, yet the window is still refreshed or closed.
    if (index < messageStack.size()) {
        messageStack.erase(messageStack.begin() + static_cast<std::ptrdiff_t>(index));
    }
    if (!messageStack.empty()) {
        ShowTop();
        return;
    }
    if (menuMessage) {
        menuMessage->gameObject().SetActive(false);
    }
    if (GolfManager* gm = GolfManager::instance()) {
        gm->SetPause(false);
    }
}

void MessageManager::CloseAll() {
    messageStack.clear();
    if (menuMessage) {
        menuMessage->gameObject().SetActive(false);
    }
}

}  // namespace Tarsel
