#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Tarsel {

// Plays a computer opponent's club: the set-the-ball and prepare clips run on the clock, the hit
// clip is posed every physics step from a computed time (a backswing as deep as the planned force,
// a downswing eased out of and into soft zones, a follow-through), so that the head really passes
// through the ball and the club's own contact finds it.
class ClubMovement : public engine::Component, public engine::anim::IAnimationEventReceiver {
public:
    float startTime = 0.45f;
    float softZone = 0.2f;
    float minAmplitude = 0.2f;
    float swingMultiplier = 1.0f;
    float minInc = 0.1f;
    float minSpeedFactor = 0.045f;
    float maxSpeedFactor = 0.09f;
    float backSwingSpeedFactor = 0.5f;
    bool hasFullSwing = true;
    float speedFactor = 0.05f;
    engine::Ref<engine::anim::Animator> animator;
    bool backSwing = false;
    bool endHit = false;
    float currentTime = 0.0f;
    float s1 = 0.0f;
    float s2 = 0.0f;
    float a1 = 0.0f;
    float a2 = 0.0f;
    std::int32_t hitStateHash = engine::anim::Animator::StringToHash("Base Layer.Hit");
    std::int32_t standStateHash = engine::anim::Animator::StringToHash("Base Layer.Stand");
    std::int32_t prepareStateHash = engine::anim::Animator::StringToHash("Base Layer.Prepare");
    std::int32_t setTheBallStateHash =
        engine::anim::Animator::StringToHash("Base Layer.SetTheBall");
    std::int32_t endHitTrigger = engine::anim::Animator::StringToHash("endHit");
    std::int32_t endPrepareTrigger = engine::anim::Animator::StringToHash("endPrepare");
    float currentForceFactor = 1.0f;
    std::int32_t state = 0;
    std::function<void()> onSetTheBallAction;
    bool shotWhenPrepared = false;

    ClubMovement() = default;
    // A copy keeps no action of the original: it would act on the original's behalf.
    ClubMovement(const ClubMovement& other);

    void Start() override;
    void FixedUpdate() override;
    void OnAnimationEvent(const std::string& name) override;

    void PlayStand();
    void PlaySetTheBall(std::function<void()> setTheBallAction);
    void PlayPrepare();
    void EndPrepare();
    // Arms a swing of force 0..1; it starts at the prepare clip's end event.
    void PlayHit(float force);
    void OnSetTheBallEvent();
    void OnEndPrepareEvent();
    float GetForceFactor() const { return currentForceFactor; }
    void ResetTriggers();
    static float timeToSoftIncrement(float t);
    float timeToIncrement(float t) const;
    // One physics step of the hit clip.
    void UpdateSwing();
    bool IsSwinging() const { return state == hitStateHash; }

private:
    void PlayEndHit();
    void EndHit();
    void Show(float time);
    engine::anim::Animator* Anim();
};

}  // namespace Tarsel
