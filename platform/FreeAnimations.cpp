/*
 * Runs four small animations, each from its own Update: a scale change, a colour cycle, a spin and
 * a swing. The first two advance by frame time, while the last two step a fixed amount per frame
 * and so run faster at higher frame rates. Only the scale change comes to rest, when its progress
 * reaches 1.
 */
#include "platform/FreeAnimations.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"

namespace Tarsel {

void SmashAnimation::OnEnable() {
    t = playOnEnable || delayTime > 0.0f ? 0.0f : 1.0f;
}

void SmashAnimation::Update() {
    if (t < 0.0f || t >= 1.0f) {
        return;
    }
    // A duration of zero or less jumps to the end scale instead of dividing by it.
    t = animationTime > 0.0f ? std::min(t + engine::Time::deltaTime() / animationTime, 1.0f) : 1.0f;
    transform().SetLocalScale(engine::Vector3::Lerp(initScale, endScale, t));
}

void SmashAnimation::Play() {
    if (delayTime > 0.0f) {
        gameObject().SetActive(false);
    }
    // Delayed calls keep running while the object is inactive.
    Invoke("_play", delayTime, [this] { _play(); });
}

void SmashAnimation::_play() {
    if (!playOnEnable) {
        t = 0.0f;
    }
    gameObject().SetActive(true);
}

void ColorAnimation::Update() {
    if (colors.empty()) {
        return;
    }
    t += engine::Time::deltaTime() * speed;
    if (t >= 1.0f) {
        t = 0.0f;
        ++currentColor;
    }
    if (image) {
        const int n = static_cast<int>(colors.size());
        // With 3 colours, currentColor 2 blends from index 2 to index 0; adding n keeps a negative
        // index in range.
        const auto& from = colors[static_cast<std::size_t>(((currentColor % n) + n) % n)];
        const auto& to = colors[static_cast<std::size_t>((((currentColor + 1) % n) + n) % n)];
        image->SetColor(engine::Color::Lerp(from, to, t));
    }
}

void RotateAnimation::Update() {
    currentAngle += speed;
    transform().SetLocalRotation(engine::Quaternion::AngleAxis(currentAngle, axis));
}

void SineAnimation::Update() {
    // A phase of 0 gives a blend of 0.5, so by default the swing starts near the midpoint.
    t += speed;
    transform().SetLocalPosition(
        engine::Vector3::Lerp(startPos, endPos, (std::sin(t) + 1.0f) * 0.5f));
}

}  // namespace Tarsel
