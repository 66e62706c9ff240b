#pragma once

#include <cstdint>

namespace engine {

// The clock of one world. Times are kept in whole nanoseconds so that frame-exact rules (a call
// 1 s later, a routine waiting 0.5 s) do not drift with float sums.
struct TimeState {
    static constexpr std::int64_t kNanosPerSecond = 1'000'000'000;

    std::int64_t time = 0;          // scaled time at the start of the current frame
    std::int64_t unscaledTime = 0;  // unscaled time at the start of the current frame
    std::int64_t fixedTime = 0;     // scaled time of the current (or last) fixed step
    std::int64_t realtime = 0;      // unscaled time including the current frame's delta
    std::int64_t deltaTime = 0;
    std::int64_t unscaledDeltaTime = 0;
    std::int64_t fixedDeltaTime = 20'000'000;
    std::int64_t maximumDeltaTime = 333'333'333;  // a longer frame counts as this long, then scales
    std::int64_t fixedAccumulator = 0;
    float timeScale = 1.0f;
    std::int64_t frameCount = 0;
    std::int64_t fixedStepCount = 0;
    bool inFixedStep = false;

    // Scaled time as code sees it now: the fixed step's time inside a fixed step.
    std::int64_t Now() const { return inFixedStep ? fixedTime : time; }
};

// Static accessors for the current world's clock.
class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static float maximumDeltaTime();
    static void SetMaximumDeltaTime(float seconds);
    static float timeScale();
    static void SetTimeScale(float scale);
    static float time();
    static double timeAsDouble();
    static float unscaledTime();
    static float fixedTime();
    static float realtimeSinceStartup();
    static std::int64_t frameCount();
    static bool inFixedTimeStep();

    // A float duration counts as the decimal it was written as (0.1f is 100 ms exactly), so
    // delays given in float seconds land on the frames their decimal values say.
    static std::int64_t ToNanos(float seconds);
    static std::int64_t ToNanos(double seconds);
    static double ToSeconds(std::int64_t nanos) {
        return static_cast<double>(nanos) / TimeState::kNanosPerSecond;
    }
};

}  // namespace engine
