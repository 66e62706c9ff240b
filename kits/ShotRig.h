#pragma once

#include <memory>

#include "engine/math/Vector3.h"
#include "kits/CourseKit.h"
#include "round/IGameLogic.h"
#include "shot/ClubId.h"

namespace engine {
class BoxCollider;
class Rigidbody;
class SceneObject;
class SphereCollider;
class Transform;
}  // namespace engine

namespace Tarsel {
class BallBounce;
class BallSpecs;
class BallSpinV2;
class BallState;
class BallStopper;
class Club;
class ClubSwingScript;
class GolfManager;
class TurnManager;
}  // namespace Tarsel

namespace golftest {

// A one-player game logic that only passes the stroke on to the ball and counts the round's
// events.
class StrokeLogic : public Tarsel::IGameLogic {
public:
    int hits = 0;
    int stops = 0;

    Tarsel::GameInfo* GetGameInfo() override { return nullptr; }
    Tarsel::ScoreLogicBase* GetScoreLogic() override { return nullptr; }
    engine::Transform* GetCurrentHole() override { return nullptr; }
    int ShotsLeft() override { return 1; }
    void Initialize(std::shared_ptr<Tarsel::GameInfo>) override {}
    void SetPause(bool) override {}
    void OnTransition(bool) override {}
    void OnStarted() override {}
    void OnFinished() override {}
    void OnFinishedTarget() override {}
    void OnWaitBall() override {}
    void OnPlaceBall() override {}
    void OnClubHit() override;
    void OnStopBall() override { ++stops; }
    void OnClubSelected() override {}
    bool OnMainAction(bool) override { return false; }
    void OnNextTurn() override {}
    std::vector<int> GetTurnOrder() override { return {0}; }
    void GoPlay() override {}
    void GoPlayAgain() override {}
    void GoNextStroke() override {}
    void GoNextTarget() override {}
    void GoNextTargetFromRemote() override {}
    void GoTarget(int) override {}
    bool CanPlay(int) override { return true; }
    bool IsInGame(const std::string&) override { return true; }
    bool IsInGame(int) override { return true; }
    void RemoveFromGame(int) override {}
    void UpdatePanels() override {}
};

// A practice tee of the current world's active scene: the round manager with a stroke logic,
// the turn keeper, an aerodynamic ball of the course kit resting at the origin (on a flat
// fairway unless ground is false), and a club model in a hand holder with its swing script and
// a headset.
struct ShotRig {
    explicit ShotRig(Tarsel::ClubId club = Tarsel::ClubId::Drive, bool ground = true);

    // The ball rests there, stopped and ready to be struck.
    void RestBallAt(const engine::Vector3& position);
    // Address (the club disarmed while the hands jump there), 1.2 s of stillness, then the
    // downswing; false when the swing did not finish within the frames.
    bool SwingThrough(int maxFrames = 400);

    // First, so that its layers are named before anything is built.
    golftest::CourseKit kit;
    Tarsel::GolfManager* gm = nullptr;
    Tarsel::TurnManager* turns = nullptr;
    StrokeLogic* logic = nullptr;
    Tarsel::BallState* ball = nullptr;
    engine::Rigidbody* body = nullptr;
    engine::SphereCollider* ballCollider = nullptr;
    Tarsel::BallSpecs* ballSpecs = nullptr;
    Tarsel::BallSpinV2* spin = nullptr;
    Tarsel::BallBounce* bounce = nullptr;
    Tarsel::BallStopper* stopper = nullptr;
    Tarsel::Club* club = nullptr;
    Tarsel::ClubSwingScript* swing = nullptr;
    engine::Transform* hand = nullptr;
    engine::Transform* headset = nullptr;
};

}  // namespace golftest
