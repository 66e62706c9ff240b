#pragma once

#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/TriggerListener.h"
#include "platform/ITriggerListener.h"
#include "presentation/CameraType.h"
#include "shot/BallState.h"

namespace engine {
class Collider;
class SceneObject;
}  // namespace engine

namespace Tarsel {

// Marks a camera trigger object; it has no behaviour of its own.
class CameraTrigger : public engine::Component {};

// The broadcast cameras of the round; exactly one camera object is active at a time. In discrete
// mode it switches between fixed and follow cameras on round events, its own trigger volume,
// camera zones and a per-frame check; in flexible mode it starts the flexible camera and hands
// it each hit. Camera zones' notifiers pass the zone's camera as their data.
class CameraManager : public engine::Component,
                      public ITriggerListener,
                      public engine::ITriggerListener {
public:
    static constexpr float kOtherTurnDelay = 3.0f;

    bool usesFlexible = false;
    std::array<engine::Ref<engine::SceneObject>, 8> gameCameras{};
    engine::Ref<engine::Collider> holeCameraCollider;
    engine::Ref<engine::SceneObject> sceneCamerasContainer;
    std::vector<engine::Ref<engine::SceneObject>> zoneCameras;
    engine::Ref<engine::SceneObject> btnDrone;
    CameraType selectedCamera = CameraType::Demo;
    CameraType previousCamera = CameraType::Demo;
    engine::Ref<BallState> _ball;
    bool activatingHoleCamera = false;

    // Round events (the per-mode game logic guards each call).
    virtual void OnMenuStarted();
    virtual void OnGameStarted();
    virtual void OnWaitBall();
    virtual void OnPlaceBall();
    virtual void OnHitBall();
    virtual void OnStopBall();
    virtual void OnNextStroke();
    // On another player's turn the start camera comes back 3 s later, unless a camera was
    // selected in between.
    virtual void OnNextTurn();
    virtual void OnLoadGame();

    void OnTriggerNotifierEnter(engine::SceneObject* go, engine::Collider& other) override;
    void OnTriggerNotifierExit(engine::SceneObject* go, engine::Collider& other) override;
    // The ball leaving the manager's own volume.
    void OnTriggerExit(engine::Collider& other) override;

    // The camera of that slot becomes the only active game camera; pending delayed switches are
    // cancelled.
    void SelectCamera(CameraType type);
    void SelectHoleCamera() { SelectCamera(CameraType::Hole); }
    void SetHoleCamera(engine::SceneObject* camera) { SetGameCamera(CameraType::Hole, camera); }
    void SetGameCamera(CameraType type, engine::SceneObject* camera);
    engine::SceneObject* GetCamera(CameraType type) const;
    bool HasCamera(CameraType type) const { return GetCamera(type) != nullptr; }
    CameraType GetSelectedCamera() const { return selectedCamera; }

    // The drone flyover, switched from the play panel.
    void EnableDrone();
    void DisableDrone();

    void Update() override;

private:
    void _onNextTurn();
    void InitializeLongCamera();
    void UnpinLongCamera();
    void CheckHoleCamera();
};

}  // namespace Tarsel
