#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Tarsel {

// A one-shot animation whose progress t runs from 0 to 1 at a rate that eases in over the first
// `maxEaseT` of the progress and out over the last. Subclasses blend linearly in t; the motion
// starts and ends slowly because t advances slowly there.
class EaseAnimationBase : public engine::Component {
public:
    using EaseFunction = std::function<float(float t, float maxEaseT)>;

    float speed = 1.0f;
    float maxEaseT = 0.25f;
    // The lowest rate factor, so that a play never stalls at its ends.
    float minInc = 0.01f;
    bool playing = false;
    EaseFunction inFunction = _inFunction;
    EaseFunction outFunction = _outFunction;
    std::function<void()> onFinish;
    float t = 0.0f;

    static const EaseFunction _inFunction;
    static const EaseFunction _outFunction;

    virtual void Play();
    void Update() override;

protected:
    virtual void OnPlay() {}
    virtual void OnUpdateAnimation() {}
    virtual void OnStop() {}
};

// Moves and turns its object to a world pose.
class TransformAnimation : public EaseAnimationBase {
public:
    engine::Vector3 endPosition;
    engine::Quaternion endRotation = engine::Quaternion::identity();
    engine::Vector3 startPosition;
    engine::Quaternion startRotation = engine::Quaternion::identity();

protected:
    void OnPlay() override;
    void OnUpdateAnimation() override;
    // The last pose is exact, whatever the frame times.
    void OnStop() override;
};

// Swings its object about the line through `point` along `axis` by `angle` degrees.
class RotateAroundAnimation : public EaseAnimationBase {
public:
    engine::Vector3 axis = engine::Vector3(0.0f, 1.0f, 0.0f);
    engine::Vector3 point;
    float angle = 0.0f;
    engine::Vector3 startPosition;
    engine::Quaternion startRotation = engine::Quaternion::identity();

protected:
    void OnPlay() override;
    void OnUpdateAnimation() override;
    void OnStop() override;

private:
    void TurnBy(float degrees);
};

}  // namespace Tarsel
