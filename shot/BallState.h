#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/CollisionListener.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/TriggerListener.h"
#include "online/BallRemoteController.h"
#include "shot/BallRayMemo.h"
#include "shot/BallStateBase.h"

namespace engine {
class PhysicMaterial;
class SceneObject;
}  // namespace engine

namespace Tarsel {

class BallLimiter;

// The played ball: drives its record through the stroke cycle (placed, hit, stopped, waiting),
// decides its lie from the surfaces below it and the volumes it is in, and reports each stroke's
// stop to the round once. The same component serves the shot planner's sample balls (stop
// reported through `onStopBall`) and the green-speed tool's ball (never reported).
class BallState : public BallStateBase,
                  public engine::ICollisionListener,
                  public engine::ITriggerListener {
public:
    static constexpr float kCupRadius = 0.055f;
    static constexpr int kWaterLayer = 4;
    static constexpr int kTerrainLayer = 16;
    static constexpr int kSurfaceTagLayer = 24;
    static constexpr int kLateralHazardLayer = 27;
    // Local stops are reported this long after the ball comes to rest.
    static constexpr float kStopReportDelay = 1.0f;

    // ---- scene settings ----
    // Linear drag of the rigid body at an arcade launch.
    float frictionAir = 0.05f;
    // Layers of the course surfaces whose tags give the lie.
    int grassMask = -1;
    // Layers of the terrain, for the surface normal.
    int terrainMask = -1;
    // Layers of hazards and obstacles; also the ground below the ball.
    int hazardMask = -1;
    // Layers searched for water (the terrain above water hides it).
    int waterMask = -1;
    // Layers of the cup colliders.
    int ballMask = -1;
    engine::Ref<BallRemoteController> remoteController;
    // 0: the arcade model's material, 1: the aerodynamic model's.
    std::array<std::shared_ptr<engine::PhysicMaterial>, 2> ballMaterials{};
    std::int32_t minStayFrames = 4;
    bool stimpmeterMode = false;
    // The green-speed tool's ramp speed, given again to its ball at each ground contact (0: none).
    float stimpmeterLandingSpeed = 0.0f;
    bool logState = false;
    bool isSample = false;
    float treeLeavesDeviationFactor = 0.1f;
    // Shown when an invalid position had to be replaced.
    engine::Ref<engine::SceneObject> error1Obj;
    // A sample ball's stop report.
    std::function<void(BallState&)> onStopBall;

    // ---- state ----
    engine::Vector3 prevPos;
    // How far the ball moved in the last fixed step.
    engine::Vector3 direction;
    // Normal of the terrain below the ball, from the last hit of the normal ray.
    engine::Vector3 surfaceNormal;
    float distanceToBush = 0.0f;
    // The course surface found below the ball by the last lie update.
    engine::Ref<engine::Collider> terrainCollider;
    std::int32_t stayFrames = 0;
    engine::Vector3 positionToFall;
    engine::Vector3 lastValidPos;
    engine::Quaternion lastValidRot = engine::Quaternion::identity();

    engine::Rigidbody* RigidBody() const { return Body(); }

    // ---- stroke cycle ----
    // Start of a game.
    void Initialize();
    void InitializePutt(bool stop);
    // The turn passes to a ball not yet placed: hidden, no cup, no pending stop report.
    void SetStateWait();
    void OnPlaceBall();
    // The stroke begins; nothing happens to a ball in a cup.
    void OnClubHit();
    // Accepted only from the side that controls the ball; a stroke's stop is reported to the
    // round once, 1 s later, or at once for a stop received from the network.
    void SetStateStop(bool remote);
    void NotifyStop(bool remote);
    // The stroke's stop waits for its delayed report: the stroke is not over for the round yet.
    bool IsStopReportPending() const { return IsInvoking("_notifyStopCheck"); }
    void _notifyStopCheck() { _notifyStop(false); }
    void _notifyStopRemote();
    void DisableObject();
    void DisableTrail();
    void UpdateTrail() {}
    // The club calls it at the hit: where this stroke is played from.
    void SaveHitPosition();
    // Turns the ball's printed line: across the line to the hole for a putter with the
    // alignment line, else (with rotateBasic) a quarter turn about its own z axis.
    void RotateBall(bool rotateBasic);
    void SetPhysicsVersion(std::int32_t version) override;

    // ---- lie and geometry ----
    using BallStateBase::IsAtHole;
    // With forceCheck, whether a cup collider lies right below the ball.
    bool IsAtHole(bool forceCheck) const;
    bool CheckHole();
    // The number of the cup below the ball: -2 when there is none within reach, -1 when the
    // cup's name carries no number.
    int GetHoleIdAtPosition() const;
    // The hit of a ray straight down on the hazard layers; empty when nothing is below.
    engine::RaycastHit GetGround() const;
    void UpdateSurfaceNormal();
    // The lie from the surfaces below the ball; called at every ground contact change and at the
    // stop.
    void UpdateGreenState();
    // On green, playable, first cut, rough, bunker; all false when no course surface is below.
    std::array<bool, 5> SimulatePosition() const;
    // "water", the tag of the surface below the point, or the empty text.
    static std::string GetTagForPosition(const engine::Vector3& point);
    void UpdatePositionToFall();
    engine::Vector3 GetPositionToFall() const { return positionToFall; }
    void SetPositionToFall(const engine::Vector3& p) { positionToFall = p; }
    bool GetLandInGreen() const;
    float GetAngleToCurrentHole() const;
    engine::Vector3 GetDirectionToCurrentHole() const;
    float GetVelocity() const;
    float GetVerticalVelocity() const;
    // Horizontal distance to the centre of the scene's main hole less the cup radius (never
    // below 0); -1 when the scene has no main hole.
    float GetDistanceHole(bool converted) const;
    // Distance to the scene's target line; -1 when no line is found.
    float GetDistanceLine() const;
    // Straight-line distance from the last hit position.
    float GetDistanceOrigin(bool convert) const;
    bool IsUnderTerrain() const;
    void SetUponTerrain();

    // A non-finite position or rotation is replaced by a spot just above the last valid one
    // (and, with setStop, the ball is stopped); a finite one becomes the last valid one.
    void CheckValidTransform(bool setStop);

    // The game-state log line of an event (only with logState, never for a sample ball).
    void LogGameState(const std::string& ev, int turn) const;
    static const char* btis(bool value) { return value ? "1" : "0"; }

    void TestShotError1();
    void TestShotError2();

    // ---- engine callbacks ----
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionStay(const engine::Collision& collision) override;
    void OnCollisionExit(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    void _notifyStop(bool remote);
    // Drops a stop report still waiting for its delay.
    void CancelStopReport();
    void ClearLie();
    void ReportBounce() const;
    void SendControl(State state) const;
    BallLimiter* Limiter() const;

    // The lie's rays, shared by the contact callbacks of one step.
    BallRayMemo lieRays;
};

}  // namespace Tarsel
