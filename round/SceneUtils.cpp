/*
 * Puts the manager's ball into its stopped state, then freezes its BallStopper if it has one;
 * without a ball nothing happens.
 */
#include "round/SceneUtils.h"

#include "engine/core/SceneObject.h"
#include "round/GolfManager.h"
#include "shot/BallState.h"
#include "shot/BallStopper.h"

namespace Tarsel {

void SceneUtils::StopBall() {
    GolfManager* gm = GolfManager::instance();
    if (gm == nullptr || !gm->ball) {
        return;
    }
    gm->ball->SetStateStop(false);
    if (BallStopper* stopper = gm->ball->GetComponent<BallStopper>()) {
        stopper->Freeze();
    }
}

}  // namespace Tarsel
