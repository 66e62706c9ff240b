/*
 * Polls the ball's activation each update and acts only on a change: activation schedules the
 * coin, deactivation cancels that and hides it.
 */
#include "shot/BallCoin.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace Tarsel {

void BallCoin::OnActivateBall() {
    // The name must match the one in CancelInvoke, or a ball that leaves early could not cancel
    // its pending coin.
    Invoke("_onActivateBall", kShowDelay, [this] { ShowCoin(); });
}

void BallCoin::OnDeactivateBall() {
    CancelInvoke("_onActivateBall");
    if (coin) {
        coin->SetActive(false);
    }
}

// The coin marks where the ball lies a moment after it came into play.
void BallCoin::ShowCoin() {
    if (!ball || !coin || !ball->activeInHierarchy()) {
        return;
    }
    coin->transform().SetPosition(ball->transform().position());
    coin->SetActive(true);
}

void BallCoin::Update() {
    const bool active = ball && ball->activeInHierarchy();
    if (active == ballWasActive_) {
        return;
    }
    ballWasActive_ = active;
    if (active) {
        OnActivateBall();
    } else {
        OnDeactivateBall();
    }
}

}  // namespace Tarsel
