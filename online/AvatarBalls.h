#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "online/BallAvatar.h"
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
    // The shared network balls by seat, as the last identification found them.
    std::array<engine::Ref<BallAvatar>, 4> remoteBalls{};

    void Initialize();
    // Gives the game ball to seat `n`: the seat that held it keeps its state in its dummy.
    void Activate(int n);
    void DisableAll();
    BallStateBase* GetBall(int index) const;
    BallDummy* GetDummy(int index) const;
    BallStateBase* GetPlayerBall(int id) const;
    BallDummy* GetLocalPlayerDummyBall() const;
    BallStateBase* GetLocalPlayerBall() const;
    // The local player's ball where it is shown: the game ball or else his dummy's ball.
    bool GetLocalPlayerBallPosition(engine::Vector3& position) const;
    void OnPlaceBall();
    void OnWaitBall() {}
    void OnClubHit() {}
    void OnStopBall() {}
    // Links every shared ball in the scene to the seat of the player who created it.
    void IdentifyBalls();
    // Waits, a second at a time, until every player in the game has his shared ball.
    void IdentifyBallsAfterInstancing(std::function<void()> onFinished);
    // Creates this player's shared network ball where his ball lies (only while connected).
    void CreateAvatarBall();
    // Each present entry restores the dummy of the same seat.
    void SetBallsData(const std::vector<std::optional<SavedBall>>& balls);
};

}  // namespace Tarsel
