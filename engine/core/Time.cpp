/*
 * Gives code a float-seconds view of the current world's clock, which itself counts whole
 * nanoseconds. Getters convert on the way out; setters convert through ToNanos and clamp before
 * storing. Every accessor looks up the current world afresh, so results follow whichever world is
 * current at the call.
 */
#include "engine/core/Time.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "engine/core/World.h"

namespace engine {

namespace {
TimeState& State() {
    return World::Current().time();
}
float Seconds(std::int64_t nanos) {
    return static_cast<float>(Time::ToSeconds(nanos));
}
}  // namespace

std::int64_t Time::ToNanos(double seconds) {
    if (!std::isfinite(seconds)) {
        // Half the maximum leaves room to add the current time without overflow. Negative infinity
        // and NaN both give 0.
        return seconds > 0 ? std::numeric_limits<std::int64_t>::max() / 2 : 0;
    }
    return static_cast<std::int64_t>(std::llround(seconds * TimeState::kNanosPerSecond));
}

// Widening 0.1f directly gives 0.10000000149, or 100'000'001 ns, which could miss a frame by one
// nanosecond. The shortest decimal text is "0.1", which gives 100'000'000.
std::int64_t Time::ToNanos(float seconds) {
    // Each frame asks with the same few deltas; the decimal round trip below is not free.
    thread_local float lastSeconds = 0.0f;
    // Kept per thread, so no lock is needed; the initial pair, 0 s and 0 ns, is already a correct
    // answer.
    thread_local std::int64_t lastNanos = 0;
    if (seconds == lastSeconds) {
        return lastNanos;
    }
    char text[32];
    auto [end, ec] = std::to_chars(text, text + sizeof text, seconds);
    double decimal = seconds;
    if (ec == std::errc()) {
        std::from_chars(text, end, decimal);
    }
    lastSeconds = seconds;
    lastNanos = ToNanos(decimal);
    return lastNanos;
}

float Time::deltaTime() {
    const TimeState& t = State();
    return Seconds(t.inFixedStep ? t.fixedDeltaTime : t.deltaTime);
}
float Time::unscaledDeltaTime() {
    return Seconds(State().unscaledDeltaTime);
}
float Time::fixedDeltaTime() {
    return Seconds(State().fixedDeltaTime);
}
void Time::SetFixedDeltaTime(float seconds) {
    // The floor of 0.1 ms keeps the step positive for zero, negative or NaN input.
    State().fixedDeltaTime = std::max<std::int64_t>(ToNanos(seconds), 100'000);
}
float Time::maximumDeltaTime() {
    return Seconds(State().maximumDeltaTime);
}
void Time::SetMaximumDeltaTime(float seconds) {
    State().maximumDeltaTime = std::max<std::int64_t>(ToNanos(seconds), 1'000'000);
}
float Time::timeScale() {
    return State().timeScale;
}
void Time::SetTimeScale(float scale) {
    // Negative scales become 0, so time can stop but not run backwards; infinity and NaN fall back
    // to 1.
    State().timeScale = std::isfinite(scale) ? std::max(0.0f, scale) : 1.0f;
}
float Time::time() {
    return Seconds(State().Now());
}
// Keeps precision in long sessions: near 10'000 s, neighbouring floats are about 1 ms apart.
double Time::timeAsDouble() {
    return ToSeconds(State().Now());
}
float Time::unscaledTime() {
    return Seconds(State().unscaledTime);
}
float Time::fixedTime() {
    return Seconds(State().fixedTime);
}
float Time::realtimeSinceStartup() {
    return Seconds(State().realtime);
}
std::int64_t Time::frameCount() {
    return State().frameCount;
}
bool Time::inFixedTimeStep() {
    return State().inFixedStep;
}

}  // namespace engine
