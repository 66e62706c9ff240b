#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/xr/XRMasks.h"

namespace engine::xr {

// What the runtime tracks.
enum class Node { Head = 0, LeftHand = 1, RightHand = 2 };
inline constexpr int kNodeCount = 3;

struct Pose {
    Vector3 position;
    Quaternion rotation = Quaternion::identity();
};

// A tracked node in tracking space: metres, m/s, m/s², rad/s and rad/s².
struct NodeState {
    bool tracked = false;
    Pose pose;
    Vector3 velocity;
    Vector3 acceleration;
    Vector3 angularVelocity;
    Vector3 angularAcceleration;
};

// The controller pair's buttons and axes in one frame.
struct InputState {
    std::uint32_t buttons = 0;     // virtual buttons held
    std::uint32_t rawButtons = 0;  // raw buttons held
    // By axis bit: primary index, secondary index, primary hand, secondary hand; 0 to 1.
    std::array<float, 4> axes{};
    Vector2 primaryStick;
    Vector2 secondaryStick;
};

enum class HeadsetType { Quest, Quest2, LinkQuest, LinkQuest2, Other };
enum class FoveationLevel { Off, Low, Medium, High, HighTop };

struct Vibration {
    float frequency = 0.0f;
    float amplitude = 0.0f;
};

// The headset runtime of one world: controller buttons, axes and motion, head and hand poses,
// vibration, the headset type, focus and recentre events, the play-area boundary and device
// settings. Everything is answered from the state of the current frame. An implementation
// (desktop, scripted, a headset's) fills that state in Sample; the world calls it at the start
// of every frame and again before every fixed step, so that hands move between the steps of a
// frame as they would on a device sampled at the physics rate.
//
// Transforms attached to a node follow its local pose (in the attached tracking space) while
// the node is tracked.
class HeadsetRuntime {
public:
    HeadsetRuntime() = default;
    virtual ~HeadsetRuntime() = default;
    HeadsetRuntime(const HeadsetRuntime&) = delete;
    HeadsetRuntime& operator=(const HeadsetRuntime&) = delete;

    // ---- driven by the world ----
    void BeginFrame(double time);
    void BeginFixedStep(double fixedTime);

    // ---- buttons and axes (controller masks of mask::; None answers nothing) ----
    bool Get(std::uint32_t virtualMask, std::uint32_t controllerMask) const;
    bool GetDown(std::uint32_t virtualMask, std::uint32_t controllerMask) const;
    bool GetUp(std::uint32_t virtualMask, std::uint32_t controllerMask) const;
    bool GetRaw(std::uint32_t rawMask, std::uint32_t controllerMask) const;
    bool GetRawDown(std::uint32_t rawMask, std::uint32_t controllerMask) const;
    bool GetRawUp(std::uint32_t rawMask, std::uint32_t controllerMask) const;
    // The largest value of the axes in the mask.
    float GetAxis1D(std::uint32_t axisMask, std::uint32_t controllerMask) const;
    Vector2 GetPrimaryThumbstick() const { return input_.primaryStick; }
    Vector2 GetSecondaryThumbstick() const { return input_.secondaryStick; }
    const InputState& input() const { return input_; }
    const InputState& previousInput() const { return previousInput_; }

    // ---- motion of one controller (LTouch, RTouch or Active; any other mask: zero) ----
    Vector3 GetLocalControllerPosition(std::uint32_t controller) const;
    Quaternion GetLocalControllerRotation(std::uint32_t controller) const;
    Vector3 GetLocalControllerVelocity(std::uint32_t controller) const;
    Vector3 GetLocalControllerAcceleration(std::uint32_t controller) const;
    Vector3 GetLocalControllerAngularVelocity(std::uint32_t controller) const;
    Vector3 GetLocalControllerAngularAcceleration(std::uint32_t controller) const;
    const NodeState& node(Node n) const { return nodes_[static_cast<int>(n)]; }
    std::uint32_t GetActiveController() const { return activeController_; }
    void SetActiveController(std::uint32_t controller) { activeController_ = controller; }
    // Both hands are connected unless an implementation says otherwise.
    bool IsControllerConnected(std::uint32_t controller) const;
    void SetConnectedControllers(std::uint32_t controllers) { connected_ = controllers; }

    // ---- vibration ----
    void SetControllerVibration(float frequency, float amplitude, std::uint32_t controllerMask);
    Vibration vibration(Node hand) const { return vibration_[static_cast<int>(hand)]; }
    // The generic layer's impulses: the last one sent to each hand.
    struct Impulse {
        float amplitude = 0.0f;
        float duration = 0.0f;
    };
    void SendHapticImpulse(Node hand, float amplitude, float duration);
    Impulse lastImpulse(Node hand) const { return impulses_[static_cast<int>(hand)]; }

    // ---- headset and device ----
    HeadsetType headsetType() const { return headsetType_; }
    bool headsetPresent() const { return headsetPresent_; }
    int cpuLevel = 2;
    int gpuLevel = 2;
    FoveationLevel foveation = FoveationLevel::Off;
    // 60 or 72 Hz; another value is refused (false) and the rate stays.
    bool SetDisplayFrequency(float hz);
    float displayFrequency() const { return displayFrequency_; }

    // ---- focus and recentre: callbacks run in the order they were added ----
    void AddOnInputFocusAcquired(std::function<void()> callback);
    void AddOnInputFocusLost(std::function<void()> callback);
    void AddOnRecentered(std::function<void()> callback);
    bool hasInputFocus() const { return inputFocus_; }
    void SetInputFocus(bool focus);
    void Recenter();

    // ---- play-area boundary ----
    bool BoundaryConfigured() const { return !boundary_.empty(); }
    // In tracking space.
    const std::vector<Vector3>& OuterBoundary() const { return boundary_; }
    void SetBoundary(std::vector<Vector3> points) { boundary_ = std::move(points); }
    // The world pose of the tracking-space origin (identity without an attached space).
    Pose TrackingOriginPose() const;

    // ---- the scene's rig ----
    void AttachTrackingSpace(Ref<Transform> space) { trackingSpace_ = space; }
    void AttachNode(Node n, Ref<Transform> anchor) { anchors_[static_cast<int>(n)] = anchor; }
    Transform* trackingSpace() const { return trackingSpace_.get(); }
    Transform* anchor(Node n) const { return anchors_[static_cast<int>(n)].get(); }
    // Moves attached transforms to the tracked poses now.
    void ApplyPoses();

protected:
    // Fills the state for game time `time`; `frameStart` is false before a fixed step, where
    // only poses and motion may change.
    virtual void Sample(double time, bool frameStart) = 0;

    InputState input_;
    std::array<NodeState, kNodeCount> nodes_{};
    HeadsetType headsetType_ = HeadsetType::Other;
    bool headsetPresent_ = false;

private:
    const NodeState* ControllerNode(std::uint32_t controller) const;

    InputState previousInput_;
    std::uint32_t activeController_ = mask::RTouch;
    std::uint32_t connected_ = mask::Touch;
    std::array<Vibration, kNodeCount> vibration_{};
    std::array<Impulse, kNodeCount> impulses_{};
    float displayFrequency_ = 72.0f;
    bool inputFocus_ = true;
    std::vector<std::function<void()>> onFocusAcquired_;
    std::vector<std::function<void()>> onFocusLost_;
    std::vector<std::function<void()>> onRecentered_;
    std::vector<Vector3> boundary_;
    Ref<Transform> trackingSpace_;
    std::array<Ref<Transform>, kNodeCount> anchors_{};
};

}  // namespace engine::xr
