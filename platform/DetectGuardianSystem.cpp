/*
 * Shows or hides its own object by testing the ball against the boundary. Update can only hide it;
 * showing starts with CheckBall and needs a second failed test after the delay.
 */
#include "platform/DetectGuardianSystem.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "platform/VRBoundary.h"
#include "round/GolfManager.h"
#include "shot/BallState.h"

namespace Tarsel {

void DetectGuardianSystem::CheckBall() {
    _CheckBall(false, false);
}

void DetectGuardianSystem::Update() {
    _CheckBall(true, false);
}

void DetectGuardianSystem::_CheckBall(bool disableOnly, bool immediate) {
    GolfManager* gm = GolfManager::instance();
    BallState* ball = gm != nullptr ? gm->ball.get() : nullptr;
    // Without an active ball there is nothing to warn about.
    if (ball == nullptr || !ball->gameObject().activeInHierarchy()) {
        gameObject().SetActive(false);
    } else if (VRBoundary::TestPoint(ball->transform().position())) {
        gameObject().SetActive(false);
    } else if (!disableOnly) {
        if (immediate) {
            gameObject().SetActive(true);
        } else {
            // The ball may be back inside by then: the check runs again.
            Invoke("_enableMessage", kShowDelay, [this] { _CheckBall(false, true); });
        }
    }
    // Runs on every path, so the centre marker follows the message's current state.
    VRBoundary::ShowCenter(gameObject().activeSelf());
}

}  // namespace Tarsel
