#pragma once

#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "platform/ITriggerListener.h"
#include "presentation/CameraType.h"

namespace engine {
class SceneObject;
}

namespace Tarsel {

// The broadcast cameras of the round. Camera zones' notifiers tell it when the ball enters or
// leaves a zone, with the zone's camera as their data.
class CameraManager : public engine::Component, public ITriggerListener {
public:
    static constexpr float kOtherTurnDelay = 3.0f;

    std::array<engine::Ref<engine::SceneObject>, 8> gameCameras{};
    std::vector<engine::Ref<engine::SceneObject>> zoneCameras;
    engine::Ref<engine::SceneObject> sceneCamerasContainer;
    bool usesFlexible = false;

    virtual void OnGameStarted();
    virtual void OnHitBall();
    virtual void OnNextStroke();
    virtual void OnPlaceBall();
    virtual void OnWaitBall();
    virtual void OnMenuStarted();
    // On another player's turn the cameras react 3 s later.
    virtual void OnNextTurn();
    virtual void OnStopBall() {}
    void OnTriggerNotifierEnter(engine::SceneObject* go, engine::Collider& other) override;
    void OnTriggerNotifierExit(engine::SceneObject* go, engine::Collider& other) override;

    // The camera of that kind becomes the only active game camera.
    void SelectCamera(CameraType type);
    void SetGameCamera(CameraType type, engine::SceneObject* camera);
    CameraType selected = CameraType::Demo;

private:
    void _onNextTurn() {}
};

}  // namespace Tarsel
