/*
 * Runs one state at a time and writes its clip's pose onto a transform. SetTrigger and SetBool
 * only record hashes; Update then takes at most one transition, advances the normalised time,
 * raises the events passed on the way and finally calls Sample to set the pose. Play enters a
 * state and poses it at once, without waiting for Update. The hash in current_ links these steps,
 * and it is looked up again whenever the state itself is needed.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"

namespace engine::anim {

std::int32_t Animator::StringToHash(std::string_view name) {
    // FNV-1a: stable across runs and platforms, so hashes may be stored with scenes.
    std::uint32_t h = 2166136261u;
    for (const char c : name) {
        h ^= static_cast<std::uint8_t>(c);
        h *= 16777619u;
    }
    return static_cast<std::int32_t>(h);
}

// The first state added becomes the current one. The returned reference points into the states
// vector, so a later AddState may invalidate it.
Animator::State& Animator::AddState(const std::string& name, AnimationClip clip) {
    State state;
    state.hash = StringToHash(name);
    state.name = name;
    state.clip = std::move(clip);
    states.push_back(std::move(state));
    if (current_ == 0) {
        current_ = states.back().hash;
    }
    return states.back();
}

void Animator::SetNext(const std::string& from, const std::string& to) {
    const std::int32_t hash = StringToHash(from);
    for (State& state : states) {
        if (state.hash == hash) {
            state.next = StringToHash(to);
        }
    }
}

void Animator::AddTransition(const std::string& from, const std::string& trigger,
                             const std::string& to) {
    transitions.push_back({StringToHash(from), StringToHash(trigger), StringToHash(to)});
}

void Animator::AddTransitionFromAnyState(const std::string& trigger, const std::string& to) {
    transitions.push_back({kAnyState, StringToHash(trigger), StringToHash(to)});
}

Animator::StateInfo Animator::GetCurrentAnimatorStateInfo(int /*layer*/) const {
    StateInfo info;
    if (const State* state = Find(current_)) {
        info.name = state->name;
    }
    info.normalizedTime = normalizedTime_;
    return info;
}

const Animator::State* Animator::Find(std::int32_t hash) const {
    for (const State& state : states) {
        if (state.hash == hash) {
            return &state;
        }
    }
    return nullptr;
}

void Animator::Play(std::int32_t stateHash, int /*layer*/, float normalizedTime) {
    // An unknown hash leaves the current state running.
    if (Find(stateHash) == nullptr) {
        return;
    }
    Enter(stateHash, normalizedTime);
    Sample();
}

void Animator::Enter(std::int32_t hash, float normalizedTime) {
    current_ = hash;
    // A NaN would pass through the clamp in Sample and end up in the pose.
    normalizedTime_ = std::isfinite(normalizedTime) ? normalizedTime : 0.0f;
}

void Animator::SetTrigger(std::int32_t triggerHash) {
    // Each trigger is held once, so setting it twice before an Update still causes a single
    // transition. It waits until a transition uses it or ResetTrigger removes it.
    if (!IsTriggerSet(triggerHash)) {
        triggers_.push_back(triggerHash);
    }
}

void Animator::ResetTrigger(std::int32_t triggerHash) {
    triggers_.erase(std::remove(triggers_.begin(), triggers_.end(), triggerHash), triggers_.end());
}

bool Animator::IsTriggerSet(std::int32_t triggerHash) const {
    return std::find(triggers_.begin(), triggers_.end(), triggerHash) != triggers_.end();
}

void Animator::SetBool(std::int32_t hash, bool value) {
    const bool set = GetBool(hash);
    if (value && !set) {
        bools_.push_back(hash);
    } else if (!value && set) {
        bools_.erase(std::remove(bools_.begin(), bools_.end(), hash), bools_.end());
    }
}

bool Animator::GetBool(std::int32_t hash) const {
    return std::find(bools_.begin(), bools_.end(), hash) != bools_.end();
}

