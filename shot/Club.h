#pragma once

#include <cstdint>
#include <limits>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "shot/ClubId.h"
#include "shot/ClubType.h"
#include "shot/SwingEval.h"

namespace engine {
class Collider;
class Rigidbody;
class SceneObject;
class Transform;
}  // namespace engine

namespace Tarsel {

class BallSpecs;
class BallSpin;
class BallSpinV2;
class BallState;
class BotNoAvatar;
class ClubGripConfig;

// One set of tuning values for every club; the developer panel changes them.
struct ClubTuning {
    float compExp = 1.2f;
    float highSpeed = 7.0f;
    float horizSpinFactor = 4.0f;
    bool spinInterpByAngle = true;
    bool faceFromClubEnd = false;
    float lateralDirInfluence = 1.7f;
    float forceReductionBySideAngle = 1.0f;
    float forceReductionByForcedPitch = 1.0f;
    float forceReductionByAttackAngle = 1.0f;
    float forceIncreaseByAttackAngle = 0.05f;
    float globalSpinFactor = 1.0f;
    float globalForceFactor = 1.0f;
    float swingSpinFactor = 1.0f;
    // m/s: 30 and 60 mph.
    float minRealSpeed = 13.4f;
    float maxRealSpeed = 26.8f;
    float aimHelp = 1.17f;
    float sideSpinFact = 0.7f;
    float sideAngleBias = 7.5f;
    // m/s: 90 mph.
    float speedForSideAngleBias = 40.23f;
};

// A club model the player swings. Every fixed step the club records where its head, grip and
// hand are, compares the head's path with the resting ball and, on a strike the hit gate allows,
// launches the ball and reports the stroke. Lengths in metres, speeds in m/s, angles in degrees.
class Club : public engine::Component {
public:
    Club() = default;
    Club(const Club& other);
    ~Club() override;

    // ---- configuration of the club model ----
    // The hand holder; its forward axis points along the shaft.
    engine::Ref<engine::Transform> container;
    // The head's reference point; its right axis is the face normal.
    engine::Ref<engine::Transform> clubEnd;
    // The part of the model stretched along its local z for the club length.
    engine::Ref<engine::Transform> offsetTweak;
    engine::Ref<engine::Collider> headCollider;
    engine::Ref<engine::Transform> floorTop;
    engine::Ref<engine::Transform> floorTopHeel;
    engine::Ref<engine::Transform> ballTarget;
    ClubType clubType = ClubType::Wood;
    ClubId clubId = ClubId::Drive;
    // The loft.
    float angle = 12.0f;
    float length = 1.0f;
    float scaleRef = 0.95f;
    float gripPosition = 0.165f;
    float maxSpeed = 0.75f;
    float maxClubHeadSpeed = 52.0f;
    float swingInfluence = 0.13f;
    float velocityExp = 5.0f;
    // Grams.
    float headMass = 200.0f;
    float standardHeadMass = 200.0f;
    float COR = 0.78f;
    float launchAngleVCoef = 0.655f;
    float launchAngleHCoef = 0.85f;
    float spinFactorV1 = 1.0f;
    float forceQuest = 80.0f;
    float forceGo = 47.0f;
    float forceSpin = 63.0f;
    float forceBias = 1.0f;
    float spinFactor = 0.032f;
    float spinBias = 1.0f;
    float linearForceTweak = 0.99f;
    bool enableLift = false;
    bool puttMode = false;
    float minAngleToHit = 90.0f;
    float clubWidth = 0.025f;
    float minAttackAngle = -20.0f;
    float maxAttackAngle = 20.0f;
    float minForcedPitch = -11.0f;
    float maxForcedPitch = 11.0f;
    int terrainMask = 1 << 16;
    std::int32_t minAimingFrames = 10;
    bool isBot = false;
    engine::Ref<BotNoAvatar> bot;
    bool isLocalPlayerClub = false;
    // Impact sounds by clip name.
    std::string normalShotClip;
    std::string greatShotClip;
    std::string veltroShotClip;

