/*
 * Queues scripted numbers and hands them out first in, first out; the queueing calls return the
 * object so that they can be chained.
 */
#include "engine/core/RandomSource.h"

namespace engine {

ScriptedRandom& ScriptedRandom::QueueInt(int value) {
    ints_.push_back(value);
    return *this;
}

ScriptedRandom& ScriptedRandom::QueueFloat(float value) {
    floats_.push_back(value);
    return *this;
}

int ScriptedRandom::Range(int min, int) {
    if (ints_.empty()) {
        ++unscriptedCalls_;
        return min;
    }
    int value = ints_.front();
    ints_.pop_front();
    return value;
}

float ScriptedRandom::Range(float min, float) {
    if (floats_.empty()) {
        ++unscriptedCalls_;
        return min;
    }
    float value = floats_.front();
    floats_.pop_front();
    return value;
}

float ScriptedRandom::Value() {
    // Delegates, so an empty queue is counted once, by Range, and yields 0.
    return Range(0.0f, 1.0f);
}

}  // namespace engine