void Animator::RaiseEvents(const State& state, float from, float to) {
    auto* receiver = GetComponent<IAnimationEventReceiver>();
    if (receiver == nullptr) {
        return;
    }
    for (const ClipEvent& event : state.clip.events) {
        // The range leaves out its start and includes its end, so an event at 0.5 is raised by the
        // step from 0.4 to 0.5 and not again by the step from 0.5 to 0.6.
        if (event.normalizedTime > from && event.normalizedTime <= to) {
            receiver->OnAnimationEvent(event.name);
            if (Find(current_) != &state) {
                return;  // the receiver played another state
            }
        }
    }
}

void Animator::OnEnable() {
    if (rewindOnEnable && !states.empty()) {
        Enter(states.front().hash, 0.0f);
        Sample();
    }
}

void Animator::Update() {
    // A trigger leaves the state it names at once and is used up; a true boolean leaves it
    // and stays set.
    for (const Transition& transition : transitions) {
        const bool from = transition.from == current_ || transition.from == kAnyState;
        // Transitions are tried in the order they were added and the first that applies wins. One
        // whose target state does not exist is passed over without using up its trigger.
        if (!from || Find(transition.to) == nullptr) {
            continue;
        }
        if (IsTriggerSet(transition.trigger)) {
            ResetTrigger(transition.trigger);
            Enter(transition.to, 0.0f);
            break;
        }
        // The boolean stays set, so without the target test a transition from any state would
        // re-enter its own target each frame and hold it at time 0.
        if (GetBool(transition.trigger) && transition.to != current_) {
            Enter(transition.to, 0.0f);
            break;
        }
    }
    const State* state = Find(current_);
    if (state == nullptr) {
        return;
    }
    if (speed != 0.0f && state->clip.length > 0.0f) {
        const float from = normalizedTime_;
        // Normalised time counts clip lengths: a 0.5 second frame at speed 1 in a 2 second clip
        // adds 0.25.
        float to = from + Time::deltaTime() * speed / state->clip.length;
        if (state->clip.loop) {
            RaiseEvents(*state, from, std::min(to, 1.0f));
            if (to >= 1.0f) {
                to -= std::floor(to);
            }
            normalizedTime_ = to;
        } else {
            // Stored before the events are raised, so that a receiver which plays another state
            // keeps the start time it asked for.
            normalizedTime_ = std::min(to, 1.0f);
            RaiseEvents(*state, from, normalizedTime_);
            // The following state is entered only on the step that reaches the end, and only if no
            // receiver has switched state meanwhile. A state played directly at time 1 therefore
            // holds its last pose.
            if (Find(current_) == state && normalizedTime_ >= 1.0f && state->next != 0 &&
                from < 1.0f) {
                Enter(state->next, 0.0f);
            }
        }
    }
    Sample();
}

void Animator::Sample() {
    const State* state = Find(current_);
    if (state == nullptr || state->clip.keys.empty()) {
        return;
    }
    Transform& posed = target ? *target : transform();
    const auto& keys = state->clip.keys;
    const float time = std::clamp(normalizedTime_, 0.0f, 1.0f) * state->clip.length;
    std::size_t i = 0;
    // Finds the last key at or before the time, which needs keys in ascending order. With keys at
    // 0, 1 and 3 seconds, time 1.5 stops at the second key and gives u = 0.25 below. Past the last
    // key, that key's pose is held.
    while (i + 1 < keys.size() && keys[i + 1].time <= time) {
        ++i;
    }
    PoseKey pose = keys[i];
    if (i + 1 < keys.size() && keys[i + 1].time > keys[i].time) {
        const PoseKey& b = keys[i + 1];
        const float u = (time - keys[i].time) / (b.time - keys[i].time);
        pose.localPosition = keys[i].localPosition + (b.localPosition - keys[i].localPosition) * u;
        pose.localEuler = keys[i].localEuler + (b.localEuler - keys[i].localEuler) * u;
    }
    posed.SetLocalPosition(pose.localPosition);
    posed.SetLocalRotation(Quaternion::Euler(pose.localEuler));
}

}  // namespace engine::anim
