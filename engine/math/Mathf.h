/*
 * Collects stateless scalar functions: clamping, interpolation, rounding, wrapping, angles and
 * smoothing. The later ones build on the earlier: the angle functions reduce to DeltaAngle, which
 * rests on Repeat, and the integer roundings share one saturating cast. SmoothDamp carries its
 * state in the velocity variable the caller passes, so that variable must persist from one call to
 * the next.
 */
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>

namespace engine {

// Scalar helpers shared by the whole engine. Angles are in degrees unless a function says radians.
struct Mathf {
    static constexpr float PI = 3.14159265358979323846f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    // The smallest positive float (a denormal): "anything but exactly zero", not a tolerance.
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();

    static constexpr float Abs(float f) { return f < 0.0f ? -f : f; }
    static constexpr int Abs(int i) { return i < 0 ? -i : i; }
    // Zero counts as positive: callers use the sign to pick a turning direction.
    static constexpr float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }

    static constexpr float Min(float a, float b) { return a < b ? a : b; }
    static constexpr float Max(float a, float b) { return a > b ? a : b; }
    static constexpr int Min(int a, int b) { return a < b ? a : b; }
    static constexpr int Max(int a, int b) { return a > b ? a : b; }
    // An empty list gives 0, since std::min needs at least one element.
    static constexpr float Min(std::initializer_list<float> values) {
        return values.size() == 0 ? 0.0f : std::min(values);
    }
    static constexpr float Max(std::initializer_list<float> values) {
        return values.size() == 0 ? 0.0f : std::max(values);
    }

    // NaN fails both comparisons and is returned as it is, so callers that cast the result must
    // test for it first.
    static constexpr float Clamp(float value, float min, float max) {
        return value < min ? min : (value > max ? max : value);
    }
    static constexpr int Clamp(int value, int min, int max) {
        return value < min ? min : (value > max ? max : value);
    }
    static constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

    static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // Also works for a descending range: from 10 to 0, the value 7.5 gives -2.5 / -10 = 0.25.
    // Equal ends give 0 instead of a division by zero.
    static constexpr float InverseLerp(float a, float b, float value) {
        return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
    }

    static float Sqrt(float f) { return std::sqrt(f); }
    static float Pow(float f, float p) { return std::pow(f, p); }
    static float Exp(float p) { return std::exp(p); }
    static float Log(float f) { return std::log(f); }
    static float Log(float f, float base) { return std::log(f) / std::log(base); }
    static float Log10(float f) { return std::log10(f); }
    static float Sin(float radians) { return std::sin(radians); }
    static float Cos(float radians) { return std::cos(radians); }
    static float Tan(float radians) { return std::tan(radians); }
    // The inverse functions return radians; multiply by Rad2Deg for degrees.
    static float Asin(float f) { return std::asin(f); }
    static float Acos(float f) { return std::acos(f); }
    static float Atan(float f) { return std::atan(f); }
    static float Atan2(float y, float x) { return std::atan2(y, x); }

    static float Floor(float f) { return std::floor(f); }
    static float Ceil(float f) { return std::ceil(f); }
    // Halves go to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2), whatever the FPU mode.
    static float Round(float f) {
        float lower = std::floor(f);
        float diff = f - lower;
        if (diff < 0.5f) {
            return lower;
        }
        if (diff > 0.5f) {
            return lower + 1.0f;
        }
        // An exact half: keep the lower neighbour if it is even. Comparing with 0 works for
        // negatives too: -2.5 has lower = -3, whose fmod is -1, so the result is -2.
        return std::fmod(lower, 2.0f) == 0.0f ? lower : lower + 1.0f;
    }
    static int FloorToInt(float f) { return ToIntSaturated(std::floor(f)); }
    static int CeilToInt(float f) { return ToIntSaturated(std::ceil(f)); }
    static int RoundToInt(float f) { return ToIntSaturated(Round(f)); }

    static constexpr bool IsPowerOfTwo(int value) {
        // A power of two has a single bit set, which value - 1 clears: 8 & 7 is 0, but 12 & 11 is
        // 8. The test for value > 0 comes first, so value - 1 cannot overflow.
        return value > 0 && (value & (value - 1)) == 0;
    }
    // Smallest power of two >= value (1 for values <= 1); saturates at 2^30.
    static constexpr int NextPowerOfTwo(int value) {
        int p = 1;
        // The second condition stops the loop before a shift could overflow int.
        while (p < value && p < (1 << 30)) {
            p <<= 1;
        }
        return p;
    }

    // Equal within a relative tolerance, with a tiny absolute floor near zero.
    static bool Approximately(float a, float b) {
        // The comparison is strict, so without the floor two zeros would test 0 < 0 and count as
        // different. At 1000 the tolerance is about 0.001.
        return Abs(b - a) < Max(1e-6f * Max(Abs(a), Abs(b)), Epsilon * 8.0f);
    }

