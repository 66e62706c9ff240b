#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "platform/CursorLaser.h"
#include "shot/ControllerSelector.h"
#include "shot/TeleportHalo.h"

namespace engine {
class Transform;
}

namespace Tarsel {

// Walking the course: the player points the controller at the ground and releases the index
// trigger to go there. Pointing close enough to the ball brings the player to it for the next
// stroke. It must step before the trigger's main action in the same frame (the scene sets the
// order), so that the release that teleports does not also set the ball.
class PlayerTeleport : public engine::Component {
public:
    // Runs before the trigger handling of the club hand.
    static constexpr int kExecutionOrder = -100;
    static constexpr float kMinBallDistance = 2.0f;
    static constexpr float kMinTeleportDistance = 1.0f;
    static constexpr float kRayLength = 1000.0f;
    static constexpr float kValidHeight = 2.0f;
    static constexpr float kValidLength = 200.0f;
    static constexpr float kNotOnRay = 10000.0f;
    static constexpr float kSnapFollow = 0.2f;

    engine::Ref<CursorLaser> laser;
    engine::Ref<ControllerSelector> controller;
    engine::Ref<engine::Transform> pointerOffset;
    int layerMask = -1;
    int validMask = -1;
    float offset = 0.0f;
    engine::Ref<TeleportHalo> teleportPoint;
    float ballSensibility = 0.35f;
    bool allowTeleport = true;
    bool isBlue = false;
    bool frameDisabled = false;

    // Free movement for testing: the play limits and the scene bounds are off.
    static bool& debugFreeMove() { return *debugFreeMove_; }

    bool TeleportPointerEnabled() const;
    void CancelTeleport();
    bool CheckEnableTeleport(const engine::Vector3& point) const;
    static float DistanceToLine(const engine::Ray& ray, const engine::Vector3& point);
    static void EnableSceneBounds(bool enable);
    void DebugEnableFreeMove(bool on);
    void OnWaitBall() { frameDisabled = true; }

    void Update() override;
    void LateUpdate() override;

private:
    void ShowHalo(bool show);
    // The pointer's target on valid ground, if any.
    bool FindTarget(engine::Vector3& target) const;

    inline static engine::WorldLocal<bool> debugFreeMove_;
};

}  // namespace Tarsel