    // ---- developer overrides (0 or the zero vector: off) ----
    float debugVel = 0.0f;
    float debugForcedPitch = 0.0f;
    float debugAttackAngle = 0.0f;
    float debugLateralAngle = 0.0f;
    float debugClubHeadSpeed = 0.0f;
    engine::Vector3 debugDirection;
    engine::Vector3 debugOtherDirection;
    engine::Ref<engine::SceneObject> debugBall;
    engine::Ref<engine::Transform> debugCylinder2;
    engine::Ref<engine::Transform> debugCylinder3;
    engine::Ref<engine::Transform> debugCylinder6;

    // ---- bound by Initialize ----
    engine::Ref<BallState> ballState;
    engine::Ref<BallSpecs> ballSpecs;
    engine::Ref<engine::Rigidbody> ballRb;
    engine::Ref<engine::Collider> ballCollider;
    engine::Ref<ClubGripConfig> gripConfig;
    engine::Ref<BallSpin> ballSpin;
    engine::Ref<BallSpinV2> ballSpinV2;
    bool isQuest = true;
    float hitInterpolation = 1.0f;

    // ---- swing history: one and two fixed steps back ----
    engine::Vector3 lastPosition;
    engine::Quaternion lastRotation;
    engine::Vector3 last2Position;
    engine::Quaternion last2Rotation;
    engine::Vector3 lastContPosition;
    engine::Quaternion lastContRotation;
    engine::Vector3 last2ContPosition;
    engine::Quaternion last2ContRotation;
    engine::Vector3 prevClubEndPos;
    engine::Vector3 prev2ClubEndPos;
    engine::Vector3 prevControllerForward;
    engine::Vector3 prev2ControllerForward;
    engine::Vector3 prevPosBall;

    // ---- hit state ----
    bool enableHit = true;
    bool lastEnabled = true;
    bool ignoreTurn = false;
    // Game time of the last allowed hit; none yet at the start.
    float lastHitTime = -std::numeric_limits<float>::infinity();
    bool lastOverlapped = false;

    // ---- the face at address ----
    bool isAiming = false;
    std::int32_t aimingFrames = 0;
    bool bsMovingAway = false;
    float backSwingDynamicLoft = 0.0f;
    // Game time of a takeaway that started at the ball; 0 for none.
    float backSwingTime = 0.0f;

    // ---- shot values of the last strike ----
    float speed = 0.0f;
    float hitSpeed = 0.0f;
    float swingBonus = 0.0f;
    engine::Vector3 direction;
    engine::Vector3 absoluteDirection;
    float attackAngle = 0.0f;
    float forcedPitch = 0.0f;
    float dynamicLoft = 0.0f;
    float clubHeadSpeed = 0.0f;
    engine::Vector3 clubPath;
    engine::Vector3 clubFaceSideDir;
    engine::Vector3 launchDirection;
    float launchAngle = 0.0f;
    float ballSpeed = 0.0f;
    // rad/s.
    float totalSpin = 0.0f;
    float backSpin = 0.0f;
    float sideSpin = 0.0f;
    engine::Vector3 spinAxis;
    float spinAxisDeg = 0.0f;
    float spinLoft = 0.0f;
    float smashFactor = 0.0f;
    float swingLowestPoint = 0.0f;

    // What the launch monitor shows of the last launch: the shot values as they were then (the
    // head speed and the direction go on being measured every step).
    struct LaunchRecord {
        float clubHeadSpeed = 0.0f;
        engine::Vector3 clubPath;
        engine::Vector3 clubFaceSideDir;
        float swingLowestPoint = 0.0f;
        float attackAngle = 0.0f;
        float dynamicLoft = 0.0f;
        float spinLoft = 0.0f;
        float ballSpeed = 0.0f;
        float smashFactor = 0.0f;
        float launchAngle = 0.0f;
        engine::Vector3 launchDirection;
        float totalSpin = 0.0f;
        float spinAxisDeg = 0.0f;
    };
    LaunchRecord lastLaunch;

    // The impact sound's clip name for the next hit, its source (the club's own when none is
    // set), the volume it was last played at and the vibration that went with it.
    std::string audioClip;
    engine::Ref<engine::AudioSource> audioSource;
    float lastSoundVolume = 0.0f;
    float lastVibrationIntensity = 0.0f;

