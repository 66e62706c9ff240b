/*
 * Turns a force into a swing by stepping the hit clip's time by hand. The set-the-ball and prepare
 * clips report back through OnAnimationEvent. PlayHit only computes the swing's limits and arms
 * it; the prepare clip's end event switches state to the hit clip, and from there FixedUpdate
 * moves currentTime back to a1, forward to a2 and, with hasFullSwing, back toward 0.6 before the
 * stand state returns. PlayPrepare has to come before PlayHit, since it disarms a waiting shot.
 */
#include "online/ClubMovement.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/math/Mathf.h"

namespace Tarsel {

// The swing's times, flags and state start at their defaults, so a copy made in mid-swing does not
// go on swinging.
ClubMovement::ClubMovement(const ClubMovement& other)
    : engine::Component(other),
      engine::anim::IAnimationEventReceiver(other),
      startTime(other.startTime),
      softZone(other.softZone),
      minAmplitude(other.minAmplitude),
      swingMultiplier(other.swingMultiplier),
      minInc(other.minInc),
      minSpeedFactor(other.minSpeedFactor),
      maxSpeedFactor(other.maxSpeedFactor),
      backSwingSpeedFactor(other.backSwingSpeedFactor),
      hasFullSwing(other.hasFullSwing),
      speedFactor(other.speedFactor),
      animator(other.animator) {}

engine::anim::Animator* ClubMovement::Anim() {
    if (!animator) {
        animator = GetComponent<engine::anim::Animator>();
    }
    return animator.get();
}

void ClubMovement::Start() {
    Anim();
    state = standStateHash;
}

void ClubMovement::ResetTriggers() {
    if (auto* a = Anim()) {
        a->ResetTrigger(endHitTrigger);
        a->ResetTrigger(endPrepareTrigger);
    }
}

void ClubMovement::PlayStand() {
    ResetTriggers();
    state = standStateHash;
    if (auto* a = Anim()) {
        a->speed = 1.0f;
        a->Play(standStateHash, 0, 0.0f);
    }
}

void ClubMovement::PlaySetTheBall(std::function<void()> setTheBallAction) {
    ResetTriggers();
    shotWhenPrepared = false;
    onSetTheBallAction = std::move(setTheBallAction);
    state = setTheBallStateHash;
    if (auto* a = Anim()) {
        a->speed = 1.0f;
        a->Play(setTheBallStateHash, 0, 0.0f);
    }
}

void ClubMovement::PlayPrepare() {
    shotWhenPrepared = false;
    ResetTriggers();
    state = prepareStateHash;
    if (auto* a = Anim()) {
        a->speed = 1.0f;
        a->Play(prepareStateHash, 0, 0.0f);
    }
}

void ClubMovement::EndPrepare() {
    ResetTriggers();
    if (auto* a = Anim()) {
        a->SetTrigger(endPrepareTrigger);
    }
}

void ClubMovement::PlayHit(float force) {
    ResetTriggers();
    speedFactor = engine::Mathf::Lerp(minSpeedFactor, maxSpeedFactor, force);
    // Force 0.5 with the default settings gives f 0.5, so a1 is 0.25, a2 0.75, s1 0.45 and s2
    // 0.55. Force 0 is raised to f 0.2, which keeps a short swing from 0.4 to 0.6. Holding s1 and
    // s2 at 0.5 stops the soft zones from crossing.
    const float f = currentForceFactor = std::clamp(swingMultiplier * force, minAmplitude, 1.0f);
    a1 = 0.5f - f / 2.0f;
    a2 = 0.5f + f / 2.0f;
    s1 = std::min(a1 + softZone, 0.5f);
    s2 = std::max(a2 - softZone, 0.5f);
    backSwing = true;
    endHit = false;
    currentTime = startTime;
    shotWhenPrepared = true;
}

void ClubMovement::OnAnimationEvent(const std::string& name) {
    if (name == "OnSetTheBallEvent") {
        OnSetTheBallEvent();
    } else if (name == "OnEndPrepareEvent") {
        OnEndPrepareEvent();
    }
}

void ClubMovement::OnSetTheBallEvent() {
    if (onSetTheBallAction) {
        // The action may play another clip, which replaces the action.
        const std::function<void()> action = onSetTheBallAction;
        action();
    }
}

void ClubMovement::OnEndPrepareEvent() {
    if (!shotWhenPrepared) {
        return;
    }
    state = hitStateHash;
    if (auto* a = Anim()) {
        // Speed 0 keeps the clip from running on the clock; UpdateSwing moves it from here.
        a->speed = 0.0f;
        a->Play(hitStateHash, 0, currentTime);
    }
    shotWhenPrepared = false;
}

float ClubMovement::timeToSoftIncrement(float t) {
    return std::sin(t * std::numbers::pi_v<float> / 2.0f);
}

float ClubMovement::timeToIncrement(float t) const {
    // The least increment keeps the time moving at the limits, where the eased value would be 0
    // and the swing would stand still. With a1 0.25 and s1 0.45, t 0.35 gives d 0.5 and an
    // increment of about 0.71.
    if (t <= a1 || t >= a2) {
        return minInc;
    }
    float d = 0.0f;
    if (t <= s1) {
        d = (t - a1) / (s1 - a1);
    } else if (t > s2) {
        d = 1.0f - (t - s2) / (a2 - s2);
    } else {
        return 1.0f;
    }
    return std::max(minInc, timeToSoftIncrement(d));
}

void ClubMovement::FixedUpdate() {
    if (state == hitStateHash) {
        UpdateSwing();
    }
}

void ClubMovement::UpdateSwing() {
    const float inc = timeToIncrement(currentTime);
    if (endHit) {
        currentTime += inc * speedFactor * currentForceFactor * -0.5f;
        if (currentTime < a1) {
            EndHit();
            return;
        }
    } else if (backSwing) {
        currentTime -= inc * speedFactor * currentForceFactor * backSwingSpeedFactor;
        if (currentTime < a1) {
            currentTime = a1;
            backSwing = false;
        }
    } else {
        currentTime += inc * speedFactor * currentForceFactor;
        if (currentTime > a2) {
            // The clamp makes the follow-through start exactly at a2. Both endings pose the clip
            // themselves, so Show is skipped.
            currentTime = a2;
            if (hasFullSwing) {
                PlayEndHit();
            } else {
                EndHit();
            }
            return;
        }
    }
    Show(currentTime);
}

void ClubMovement::Show(float time) {
    if (!std::isfinite(time) || time < 0.0f || time > 1.0f) {
        return;
    }
    if (auto* a = Anim()) {
        a->Play(hitStateHash, 0, time);
    }
}

void ClubMovement::PlayEndHit() {
    a1 = 0.6f;
    a2 = currentTime;
    // The return runs down to 0.6, so a weak swing that ended there or earlier has nothing to
    // return through. From 1.0 the zones become 0.62 and 0.66.
    if (currentTime <= 0.6f) {
        EndHit();
        return;
    }
    s1 = engine::Mathf::Lerp(0.6f, currentTime, 0.05f);
    s2 = engine::Mathf::Lerp(0.6f, currentTime, 0.15f);
    endHit = true;
    Show(currentTime);
}

void ClubMovement::EndHit() {
    endHit = false;
    if (auto* a = Anim()) {
        a->speed = 1.0f;
        a->Play(hitStateHash, 0, currentTime);
        a->SetTrigger(endHitTrigger);
    }
    state = standStateHash;
}

}  // namespace Tarsel
