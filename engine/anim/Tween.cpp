/*
 * Drives values over a fixed time by passing an eased share of the way to a setter. TweenPosition
 * and TweenRotation read the start pose when they are created, not on the first step, and keep a
 * plain pointer to the Transform, which must therefore outlive any further Advance of the tween.
 * TweenSet shares ownership of its tweens with whoever keeps the pointer that Add returns.
 */
#include "engine/anim/Tween.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Transform.h"

namespace engine::anim {

float Evaluate(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case Ease::InOutSine:
            // Slow at both ends: a quarter of the time gives about 0.146 of the way, and half
            // gives 0.5.
            return 0.5f * (1.0f - std::cos(std::numbers::pi_v<float> * t));
        case Ease::Linear:
            break;
    }
    return t;
}

Tween::Tween(float duration, Ease ease, std::function<void(float)> setter)
    : duration_(std::max(0.0f, duration)), ease_(ease), setter_(std::move(setter)) {}

Tween& Tween::OnComplete(std::function<void()> onComplete) {
    onComplete_ = std::move(onComplete);
    return *this;
}

void Tween::Advance(float deltaTime) {
    if (!active_) {
        return;
    }
    elapsed_ += std::max(0.0f, deltaTime);
    // The share may pass 1 on the last step; Evaluate clamps it, so the setter still lands on the
    // end value.
    const float t = duration_ > 0.0f ? elapsed_ / duration_ : 1.0f;
    if (setter_) {
        setter_(Evaluate(ease_, t));
    }
    if (t >= 1.0f) {
        // Cleared first, so the completion callback already sees this tween as finished.
        active_ = false;
        if (onComplete_) {
            onComplete_();
        }
    }
}

namespace {
bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
}  // namespace

std::shared_ptr<Tween> TweenPosition(Transform& transform, const Vector3& to, float duration,
                                     Ease ease) {
    const Vector3 from = transform.position();
    Transform* target = &transform;
    return std::make_shared<Tween>(duration, ease, [target, from, to](float s) {
        const Vector3 p = Vector3::LerpUnclamped(from, to, s);
        if (Finite(p)) {
            target->SetPosition(p);
        }
    });
}

std::shared_ptr<Tween> TweenRotation(Transform& transform, const Vector3& eulerTo, float duration,
                                     Ease ease) {
    const Quaternion from = transform.rotation();
    const Quaternion to = Quaternion::Euler(eulerTo);
    Transform* target = &transform;
    return std::make_shared<Tween>(duration, ease, [target, from, to](float s) {
        target->SetRotation(Quaternion::SlerpUnclamped(from, to, s));
    });
}

std::shared_ptr<Tween> TweenSet::Add(std::shared_ptr<Tween> tween) {
    tweens_.push_back(tween);
    return tween;
}

void TweenSet::Advance(float deltaTime) {
    // Completions may add tweens: advance a snapshot.
    std::vector<std::shared_ptr<Tween>> current = tweens_;
    // A tween added by a completion takes its first step on the next call, and one killed by a
    // completion ignores its turn here.
    for (auto& tween : current) {
        tween->Advance(deltaTime);
    }
    std::erase_if(tweens_, [](const std::shared_ptr<Tween>& t) { return !t->IsActive(); });
}

void TweenSet::KillAll() {
    for (auto& tween : tweens_) {
        // Marking each tween matters because a running Advance may still hold it in its snapshot.
        tween->Kill();
    }
    tweens_.clear();
}

std::size_t TweenSet::activeCount() const {
    return static_cast<std::size_t>(
        std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return t->IsActive(); }));
}

}  // namespace engine::anim