    static ClubTuning& tuning();
    static void SetExponent(float value) { tuning().compExp = 1.0f / value; }
    static void SetHighSpeed(float value);
    static void SetHorizSpinFactor(float value) { tuning().horizSpinFactor = value; }
    static void SetSpinInterpByAngle(bool on) { tuning().spinInterpByAngle = on; }
    static void SetFaceFromClubEnd(bool on) { tuning().faceFromClubEnd = on; }
    static void SetLateralDirInfluence(float value) { tuning().lateralDirInfluence = value; }
    static void SetForceReductionByIndirectHit(float value) {
        tuning().forceReductionBySideAngle = value;
    }
    static void SetForceReductionByForcedPitch(float value) {
        tuning().forceReductionByForcedPitch = value;
    }
    static void SetForceReductionByAttackAngle(float value) {
        tuning().forceReductionByAttackAngle = value;
    }
    static void SetForceIncreaseByAttackAngle(float value) {
        tuning().forceIncreaseByAttackAngle = value;
    }
    static void SetGlobalSpinFactor(float value) { tuning().globalSpinFactor = value; }
    static void SetGlobalForceFactor(float value) { tuning().globalForceFactor = value; }
    static void SetSwingSpinFactor(float value) { tuning().swingSpinFactor = value / 100.0f; }
    // Miles per hour.
    static void SetMinRealSpeed(float mph);
    static void SetMaxRealSpeed(float mph);
    static void SetAimHelp(float value) { tuning().aimHelp = value / 100.0f; }
    static void SetSideSpinFact(float value) { tuning().sideSpinFact = value / 100.0f; }
    static void SetSideAngleBias(float value) { tuning().sideAngleBias = value; }
    static void SetSpeedForsideAngleBias(float mph);

    void OnEnable() override;
    void FixedUpdate() override;

    // Binds the club to the round's ball and starts its history at the present.
    void Initialize();
    // The hit gate; stamps lastHitTime when it answers true.
    bool CanHit();
    // Launches the ball in its model. doHit records the hit position and reports the stroke,
    // isTest launches whatever the gate answers.
    void ApplyForce(bool doHit, bool firstImpulse, bool isTest);
    // A negative volume is taken from the swing.
    void PlaySound(float vol, bool hapticResponse);
    void NotifyHit();
    void ApplyHit(float vol);
    void OnPlaceBall();
    void OnStopBall() {}
    void OnBallHit() {}
    // The club of the player whose turn it is, or none.
    static Club* GetCurrentPlayerClub();
    void UpdateScale();
    void ResetScale();
    float GetForce() const { return isQuest ? forceQuest : forceGo; }
    void SetForce(float f);
    // Developer aid: the path, face and launch directions of the last strike shown at the ball.
    void DebugDirections();

    // ---- kinematics ----
    float GetClubHeadSpeedFromClubEnd() const;
    // From the hand to the head: the shaft beyond the grip point, plus the grip's shift.
    float HeadLever() const;
    engine::Vector3 GetFaceDir() const;
    engine::Vector3 GetClubFaceDir() const;
    // The hand's motion: the runtime's for the club hand's controller, turned into world space
    // (the angular velocity stays as reported). Without tracked controllers it is taken from
    // the hand holder's last fixed steps.
    engine::Vector3 GetControllerVelocity() const;
    engine::Vector3 GetControllerAcceleration() const;
    // Radians per second.
    engine::Vector3 GetControllerAngularVelocity() const;
    struct SwingPlane {
        engine::Vector3 normal;
        engine::Vector3 center;
        float sense = 1.0f;
    };
    SwingPlane GetSwingPlane() const;
    engine::Vector3 GetSwingCenterByHeadsetRef() const;

