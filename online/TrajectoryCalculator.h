#pragma once

#include <array>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class Rigidbody;
class SceneObject;
}  // namespace engine

namespace Tarsel {

class BallSpin;
class BallState;
class Club;
class HitError;

// Finds a computer opponent's shot by physics: sample balls launched from the game ball's spot
// with varied speeds and directions fly, bounce and roll under the game's own arcade rules in a
// physics world stepped by hand at double speed, and the sample resting nearest the target wins.
// One per scene, shared by every opponent; one plan at a time.
class TrajectoryCalculator : public engine::Component {
public:
    struct BallSample {
        engine::Ref<engine::SceneObject> ball;
        engine::Ref<engine::Rigidbody> rb;
        engine::Ref<BallSpin> ballSpin;
        engine::Ref<BallState> ballState;
        engine::Vector3 hitVelocity;
        float percentForce = 0.0f;
        float hitBSpin = 0.0f;
        float hitError = 0.0f;
        bool finished = false;
    };
    struct SampleResult {
        engine::Vector3 hitVelocity;
        float percentForce = 0.0f;
        float hitBSpin = 0.0f;
        float hitError = 0.0f;
        bool atGreen = false;
        bool atBunker = false;
        bool isOut = false;
        bool atHole = false;
        engine::Vector3 stopPosition;
        bool final = true;
    };
    using OnFinished = std::function<void(const SampleResult&)>;

    // A plan whose samples have not all stopped after this many fixed steps (40 s of flight) ends
    // there: a sample caught somewhere must not leave the world at double speed for ever. A sample
    // at rest counts where it lies; one still moving counts as lost.
    static constexpr int kMaxPlanSteps = 72 * 20;

    bool debugSamples = false;
    engine::Ref<engine::SceneObject> sampleBallTemplate;
    // By score-type id: target shots, course play, driving range, putting green, mini golf,
    // any other.
    std::array<int, 6> numSamplesByGameType{25, 25, 25, 25, 25, 25};
    float maxAngleVariation = 10.0f;
    float maxSpeedVariation = 0.3f;
    float minSpeed = 0.01f;
    float fullRandomSpeedFactor = 0.2f;
    engine::Ref<HitError> hitError;
    int numSamples = 25;
    engine::Vector3 targetPosition;
    std::vector<BallSample> samples;
    int numFinishedBalls = 0;
    OnFinished onFinishedEvent;

    void Initialize();
    void CalculateToHole(Club& club, OnFinished onFinished);
    void Calculate(Club& club, OnFinished onFinished);
    void CalculateFullRandom(Club& club, OnFinished onFinished);
    void CancelCalculation();
    void PrepareSamples() {}
    // A plan is running: its samples fly and the world is stepped by hand.
    bool IsCalculating() const { return running_; }
    // Fixed steps the last or running plan took.
    int planSteps() const { return planSteps_; }

    void FixedUpdate() override;
    void OnDestroy() override;

private:
    void InitCalc(OnFinished onFinished);
    void ShotSample(int i, Club& club, float sp, const engine::Vector3& dir);
    void OnSampleFinished(BallState& ball);
    void Finish();
    const BallSample* ChooseBestSample(bool allowOutOfGreen, bool allowOut, bool allowBunker) const;
    BallState* GameBall() const;

    bool running_ = false;
    int planSteps_ = 0;
};

}  // namespace Tarsel
