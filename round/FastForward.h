#pragma once

#include "core/SingletonComponent.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}

namespace Tarsel {

// Speeds up the flight of the local player's ball while button One or Three is held.
class FastForward : public SingletonComponent<FastForward> {
public:
    static constexpr float kNormalTimeScale = 1.0f;
    // Above this a time scale counts as fast-forward (and shows the icon).
    static constexpr float kFastThreshold = 1.01f;

    float fastTimeScale = 2.5f;
    engine::Ref<engine::SceneObject> fastForwardIcon;
    bool fastEnabled = false;

    // A new turn, a stopped ball, a pause and a resume each end a running fast-forward.
    void Start() override;
    void Update() override;

    static bool ActivatorPressed();
    void SetFastForward(bool enable);
    // Sets the engine time scale; the flag and the icon follow it.
    void SetTimeScale(float timeScale);
    // Another player's fast-forward: only the scales this game sets itself are taken (between
    // normal speed and `fastTimeScale`), so a peer can neither freeze nor race the simulation.
    void SetTimeScaleFromRemote(float timeScale);
    void LocalDisableIfEnabled();

private:
    engine::Subscription onNextTurn_;
    engine::Subscription onStopBall_;
    engine::Subscription onPause_;
    engine::Subscription onResume_;
};

}  // namespace Tarsel
