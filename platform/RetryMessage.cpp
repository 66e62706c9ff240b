/*
 * Keeps a retry and a cancel action while the panel is up, runs the one whose button was clicked,
 * then hides the panel.
 */
#include "platform/RetryMessage.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace Tarsel {

// Both actions replace those of an earlier call. An empty one is accepted: its click then only
// hides the panel.
void RetryMessage::ShowMessage(std::function<void()> onRetry, std::function<void()> onCancel) {
    engine::Log::Error("ShowMessage");
    _onRetry = std::move(onRetry);
    _onCancel = std::move(onCancel);
    gameObject().SetActive(true);
}

void RetryMessage::HideMessage() {
    if (gameObject().activeSelf()) {
        gameObject().SetActive(false);
    }
}

void RetryMessage::OnRetryClicked() {
    // A copy: the action may show the panel again with new actions.
    if (auto action = _onRetry) {
        action();
    }
    gameObject().SetActive(false);
}

void RetryMessage::OnCancelClicked() {
    if (auto action = _onCancel) {
        action();
    }
    gameObject().SetActive(false);
}

}  // namespace Tarsel
