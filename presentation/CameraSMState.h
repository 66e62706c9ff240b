#pragma once

#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "presentation/CameraShot.h"
#include "presentation/StateAssets.h"
#include "presentation/StateMachine.h"

namespace Tarsel {

class CameraSM;
class CameraSMState;

// The tunable part of a camera state as a record: its shot and its seconds to change.
struct SerializableCameraSMState {
    CameraShot s;
    float stc = 0.0f;

    SerializableCameraSMState() = default;
    explicit SerializableCameraSMState(const CameraSMState& state);
};

// One shot state of the flexible camera: its shot, the thresholds of its links and the state
// each kind of event leads to (none: that event changes nothing here).
class CameraSMState : public StateMachineState<CameraSM> {
public:
    CameraShot shot;
    float secondsToChange = 0.0f;
    float distanceToChange = 0.0f;
    float angleToChange = 0.0f;
    float maxSpeedToChange = std::numeric_limits<float>::infinity();
    float minSpeedToChange = 0.0f;
    float groundDistance = 0.0f;
    float heightProportionToChange = 0.0f;
    float heightProportionAddVaraibility = 0.0f;
    float slowBallSpeedToChange = 0.0f;
    float minTimeToChange = 0.0f;
    float heightDistanceFactor = 20.0f;
    float heightLimit = 25.0f;
    bool useCameraPivot = false;

    CameraSMState* onClubHit = nullptr;
    CameraSMState* onPlaceBall = nullptr;
    CameraSMState* onStopBall = nullptr;
    CameraSMState* onClubSelected = nullptr;
    CameraSMState* onNextTurn = nullptr;
    CameraSMState* onSecondsPassed = nullptr;
    CameraSMState* onNextStroke = nullptr;
    CameraSMState* onBallBounces = nullptr;
    CameraSMState* onLessDistanceToHole = nullptr;
    CameraSMState* onMoreDistanceToHole = nullptr;
    CameraSMState* onCloserPredictedDistance = nullptr;
    CameraSMState* onAngleToHole = nullptr;
    CameraSMState* onOut = nullptr;
    CameraSMState* onLateral = nullptr;
    CameraSMState* onGettingFurther = nullptr;
    CameraSMState* onBallCloseToGround = nullptr;
    CameraSMState* onGoingOut = nullptr;
    CameraSMState* onGoingToBunker = nullptr;
    CameraSMState* onBunker = nullptr;
    CameraSMState* onGreen = nullptr;
    CameraSMState* onOutsideGreen = nullptr;
    CameraSMState* onHole = nullptr;
    CameraSMState* onDescendProportion = nullptr;
    CameraSMState* onSlowEnough = nullptr;
    CameraSMState* onCameraFurther = nullptr;
    CameraSMState* onCameraTooClose = nullptr;
    CameraSMState* onHighBall = nullptr;
    CameraSMState* onGreenBunker = nullptr;
    CameraSMState* onGreenLimits = nullptr;
    CameraSMState* onBallFalling = nullptr;

    // Written on the state that receives a hit; kept by the asset between shots.
    bool _startOnGreen = false;

    void OnStartState() override;
    void OnExitState() override;
    CameraShot GetShot() const { return shot; }
    // Takes the record's shot and seconds to change.
    void ApplyRemoteConfig(const SerializableCameraSMState& record);

    // Round events.
    void OnClubHit();
    void OnPlaceBall() { Go(onPlaceBall); }
    void OnStopBall();
    void OnClubSelected() { Go(onClubSelected); }
    void OnNextTurn() { Go(onNextTurn); }
    void OnNextStroke() { Go(onNextStroke); }
    void OnBallBounces() { Go(onBallBounces); }
    // Per-frame links (the machine tests their conditions).
    void OnSecondsPassed() { Go(onSecondsPassed); }
    void OnLessDistanceToHole() { Go(onLessDistanceToHole); }
    void OnMoreDistanceToHole() { Go(onMoreDistanceToHole); }
    void OnCloserPredictedDistance() { Go(onCloserPredictedDistance); }
    void OnAngleToHole() { Go(onAngleToHole); }
    void OnOut() { Go(onOut); }
    void OnGettingFurther() { Go(onGettingFurther); }
    void OnBlallCloseToGround() { Go(onBallCloseToGround); }
    void OnBallGoingOut() { Go(onGoingOut); }
    void OnGoingToBunker() { Go(onGoingToBunker); }
    void OnBunker() { Go(onBunker); }
    void OnGreen();
    void OnOutsideGreen() { Go(onOutsideGreen); }
    void OnHole() { Go(onHole); }
    void OnDescendProportion() { Go(onDescendProportion); }
    void OnSlowEnough() { Go(onSlowEnough); }
    void OnCameraFurther() { Go(onCameraFurther); }
    void OnCameraTooClose() { Go(onCameraTooClose); }
    void OnHighBall() { Go(onHighBall); }
    void OnGreenBunker() { Go(onGreenBunker); }
    void OnGreenLimits() { Go(onGreenLimits); }
    void OnBallFalling() { Go(onBallFalling); }

    // The link fields by name, in declaration order (the state files use these names).
    static const std::vector<std::pair<std::string_view, CameraSMState * CameraSMState::*>>&
    Links();

private:
    // Hands the machine to the target, then changes to it; none changes nothing.
    void Go(CameraSMState* target);
};

using CameraStates = StateAssets<CameraSMState>;

// Holds the states a remote configuration could tune and one record of the after-hit state.
// Nothing fetches such a configuration: the authored states stay as they are.
class CameraStatesRemoteConfig : public engine::Component {
public:
    CameraSMState* _beforeHit = nullptr;
    CameraSMState* _afterHit = nullptr;
    CameraSMState* _ballFlight = nullptr;
    CameraSMState* _ballStopped = nullptr;
    CameraSMState* _balStoppedNearGreen = nullptr;
    CameraSMState* _NearGreen = nullptr;
    SerializableCameraSMState _afterHitJSON;
};

// Reads camera states from JSON texts, one asset per text, named by `name`. Every text is read
// before links are resolved, so states may name each other in any order. A text that does not
// parse makes no asset; a link to a missing state reads as none; both are reported in `errors`.
void LoadCameraStates(CameraStates& library,
                      const std::vector<std::pair<std::string, std::string>>& texts);
// The same for every "*.json" file of a folder, named by the file's stem.
void LoadCameraStateFolder(CameraStates& library, const std::string& folder);

// The game's own authored camera states ("Address", "Flight", "Landing" and the rest), loaded
// afresh for each game scene so that nothing a state remembers leaks between worlds.
std::shared_ptr<CameraStates> LoadGameCameraStates();

}  // namespace Tarsel

// The states keep a checked reference to their machine, which needs the machine's full type.
#include "presentation/CameraSM.h"  // IWYU pragma: export
