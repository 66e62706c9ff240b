#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Image.h"

namespace Tarsel {

// A pop-in: the object scales from large to normal, after an optional delay.
class SmashAnimation : public engine::Component {
public:
    engine::Vector3 initScale = engine::Vector3(2.0f, 2.0f, 1.0f);
    engine::Vector3 endScale = engine::Vector3(1.0f, 1.0f, 1.0f);
    float animationTime = 1.0f;
    float delayTime = 0.0f;
    bool playOnEnable = true;
    float t = 1.0f;

    void OnEnable() override;
    void Update() override;
    void Play();
    void _play();
};

// Cycles an image through its colours.
class ColorAnimation : public engine::Component {
public:
    std::vector<engine::Color> colors;
    float speed = 1.0f;
    engine::Ref<engine::Image> image;
    float t = 0.0f;
    int currentColor = 0;

    // For binding to events; the component's own enabling does not run it.
    void OnEnabled() {
        t = 0.0f;
        currentColor = 0;
    }
    void Update() override;
};

// Spins about an axis by a fixed angle per frame.
class RotateAnimation : public engine::Component {
public:
    float speed = 0.1f;
    engine::Vector3 axis = engine::Vector3(0.0f, 1.0f, 0.0f);
    float currentAngle = 0.0f;

    void Start() override { currentAngle = 0.0f; }
    void Update() override;
};

// Swings between two local positions by a fixed phase per frame.
class SineAnimation : public engine::Component {
public:
    engine::Vector3 startPos;
    engine::Vector3 endPos;
    float speed = 0.01f;
    float t = 0.0f;

    void Update() override;
};

}  // namespace Tarsel
