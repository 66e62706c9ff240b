#pragma once

namespace engine {

// One key of an AnimationCurve. Tangents are slopes (value per unit of time); an infinite
// tangent makes the segment on that side hold its start value (a step).
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;

    constexpr Keyframe() = default;
    constexpr Keyframe(float timeValue, float valueValue) : time(timeValue), value(valueValue) {}
    constexpr Keyframe(float timeValue, float valueValue, float in, float out)
        : time(timeValue), value(valueValue), inTangent(in), outTangent(out) {}

    constexpr bool operator==(const Keyframe& o) const {
        return time == o.time && value == o.value && inTangent == o.inTangent &&
               outTangent == o.outTangent;
    }
};

}  // namespace engine
