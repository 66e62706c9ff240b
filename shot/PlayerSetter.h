#pragma once

#include <functional>
#include <string_view>

#include "account/ClubSelector.h"
#include "displays/PanelSetter.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "shot/PlayerLimiter.h"

namespace engine {
class Transform;
}

namespace Tarsel {

class BallStateBase;

// Places the player rig: beside the ball, at the serve zone, at the waiting spots.
class PlayerSetter : public engine::Component {
public:
    static constexpr float kDefaultBallDistance = 0.5f;
    static constexpr float kPutterBallDistance = 0.22f;
    static constexpr float kMaxBallDistance = 0.85f;
    // The headset point stands this far behind the eyes, over the player's feet.
    static constexpr float kHeadsetBack = 0.14f;
    static constexpr float kReArmDelay = 1.0f;
    static constexpr float kNoBall = 100000.0f;
    static constexpr float kNextHoleDistance = 0.45f;

    engine::Vector3 initialPosition;
    engine::Quaternion initialRotation = engine::Quaternion::identity();
    engine::Vector3 hitPlayerPosition;
    engine::Quaternion hitPlayerRotation = engine::Quaternion::identity();
    engine::Vector3 hitPlayerForward = engine::Vector3::forward();
    engine::Vector3 hitBallPosition;
    float ballDistance = kDefaultBallDistance;
    float defaultBallDistance = kDefaultBallDistance;
    engine::Vector3 validBallPosition;
    int grassMask = -1;
    engine::Ref<engine::SceneObject> guardianSystem;
    engine::Ref<ClubSelector> clubSelector;
    // The play panel's placement; none on a computer opponent's rig.
    engine::Ref<PanelSetter> panelSetter;
    bool isBot = false;
    engine::Ref<PlayerLimiter> limiter;
    bool isInitialized = false;
    bool firstWaitPosition = true;
    bool isRecentering = false;
    // The headset; the rig itself when there is none (a computer opponent's rig).
    engine::Ref<engine::SceneObject> headCamera;

    void Initialize();
    void Restart();
    void UpdatePosition();
    // At the local player's hit: the stance to carry to the next ball.
    void SetBallInitial();
    void SetReadyPosition(bool setPanel, const std::function<void()>& onFinished,
                          bool transportOnly = false);
    void SetPositionByBallVector(const engine::Vector3& ball,
                                 const std::function<void()>& onFinished);
    void GetPositionByBallVector(const engine::Vector3& ball, engine::Vector3& position,
                                 engine::Quaternion& rotation, bool applyBallDistance = true,
                                 bool ignoreLeftHanded = false);
    // Horizontal, 90 degrees clockwise from the direction ball to target: the target on the
    // player's left. Zero when the ball stands on the target.
    static engine::Vector3 GetReadyDirectionToTarget(const engine::Vector3& ball,
                                                     const engine::Vector3& target);
    void SetPositionByBallStop(const BallStateBase& ball, const std::function<void()>& onFinished);
    void SetPositionByBallStart(const BallStateBase& ball);
    void SetServeZonePosition(bool setPanel, const std::function<void()>& onFinished);
    void SetServeZonePosition(const std::function<void()>& onFinished);
    // The rig moves so that the headset stands above `position`.
    void SetPosition(const engine::Vector3& position);
    void SetWaitPosition(int playerId);
    void SetWaitPositionToBall(int playerId, const engine::Vector3& target);
    void SetNextHolePosition(bool setPanel, const std::function<void()>& onFinished);
    void BackToInitial();
    void ResetBallDistance() { ballDistance = defaultBallDistance; }
    // The address direction across the line of play to the hole, reversed for a left-handed
    // player (the rig's forward without a hole): at the ball for the ready position, else at the
    // headset; or at the point `at` (where the play panel stands beside a waiting spot).
    engine::Vector3 GetForward(bool readyPosition) const;
    engine::Vector3 GetForward(const engine::Vector3& at) const;
    engine::Vector3 GetBallFrontPosition() const;
    bool IsAt(std::string_view zoneTag) const;
    // The headset stands on a surface tagged "green".
    bool IsAtGreen() const { return IsAt("green"); }
    bool IsAtTee() const { return IsAt("tee"); }
    bool IsAtSolidObstacle() const { return IsAt("solidObstacle"); }
    float GetDistanceToBall() const;
    // Disarms the club in hand after a move of the rig and re-arms it 1 s later.
    void OnPositionUpdate();
    void UpdateFlagLOD();
    float GetLocalYaw() const;
    engine::Vector3 GetWaitOffset(int playerId) const;
    void UpdateValidBallPosition();
    void ReenableBall();

    void Start() override;
    void LateUpdate() override;

    // The seat whose waiting spot the rig stands at; -1 while the rig plays.
    bool waiting = false;
    int waitSpot = -1;

    void OnFocusAcquired();
    void OnFocusLost();
    void OnRecenteredPose() { isRecentering = true; }

private:
    engine::Transform& Head() const;
    engine::Vector3 GetLocalPosition() const;
    void ScheduleReArm();
    void ReArm();
    // A stance of this session to carry over: set by the local player's hit.
    bool hasHitPose_ = false;
};

}  // namespace Tarsel
