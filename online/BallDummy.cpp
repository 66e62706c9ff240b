/*
 * Stands for a seat's ball while it waits: enabling the dummy shows the ball, and if that lies on
 * the green a timer later swaps it for a coin. Disabling the dummy stops the timer. Saving and
 * restoring pass through the ball and add the dummy's own active flag.
 */
#include "online/BallDummy.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "shot/BallStateBase.h"

namespace Tarsel {

SavedBall BallDummy::GetSaveData() const {
    SavedBall saved = ball ? ball->GetSaveData() : SavedBall{};
    saved.dummyActive = gameObject().activeSelf();
    return saved;
}

void BallDummy::SetSaveData(const SavedBall& sb) {
    if (ball) {
        ball->SetSaveData(sb);
    }
    // The ball is restored first, because activating the dummy can run OnEnable, which asks the
    // ball whether it is on the green.
    gameObject().SetActive(sb.dummyActive);
}

namespace {
// The surface a coin lies on.
constexpr int kCoinGroundMask = 0x10000;
}  // namespace

void BallDummy::OnEnable() {
    if (ball) {
        ball->gameObject().SetActive(true);
    }
    if (coin) {
        coin->SetActive(false);
    }
    if (ball && ball->IsAtGreen()) {
        Invoke("_layCoin", 3.0f, [this] { _layCoin(); });
    } else {
        CancelInvoke("_layCoin");
    }
}

void BallDummy::OnDisable() {
    CancelInvoke("_layCoin");
}

void BallDummy::_layCoin() {
    if (!ball) {
        return;
    }
    ball->gameObject().SetActive(false);
    // A holed ball is hidden without a coin in its place.
    if (ball->IsAtHole() || !coin) {
        return;
    }
    engine::RaycastHit hit;
    const engine::Vector3 above = ball->transform().position() + engine::Vector3::up();
    // The ray starts 1 unit above the ball and is 2 long: for a ball at height 5 it searches from
    // 6 down to 4. If it hits nothing, both ball and coin stay hidden.
    if (engine::Physics::Raycast(above, engine::Vector3::down(), hit, 2.0f, kCoinGroundMask)) {
        coin->transform().SetPosition(hit.point);
        coin->transform().SetRotation(
            engine::Quaternion::FromToRotation(engine::Vector3::up(), hit.normal));
        coin->SetActive(true);
    }
}

}  // namespace Tarsel
