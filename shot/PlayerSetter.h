#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {
class SceneObject;
}

namespace Tarsel {

// Places the player rig: beside the ball, at the serve zone, at the waiting spots.
class PlayerSetter : public engine::Component {
public:
    static constexpr float kDefaultBallDistance = 0.5f;
    static constexpr float kPutterBallDistance = 0.22f;
    static constexpr float kMaxBallDistance = 0.85f;

    float ballDistance = kDefaultBallDistance;
    engine::Ref<engine::SceneObject> guardianSystem;
    engine::Ref<engine::SceneObject> headCamera;
    int grassMask = -1;

    void BackToInitial();
    void Initialize();
    // The headset stands on a surface tagged "green".
    bool IsAtGreen() const;
    void ResetBallDistance() { ballDistance = kDefaultBallDistance; }
    void SetBallInitial();
    void SetNextHolePosition(bool setPanel, const std::function<void()>& onFinished);
    void SetReadyPosition(bool setPanel, const std::function<void()>& onFinished,
                          bool transportOnly = false);
    void SetServeZonePosition(const std::function<void()>& onFinished);
    void SetWaitPosition(int playerId);
    void SetWaitPositionToBall(int playerId, const engine::Vector3& target);

    // The address direction, across the line to the hole (the rig's forward without a hole): at
    // the ball for the ready position, else at the headset; or at `target`.
    engine::Vector3 GetForward(bool readyPosition) const;
    engine::Vector3 GetForward(const engine::Vector3& target) const;

    void StoreShotPose(const engine::Vector3& position, const engine::Quaternion& rotation);
    // Disarms the club in hand after a move of the rig and re-arms it 1 s later.
    void OnPositionUpdate();

    engine::Vector3 shotPosition;
    engine::Quaternion shotRotation = engine::Quaternion::identity();
    bool waiting = false;
    int waitSpot = -1;

private:
    void AddressBall(const engine::Vector3& ballPosition);
};

}  // namespace Tarsel
