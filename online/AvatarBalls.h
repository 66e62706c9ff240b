#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "shot/SavedBall.h"

namespace engine {
class SceneObject;
}

namespace Tarsel {

class BallDummy;
class BallState;
class BallStateBase;

// Only the game ball is physical: each seat's ball waits in its dummy while another seat plays,
// and the states are swapped at every change of turn.
class AvatarBalls : public engine::Component {
public:
    engine::Ref<BallState> gameBall;
    std::vector<engine::Ref<BallDummy>> dummyBalls;
    int currentIndex = -1;
    // The shared network ball of each player is created by this template's name.
    std::string sharedBallTemplate = "SharedBall";
    engine::Ref<engine::SceneObject> localBall;

    void Initialize();
    // Gives the game ball to seat `n`: the seat that held it keeps its state in its dummy.
    void Activate(int n);
    void DisableAll();
    BallStateBase* GetBall(int index) const;
    BallDummy* GetDummy(int index) const;
    BallStateBase* GetPlayerBall(int id) const;
    BallDummy* GetLocalPlayerDummyBall() const;
    void OnPlaceBall();
    void OnWaitBall() {}
    void OnClubHit() {}
    void OnStopBall() {}
    // Creates this player's shared network ball where his ball lies (only while connected).
    void CreateAvatarBall();
    // Each present entry restores the dummy of the same seat.
    void SetBallsData(const std::vector<std::optional<SavedBall>>& balls);
};

}  // namespace Tarsel
