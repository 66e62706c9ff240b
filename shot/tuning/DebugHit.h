#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Text.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace Tarsel {

class CameraSM;
class CameraSMState;

// One canned hit of the keyboard test harness.
struct HitTestState {
    float speed = 0.0f;
    float spin = 0.0f;
    float lateralAngle = 0.0f;
    float attackAngle = 0.0f;
    // 0 keeps the time scale.
    float shotTimeScale = 0.0f;
    bool directionToHole = true;
    engine::Vector3 direction;
    engine::Vector3 ballPosition;
    engine::Vector3 otherDirection;
    std::string clubName;
    bool changeBallPosition = false;
};

// A keyboard harness for canned arcade hits: "j" hits with the tool's values, "l" prepares and
// plays `debugState`, "k" plays every state of `hitList` one after the other, "h" logs where the
// ball is. During a run a screen camera watches the panel from `testCameraPosition` and the
// broadcast camera's shots of each state are counted on `debugText`.
class DebugHit : public engine::Component {
public:
    static constexpr float kPrepareTime = 2.0f;
    static constexpr float kSwingTime = 2.0f;

    HitTestState values;
    HitTestState debugState;
    std::vector<HitTestState> hitList;
    float timeToApplyHit = 0.5f;
    float timeToChangeShot = 3.0f;
    engine::Ref<engine::Text> debugText;
    // The run's screen camera, where it stands and what it looks at.
    engine::Ref<engine::SceneObject> testCamera;
    engine::Vector3 testCameraPosition;
    engine::Ref<engine::Transform> panelObject;
    // Where the prepared state's club is put, in its parent's space.
    engine::Vector3 clubOffset;
    int index = 0;
    bool running = false;
    int cameraCount = 0;
    int shotCount = 0;

    // A run advances at the game's ball stops.
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // The selected club strikes with `values` (the arcade launch); its debug values go back to 0
    // a second later.
    void SimulateHit();
    void ResetDebugValues();
    // The ball set at its spot and, after the swing's delays, the state's hit.
    void Prepare(const HitTestState& state);
    void StartRun();
    // Called at the ball's stop: the next state of a run, or its end.
    void OnStopBall();
    // "Camera n    Shot m    Zoom z".
    std::string RunText() const;

private:
    void CountCameraShot();
    void ShowText();
    void PrepareClub(const HitTestState& state);

    engine::Subscription stops_;
    CameraSMState* lastCameraState_ = nullptr;
};

}  // namespace Tarsel
