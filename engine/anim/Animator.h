#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class Transform;
}

namespace engine::anim {

// One pose of a clip: the target's local position and Euler angles (degrees) at a clip time in
// seconds. Angles are blended as numbers, so a clip may turn more than half a circle.
struct PoseKey {
    float time = 0.0f;
    Vector3 localPosition;
    Vector3 localEuler;
};

// A named moment of a clip (normalised time 0..1) at which the animator raises an event.
struct ClipEvent {
    float normalizedTime = 0.0f;
    std::string name;
};

struct AnimationClip {
    std::string name;
    float length = 1.0f;
    bool loop = false;
    std::vector<PoseKey> keys;
    std::vector<ClipEvent> events;
};

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

// Receives the events of the clips an animator plays (a component on the animator's object).
class IAnimationEventReceiver {
public:
    virtual ~IAnimationEventReceiver() = default;
    virtual void OnAnimationEvent(const std::string& name) = 0;
};

// A small animation state machine over one transform: states by full path name, each playing a
// clip; a trigger moves from a state to another, and a state may go on to another at its clip's
// end. States are played by hash or name from a normalised time; with speed 0 the pose stays
// where the last Play put it, for callers that drive the clip time themselves.
class Animator : public Component {
public:
    struct State {
        std::int32_t hash = 0;
        std::string name;
        AnimationClip clip;
        // The state that follows at the clip's end (0: hold the last pose).
        std::int32_t next = 0;
    };
    struct Transition {
        std::int32_t from = 0;  // kAnyState: taken from whichever state plays
        std::int32_t trigger = 0;
        std::int32_t to = 0;
    };
    // The parameters the animator's owner may set (scripts read their names).
    struct Parameter {
        std::string name;
        AnimatorParameterType type = AnimatorParameterType::Trigger;
    };
    struct StateInfo {
        std::string name;
        float normalizedTime = 0.0f;
        bool IsName(const std::string& n) const { return name == n; }
    };
    static constexpr std::int32_t kAnyState = 0;

    // The posed object; the animator's own when empty.
    Ref<Transform> target;
    float speed = 1.0f;
    // Each enabling plays the first state from its start, as for a clip that tells one story
    // every time it is shown; otherwise the animator goes on from where it was.
    bool rewindOnEnable = false;
    std::vector<State> states;
    std::vector<Transition> transitions;
    std::vector<Parameter> parameters;

    static std::int32_t StringToHash(std::string_view name);

    State& AddState(const std::string& name, AnimationClip clip);
    // At the end of `from`'s clip, `to` plays from its start.
    void SetNext(const std::string& from, const std::string& to);
    void AddTransition(const std::string& from, const std::string& trigger, const std::string& to);
    void AddTransitionFromAnyState(const std::string& trigger, const std::string& to);

    void Play(std::int32_t stateHash, int layer = 0, float normalizedTime = 0.0f);
    void Play(const std::string& stateName, int layer = 0, float normalizedTime = 0.0f) {
        Play(StringToHash(stateName), layer, normalizedTime);
    }
    void SetTrigger(std::int32_t triggerHash);
    void SetTrigger(const std::string& name) { SetTrigger(StringToHash(name)); }
    void ResetTrigger(std::int32_t triggerHash);
    void ResetTrigger(const std::string& name) { ResetTrigger(StringToHash(name)); }
    bool IsTriggerSet(std::int32_t triggerHash) const;
    // A boolean parameter: a transition named after it is taken while it is true (and the
    // animator is not already in the transition's target), and it stays set until cleared.
    void SetBool(std::int32_t hash, bool value);
    void SetBool(const std::string& name, bool value) { SetBool(StringToHash(name), value); }
    bool GetBool(std::int32_t hash) const;
    bool GetBool(const std::string& name) const { return GetBool(StringToHash(name)); }

    std::int32_t currentState() const { return current_; }
    StateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
    float normalizedTime() const { return normalizedTime_; }

    void OnEnable() override;
    void Update() override;
    // Poses the target at the current state and time.
    void Sample();

private:
    const State* Find(std::int32_t hash) const;
    void Enter(std::int32_t hash, float normalizedTime);
    void RaiseEvents(const State& state, float from, float to);

    std::int32_t current_ = 0;
    float normalizedTime_ = 0.0f;
    std::vector<std::int32_t> triggers_;
    std::vector<std::int32_t> bools_;
};

}  // namespace engine::anim