    // Lands exactly on the target once it is within maxDelta, so repeated calls do not oscillate.
    // A negative maxDelta moves away from the target.
    static constexpr float MoveTowards(float current, float target, float maxDelta) {
        if (Abs(target - current) <= maxDelta) {
            return target;
        }
        return current + Sign(target - current) * maxDelta;
    }

    // Wraps t into [0, length); a non-positive length gives 0.
    static float Repeat(float t, float length) {
        // Written as a negation so that a NaN length is caught as well.
        if (!(length > 0.0f)) {
            return 0.0f;
        }
        // floor makes negative values wrap upwards: -90 with length 360 gives floor(-0.25) = -1
        // and so 270. The clamp catches rounding that strays past either end.
        return Clamp(t - std::floor(t / length) * length, 0.0f, length);
    }
    // Folds a double-length cycle back on itself: with length 2, t = 3 gives 2 - |3 - 2| = 1, on
    // the way down.
    static float PingPong(float t, float length) {
        t = Repeat(t, length * 2.0f);
        return length - Abs(t - length);
    }

    // Shortest signed difference from current to target, in (-180, 180].
    static float DeltaAngle(float current, float target) {
        // From 350 to 10 the difference -340 wraps to 20; from 10 to 350 it wraps to 340 and
        // becomes -20.
        float delta = Repeat(target - current, 360.0f);
        if (delta > 180.0f) {
            delta -= 360.0f;
        }
        return delta;
    }
    // The result is not wrapped: halfway from 350 to 10 is 360.
    static float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }
    static float MoveTowardsAngle(float current, float target, float maxDelta) {
        float delta = DeltaAngle(current, target);
        // Within reach, the target is returned as the caller wrote it, not as its equivalent near
        // current.
        if (-maxDelta < delta && delta < maxDelta) {
            return target;
        }
        // current + delta is the target's nearest equivalent, so the step takes the short way: 350
        // towards 10 by 5 gives 355.
        return MoveTowards(current, current + delta, maxDelta);
    }

    static constexpr float SmoothStep(float from, float to, float t) {
        t = Clamp01(t);
        // The cubic 3t² - 2t³ has zero slope at both ends; t = 0.25 becomes 0.15625.
        t = -2.0f * t * t * t + 3.0f * t * t;
        return to * t + from * (1.0f - t);
    }

    // Critically damped spring towards target; never overshoots it. A zero or negative deltaTime
    // (paused frame) leaves both value and velocity as they are.
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
        if (!(deltaTime > 0.0f)) {
            return current;
        }
        // The floor keeps omega finite, and keeps an infinite maxSpeed from being multiplied by
        // zero.
        smoothTime = Max(0.0001f, smoothTime);
        float omega = 2.0f / smoothTime;
        float x = omega * deltaTime;
        // A rational approximation of exp(-x) that stays below 1 for positive x, so long frames do
        // not make the spring blow up.
        float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
        float change = current - target;
        float originalTarget = target;
        float maxChange = maxSpeed * smoothTime;
        // Limiting the distance limits the speed. The working target moves with it, so the real
        // one is kept in originalTarget for the overshoot test.
        change = Clamp(change, -maxChange, maxChange);
        target = current - change;
        // Needs the old velocity, so it must be computed before the next line overwrites it.
        float temp = (velocity + omega * change) * deltaTime;
        velocity = (velocity - omega * temp) * decay;
        float output = target + (change + temp) * decay;
        // True when the output has passed or reached the target: moving up both sides are true,
        // moving down both are false. Snap to the target and stop.
        if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
            output = originalTarget;
            velocity = 0.0f;
        }
        return output;
    }
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime,
                            float deltaTime) {
        return SmoothDamp(current, target, velocity, smoothTime, Infinity, deltaTime);
    }
    static float SmoothDampAngle(float current, float target, float& velocity, float smoothTime,
                                 float maxSpeed, float deltaTime) {
        // Replace the target by its equivalent within half a turn of current, so the spring turns
        // the short way. The result may therefore leave 0..360.
        target = current + DeltaAngle(current, target);
        return SmoothDamp(current, target, velocity, smoothTime, maxSpeed, deltaTime);
    }

    // Improved Perlin gradient noise, deterministic, nominally in [0, 1] (0.5 on integer points).
    static float PerlinNoise(float x, float y);

private:
    // Float to int without undefined behaviour: NaN gives 0, out-of-range values saturate.
    static int ToIntSaturated(float f) {
        if (std::isnan(f)) {
            return 0;
        }
        // 2^31 is exact as a float, whereas the largest int is not, hence >= here. -2^31 is exact
        // and fits an int, so the lower test is strict.
        if (f >= 2147483648.0f) {
            return std::numeric_limits<int>::max();
        }
        if (f < -2147483648.0f) {
            return std::numeric_limits<int>::min();
        }
        return static_cast<int>(f);
    }
};

}  // namespace engine
