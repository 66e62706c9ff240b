#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

// An animation state machine with one layer: named states of a length in seconds, entered by
// trigger parameters from any state, and left for their exit state when they have played once.
class Animator : public Component {
public:
    struct Parameter {
        std::string name;
        AnimatorParameterType type = AnimatorParameterType::Trigger;
    };
    struct State {
        std::string name;
        float length = 1.0f;
        std::string exitState;  // entered when the state has played once; empty: it loops
    };
    struct TriggerTransition {
        std::string trigger;
        std::string state;
    };
    struct StateInfo {
        std::string name;
        float normalizedTime = 0.0f;
        bool IsName(const std::string& n) const { return name == n; }
    };

    std::vector<Parameter> parameters;
    std::vector<State> states;  // the first is the entry state
    std::vector<TriggerTransition> transitions;
    float speed = 1.0f;

    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    StateInfo GetCurrentAnimatorStateInfo(int layer) const;
    // Jumps straight to a state (the scene's start pose).
    void Play(const std::string& state, float normalizedTime = 0.0f);

    void Update() override;

private:
    const State* Find(const std::string& name) const;

    std::vector<std::string> pendingTriggers_;
    std::string current_;
    float normalizedTime_ = 0.0f;
};

}  // namespace engine
