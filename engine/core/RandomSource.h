#pragma once

#include <cstddef>
#include <deque>

namespace engine {

// Where game code gets its random numbers, so that tests can choose them.
class RandomSource {
public:
    virtual ~RandomSource() = default;

    // min..maxExclusive-1; min when maxExclusive <= min.
    virtual int Range(int min, int maxExclusive) = 0;
    // min..maxInclusive.
    virtual float Range(float min, float maxInclusive) = 0;
    // 0..1, both ends included.
    virtual float Value() = 0;
};

// A test double that hands out queued values in order, verbatim (they are not fitted into the
// requested range). Range(int, int) takes from the integer queue; Range(float, float) and Value()
// share the float queue. With its queue empty a call returns its lower bound (0 for Value()) and
// counts as unscripted, so that a test can check that it scripted every draw.
class ScriptedRandom : public RandomSource {
public:
    ScriptedRandom& QueueInt(int value);
    ScriptedRandom& QueueFloat(float value);

    int Range(int min, int maxExclusive) override;
    float Range(float min, float maxInclusive) override;
    float Value() override;

    std::size_t pendingInts() const { return ints_.size(); }
    std::size_t pendingFloats() const { return floats_.size(); }
    int unscriptedCalls() const { return unscriptedCalls_; }

private:
    std::deque<int> ints_;
    std::deque<float> floats_;
    int unscriptedCalls_ = 0;
};

}  // namespace engine
