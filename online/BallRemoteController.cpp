#include "online/BallRemoteController.h"

#include "engine/core/SceneObject.h"
#include "round/GolfManager.h"
#include "round/TurnManager.h"
#include "shot/BallStateBase.h"

namespace Tarsel {

void BallRemoteController::SendControlData(BallStateBaseState state, bool delayed) {
    GolfManager* gm = GolfManager::instance();
    TurnManager* tm = TurnManager::instance();
    if (gm == nullptr || !gm->IsOnline() || tm == nullptr || !tm->HasLocalControl()) {
        return;
    }
    ControlMessage message;
    message.state = state;
    message.delayed = delayed;
    if (const BallStateBase* ball = GetComponent<BallStateBase>()) {
        message.record = ball->data;
    }
    message.record.state = state;
    sent.push_back(message);
}

}  // namespace Tarsel
