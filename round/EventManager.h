#pragma once

#include <any>

#include "engine/core/Component.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Ref.h"
#include "engine/physics/LayerMask.h"
#include "platform/ITriggerListener.h"

namespace engine {
class SceneObject;
}

namespace Tarsel {

class BounceSounds;
class CameraFlexible;
class CameraSM;
class HapticsManager;
class SoundSettings;
class SoundSM;
struct TournamentInfo;

// Passes each round event on, in a fixed order, to the camera state machine, the commentary,
// the sound settings, haptics, bounce sounds, the flexible camera and the achievements. It also
// hears the commentary zones' trigger notifiers.
class EventManager : public engine::Component, public ITriggerListener {
public:
    ENGINE_NESTED_ENUM(Events, "Tarsel.EventManager.Events", OnFinishedGame, OnFinishedTarget,
                       OnFinishedTournament, OnStopBall, OnGameResult)

    static constexpr float kOtherTurnDelay = 3.0f;

    engine::Ref<CameraSM> cameraSM;
    engine::Ref<SoundSM> soundSM;
    engine::LayerMask terrainMask;
    float floorMargin = 0.1f;
    engine::Ref<SoundSettings> settings;
    engine::Ref<HapticsManager> haptics;
    engine::Ref<CameraFlexible> flexible;
    engine::Ref<engine::SceneObject> trail;
    engine::Ref<BounceSounds> bounce;

    void OnGameStarted();
    void OnPlaceBall();
    void OnHitBall();
    void OnStopBall();
    void OnNextTurn();
    void OnNextStroke();
    void OnFinishedTarget();
    void OnGameFinished();
    void OnGameResult();
    // The achievements compare the finished tournament's type and phase with their targets.
    void OnTournamentFinished(const TournamentInfo& info);
    void OnBallBounces();
    void OnClubSelected();
    void OnGoMainMenu();
    void OnWaitBall() {}
    void OnLoadGame() {}

    // A commentary zone entered or left.
    void OnTriggerNotifierEnter(engine::SceneObject* go, engine::Collider& other) override;
    void OnTriggerNotifierExit(engine::SceneObject* go, engine::Collider& other) override;

private:
    void _onNextTurn();
    static void Achievement(Events trigger, const std::any& data = {});
    static bool LocalTurn();
};

}  // namespace Tarsel
