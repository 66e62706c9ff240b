#include "engine/anim/Animator.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace engine {

const Animator::State* Animator::Find(const std::string& name) const {
    for (const State& s : states) {
        if (s.name == name) {
            return &s;
        }
    }
    return nullptr;
}

void Animator::SetTrigger(const std::string& name) {
    if (std::find(pendingTriggers_.begin(), pendingTriggers_.end(), name) ==
        pendingTriggers_.end()) {
        pendingTriggers_.push_back(name);
    }
}

void Animator::ResetTrigger(const std::string& name) {
    std::erase(pendingTriggers_, name);
}

Animator::StateInfo Animator::GetCurrentAnimatorStateInfo(int) const {
    StateInfo info;
    info.name = current_.empty() && !states.empty() ? states.front().name : current_;
    info.normalizedTime = normalizedTime_;
    return info;
}

void Animator::Play(const std::string& state, float normalizedTime) {
    current_ = state;
    normalizedTime_ = normalizedTime;
}

void Animator::Update() {
    if (current_.empty() && !states.empty()) {
        current_ = states.front().name;
    }
    // A trigger is taken in the frame after it was set, as a state machine evaluates its
    // transitions before it advances.
    for (const TriggerTransition& t : transitions) {
        auto pending = std::find(pendingTriggers_.begin(), pendingTriggers_.end(), t.trigger);
        if (pending != pendingTriggers_.end() && Find(t.state) != nullptr) {
            pendingTriggers_.erase(pending);
            Play(t.state);
            return;
        }
    }
    const State* state = Find(current_);
    if (state == nullptr) {
        return;
    }
    const float length = std::max(state->length, 1e-3f);
    normalizedTime_ += Time::deltaTime() * speed / length;
    if (normalizedTime_ >= 1.0f && !state->exitState.empty()) {
        Play(state->exitState);
    }
}

}  // namespace engine
