#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {
class Transform;
}

namespace engine::anim {

enum class Ease { Linear, InOutSine };

// The eased share of the way at t in [0, 1] (clamped). Sine in-out: 0.5 (1 - cos(pi t)).
float Evaluate(Ease ease, float t);

// A value moving over a fixed time. The owner advances it with the frame time; the setter gets
// the eased share of the way each step. Completion runs once, when the time is used up; Kill
// stops it where it is without completing.
class Tween {
public:
    Tween(float duration, Ease ease, std::function<void(float)> setter);

    Tween& OnComplete(std::function<void()> onComplete);
    void Advance(float deltaTime);
    void Kill() { active_ = false; }
    bool IsActive() const { return active_; }
    float elapsed() const { return elapsed_; }
    float duration() const { return duration_; }

private:
    float duration_;
    Ease ease_;
    std::function<void(float)> setter_;
    std::function<void()> onComplete_;
    float elapsed_ = 0.0f;
    bool active_ = true;
};

// Tweens of a transform from where it is now. A tween of zero duration lands on the first step.
// A step whose position is not finite is skipped, so a bad target never moves the object there.
std::shared_ptr<Tween> TweenPosition(Transform& transform, const Vector3& to, float duration,
                                     Ease ease = Ease::InOutSine);
std::shared_ptr<Tween> TweenRotation(Transform& transform, const Vector3& eulerTo, float duration,
                                     Ease ease = Ease::InOutSine);

// Advances a set of tweens together and forgets the finished and killed ones.
class TweenSet {
public:
    std::shared_ptr<Tween> Add(std::shared_ptr<Tween> tween);
    void Advance(float deltaTime);
    void KillAll();
    std::size_t activeCount() const;

private:
    std::vector<std::shared_ptr<Tween>> tweens_;
};

}  // namespace engine::anim
