/*
 * Carries one seat's ball across the network by way of this object's own transform and the
 * velocities in its TransformSync. The owner fills them in FixedUpdate, from the game ball on his
 * turn and from his dummy's ball otherwise. Other devices read them in LateUpdate and write them
 * into the game ball when that seat is in turn, or into the seat's dummy ball when it is not. Both
 * directions wait until Start has found the game ball and a seat number has arrived.
 */
#include "online/BallAvatar.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/net/realtime/NetworkView.h"
#include "engine/net/realtime/TransformSync.h"
#include "engine/physics/Rigidbody.h"
#include "online/AvatarBalls.h"
#include "online/BallDummy.h"
#include "round/GolfManager.h"
#include "round/TurnManager.h"
#include "shot/BallState.h"
#include "shot/BallStopper.h"

namespace Tarsel {

using engine::Vector3;

engine::NetworkView* BallAvatar::View() const {
    return GetComponent<engine::NetworkView>();
}
engine::TransformSync* BallAvatar::Sync() const {
    return GetComponent<engine::TransformSync>();
}

// An object without a network view counts as not owned, so it takes the reading side.
bool BallAvatar::Mine() const {
    const engine::NetworkView* view = View();
    return view != nullptr && view->IsMine();
}

// Shared gate of both update methods. It checks the ball, which lets them use ballTransform
// without a test, because Start sets the two together. A playerId of -1 means the seat is not
// known yet.
bool BallAvatar::Running() const {
    GolfManager* gm = GolfManager::instance();
    return gm != nullptr && !gm->IsMainMenu() && !gm->paused && playerId >= 0 && ball;
}

bool BallAvatar::LocalTurn() const {
    TurnManager* tm = TurnManager::instance();
    return tm != nullptr && tm->IsLocalPlayerTurn();
}

void BallAvatar::OnCreate() {
    // The handler only stores the number and does not call SetId, so a received id is not sent out
    // again.
    if (engine::NetworkView* view = View()) {
        view->RegisterRpc<int>("_setId", [this](int id) { playerId = id; });
    }
}

void BallAvatar::Start() {
    TurnManager* tm = TurnManager::instance();
    if (tm != nullptr && tm->avatarBalls && tm->avatarBalls->gameBall) {
        ball = tm->avatarBalls->gameBall;
        ballTransform = &ball->transform();
        ballRb = ball->GetComponent<engine::Rigidbody>();
    }
}

// The seat is stored on any device, but only the owner announces it. The buffered target also
// delivers it to players who join the room later.
void BallAvatar::SetId(int id) {
    playerId = id;
    if (engine::NetworkView* view = View(); view != nullptr && view->IsMine()) {
        view->RPC("_setId", engine::RpcTarget::OthersBuffered, id);
    }
}

void BallAvatar::FixedUpdate() {
    if (!Mine() || !Running()) {
        return;
    }
    engine::TransformSync* sync = Sync();
    if (LocalTurn()) {
        // While the game ball is hidden the shared object keeps its last pose.
        if (!ball->gameObject().activeSelf()) {
            return;
        }
        transform().SetPositionAndRotation(ballTransform->position(), ballTransform->rotation());
        // Velocities travel with the pose, so that the receiving body can be given the same
        // motion.
        if (sync != nullptr && ballRb) {
            sync->velocity = ballRb->velocity();
            sync->angularVelocity = ballRb->angularVelocity();
        }
        return;
    }
    // Either object being active is enough: the dummy may have hidden its ball under a coin while
    // the dummy itself is still active, and the ball's position is still wanted then.
    const bool shown = (fakeBall && fakeBall->gameObject().activeSelf()) ||
                       (dummyContainer && dummyContainer->gameObject().activeSelf());
    if (fakeBall && shown) {
        transform().SetPositionAndRotation(fakeBall->transform().position(),
                                           fakeBall->transform().rotation());
        if (sync != nullptr) {
            // A waiting ball does not move, so the velocities left from the last shot are cleared.
            sync->velocity = Vector3::zero();
            sync->angularVelocity = Vector3::zero();
        }
    }
}

void BallAvatar::LateUpdate() {
    if (Mine() || !Running()) {
        return;
    }
    TurnManager* tm = TurnManager::instance();
    engine::TransformSync* sync = Sync();
    // Compares the seat in turn with this object's seat. If seat 2 plays, only the object with
    // playerId 2 drives the single game ball; the others go on to their dummies.
    if (tm != nullptr && tm->GetCurrentTurn() == playerId) {
        ballTransform->SetPositionAndRotation(transform().position(), transform().rotation());
        if (ballRb) {
            // The body gets the same pose as the transform, so physics does not go on from an
            // older position.
            ballRb->SetPosition(transform().position());
            ballRb->SetRotation(transform().rotation());
            ballRb->SetVelocity(sync != nullptr ? sync->velocity : Vector3::zero());
            ballRb->SetAngularVelocity(sync != nullptr ? sync->angularVelocity : Vector3::zero());
        }
        return;
    }
    if (fakeBall) {
        fakeBall->transform().SetPositionAndRotation(transform().position(),
                                                     transform().rotation());
        if (fakeBallRb) {
            fakeBallRb->SetVelocity(Vector3::zero());
            fakeBallRb->SetAngularVelocity(Vector3::zero());
        }
    }
}

// Buffered movement belongs to the place the ball has left, so it is dropped on the owner's and
// the other devices alike. Only the owner in turn then copies the new pose and teleports, which
// avoids a glide from the old spot to the new one.
void BallAvatar::OnPlaceBall() {
    engine::TransformSync* sync = Sync();
    if (sync != nullptr) {
        sync->ClearBuffer();
    }
    if (Mine() && LocalTurn() && ballTransform) {
        transform().SetPositionAndRotation(ballTransform->position(), ballTransform->rotation());
        if (sync != nullptr) {
            sync->Teleport(ballTransform->position(), ballTransform->rotation());
        }
    }
}

// Runs whether or not this device owns the object, and releases the game ball itself, not the
// dummy.
void BallAvatar::OnActivateBall() {
    if (ball) {
        if (BallStopper* stopper = ball->GetComponent<BallStopper>()) {
            stopper->Unfreeze();
        }
    }
}

}  // namespace Tarsel