    // ---- aerodynamic launch ----
    // t: fraction of the last step at which contact happened; negative to take it from the ball.
    void CalculateShot(float t);
    void CalculateShotData();
    void ApplyClubForceV1();
    void TestShotByClubParams(const engine::Vector3& clubPathSideDir, float faceAngle, float attack,
                              float loft, float headSpeed);
    void TestShotByBallParams(float launch, float speed, float spinRate, float axisDeg);
    float CalculateDynamicLoft() const;
    float GetClubSpeedHelp(float s) const;
    float GetFloorInclination(const engine::Vector3& path) const;
    float GetHitGroundFirstSpeedPenalty(float attack, float maxGood, float maxBad,
                                        float maxPenalty) const;
    float CalculateBallSpeed(float v, float loft) const;
    // The measured head speed that this club's speed help turns into `headSpeed`; NaN when
    // none does.
    float SpeedBeforeHelp(float headSpeed) const;
    // The club hand's controller is tracked by the headset runtime.
    bool HandTracked() const;
    // Empty when the last computed launch holds only finite numbers and does not send the ball
    // backwards; otherwise why it does.
    std::string InvalidLaunchReason() const;

    // ---- arcade launch ----
    // The fastest of the hands' speeds, and that speed on the arcade response curve.
    float GetCurrentSpeedV0() const;
    float CalculateNonLinearSpeedV0(float s) const;
    // The fraction of the last two steps' head travel at which the head met the contact point.
    float GetClubInterpolationOnHitBallV0(const engine::Vector3& contact) const;
    // Moves the club back towards its pose two steps ago, never farther from the contact point
    // than the nearer of the two sampled poses.
    void RewindClubV0(float t, const engine::Vector3& contact);
    engine::Vector3 CalculateDirectionV0(float t, const engine::Vector3& defaultDir) const;
    engine::Vector3 CalculateLateralDirV0(float t) const;
    float CalculateAttackAngleV0(float t) const;
    float CalculateForcedPitchV0() const;
    // The speed shaped by the swing ring: a full ring gives full speed.
    float ApplySwingToVelocityV0(float vel);
    // The launches; each returns the speed it used.
    float ApplyClubForceV0();
    float ApplyPuttForceV0(bool firstImpulse);
    // For the shot planner: the launch speed and backspin of a planned shot.
    float GetForceV0(SwingEval shotEval, float sp2);
    float GetBSpinV0(SwingEval shotEval, float hitSp) const;
    engine::Vector3 GetDirWithLoftV0(const engine::Vector3& dir, float loft) const;
    // The launch of the arcade model without the hit gate.
    void ApplySimulationV0();
    void DebugApplyForceV0(bool doHit, bool firstImpulse) { ApplyForce(doHit, firstImpulse, true); }

    // ---- the face at address ----
    void UpdateBackSwingData();
    void SetBackSwingData();
    float GetSwingAngleFromBallToClub() const;

    int hitCount() const { return hitCount_; }

private:
    void UpdatePhysicsV1();
    void UpdatePhysicsV0();
    // The swing direction of the last two steps' shaft motion, flat.
    engine::Vector3 SwingDirection() const;
    // The launch velocity a launch gives the ball, checked: false (with a log line) when it is
    // not a number, and the ball keeps its velocity.
    bool SetLaunchVelocity(const engine::Vector3& velocity);
    float BallRadius() const;
    // The Veltro woods have an impact sound of their own.
    static bool EquippedWoodIsVeltro();
    void ShiftHistory();
    void EnableHit();
    bool IsBallOverlapped() const;
    bool HeadPassedBall(const engine::Vector3& contact) const;
    float CalculateControllerSpeed() const;
    float CalculateRotationalSpeed() const;
    float GetVerticalAngle(const engine::Vector3& d) const;
    float GetSwingLowestPoint(const engine::Vector3& path, const engine::Vector3& center,
                              float attack) const;
    engine::Vector3 GetSideDirHelp() const;
    void WalkBackTakeaway();
    bool LeftHandedPlay() const;
    int SpeedHelpPercent() const;
    engine::Vector3 ClubEndPosition() const;
    engine::Vector3 HolderPosition() const;
    engine::Quaternion HolderRotation() const;
    engine::Vector3 HolderForward() const;

    int hitCount_ = 0;
    // The last arcade launch gave the ball a velocity (a launch that is not a number is none).
    bool arcadeLaunched_ = false;
};

}  // namespace Tarsel
