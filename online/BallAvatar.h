#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "online/BallDummy.h"
#include "shot/BallState.h"

namespace engine {
class NetworkView;
class TransformSync;
}  // namespace engine

namespace Tarsel {

// A player's shared network ball: its owner writes his own ball into it (the game ball on his
// turn, his dummy otherwise) and every other device writes it back into the game ball on that
// player's turn, or into his seat's dummy.
class BallAvatar : public engine::Component {
public:
    int playerId = -1;  // the seat; nothing is written or read while it is unknown
    engine::Ref<BallStateBase> fakeBall;
    engine::Ref<engine::Rigidbody> fakeBallRb;
    engine::Ref<BallDummy> dummyContainer;
    engine::Ref<BallState> ball;
    engine::Ref<engine::Transform> ballTransform;
    engine::Ref<engine::Rigidbody> ballRb;

    void SetId(int id);
    int GetId() const { return playerId; }
    void OnPlaceBall();
    void OnActivateBall();
    void OnWaitBall() {}
    void OnStopBall() {}
    void OnClubHit() {}

    void OnCreate() override;
    void Start() override;
    void FixedUpdate() override;
    void LateUpdate() override;

private:
    engine::NetworkView* View() const;
    engine::TransformSync* Sync() const;
    bool Mine() const;
    bool Running() const;
    bool LocalTurn() const;
};

}  // namespace Tarsel
