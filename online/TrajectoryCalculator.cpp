/*
 * Plans a shot by launching a set of sample balls with varied speed and direction, then reporting
 * the launch values of the one that came to rest best. Initialize must have built the samples
 * first. Calculate and CalculateFullRandom both go through InitCalc, which takes physics stepping
 * away from the engine, and ShotSample, which launches each ball. FixedUpdate then steps the world
 * until OnSampleFinished has counted every stop or the step limit is reached. Finish returns the
 * stepping to the engine, picks a sample and calls the listener.
 */
#include "online/TrajectoryCalculator.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "account/ClubsInfo.h"
#include "course/Hole.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "online/ShotPlan.h"
#include "round/GameInfo.h"
#include "round/GolfManager.h"
#include "shot/BallSpin.h"
#include "shot/BallState.h"
#include "shot/BallStopper.h"
#include "shot/Club.h"
#include "shot/Swing.h"

namespace Tarsel {

using engine::Vector3;

namespace {

// Metres per second under which a sample that never reported its stop is taken as at rest.
constexpr float kRestSpeed = 0.05f;

float Uniform(float min, float max) {
    return engine::World::Current().random().Range(min, max);
}

}  // namespace

BallState* TrajectoryCalculator::GameBall() const {
    GolfManager* gm = GolfManager::instance();
    return gm != nullptr && gm->ball ? gm->ball.get() : nullptr;
}

// Rebuilds the samples from nothing, so it also discards the pointers and states of an earlier
// set.
void TrajectoryCalculator::Initialize() {
    numFinishedBalls = 0;
    GolfManager* gm = GolfManager::instance();
    const int typeId = gm != nullptr ? gm->GetScoreTypeId() : 5;
    // The score type is clamped to the table's range: a type of 7 uses entry 5, the same entry as
    // when there is no golf manager.
    numSamples = numSamplesByGameType[static_cast<std::size_t>(std::clamp(typeId, 0, 5))];
    for (BallSample& sample : samples) {
        if (sample.ball) {
            engine::Destroy(*sample.ball);
        }
    }
    samples.clear();
    const GameInfo* info = gm != nullptr ? gm->GetGameInfo() : nullptr;
    if (info != nullptr && info->spectatorMode) {
        const bool putt = gm->clubType == ClubType::Putt || gm->clubType == ClubType::ClassicPutt;
        maxAngleVariation = putt ? 30.0f : 80.0f;
        maxSpeedVariation = putt ? 5.0f : 10.0f;
    }
    // Without a template the sample list stays empty; a later calculation then ends at once with a
    // result marked as out.
    if (!sampleBallTemplate) {
        engine::Log::Warning("The shot planner has no sample ball");
        return;
    }
    for (int i = 0; i < numSamples; ++i) {
        engine::SceneObject& object = engine::Instantiate(*sampleBallTemplate, transform());
        object.SetName("Sample" + std::to_string(i));
        for (engine::Renderer* renderer : object.GetComponentsInChildren<engine::Renderer>(true)) {
            renderer->SetEnabled(debugSamples);
        }
        // Samples stay inactive between plans; InitCalc wakes them after giving them the game
        // ball's state.
        object.SetActive(false);
        BallSample sample;
        sample.ball = &object;
        sample.rb = object.GetComponent<engine::Rigidbody>();
        sample.ballSpin = object.GetComponent<BallSpin>();
        sample.ballState = object.GetComponent<BallState>();
        if (sample.ballState) {
            sample.ballState->isSample = true;
            engine::Ref<TrajectoryCalculator> self = this;
            // This callback is how a plan learns that a sample has stopped. It checks the
            // reference first, because the ball may report after the calculator is gone.
            sample.ballState->onStopBall = [self](BallState& ball) {
                if (self) {
                    self->OnSampleFinished(ball);
                }
            };
        }
        samples.push_back(std::move(sample));
    }
}

// Chooses among three routes. Inside an exception zone the samples go in all directions and are
// judged against the zone's point; otherwise a hole with a shot plan lets that plan set the
// targets and call back into Calculate. Without a plan the hole or target point is aimed at
// directly.
void TrajectoryCalculator::CalculateToHole(Club& club, OnFinished onFinished) {
    // Called only when set.
    OnFinished wrapped = [onFinished = std::move(onFinished)](const SampleResult& result) {
        if (onFinished) {
            onFinished(result);
        }
    };
    GolfManager* gm = GolfManager::instance();
    engine::SceneObject* target = gm != nullptr ? gm->GetHoleOrTargetPoint() : nullptr;
    const Hole* hole = target != nullptr ? target->GetComponent<Hole>() : nullptr;
    if (hole != nullptr && hole->shotPlan) {
        // Starts from the current target, so a zone that supplies no point of its own leaves the
        // target as it was.
        Vector3 zonePoint = targetPosition;
        if (hole->shotPlan->GetPointForExceptionZone(zonePoint)) {
            targetPosition = zonePoint;
            CalculateFullRandom(club, std::move(wrapped));
        } else {
            hole->shotPlan->CalculateShot(club, std::move(wrapped));
        }
        return;
    }
    if (target != nullptr) {
        targetPosition = target->transform().position();
    }
    Calculate(club, std::move(wrapped));
}

// Resets the counters and stores the listener before any ball is launched. Any plan still running
// is replaced, and its listener is not called.
void TrajectoryCalculator::InitCalc(OnFinished onFinished) {
    numFinishedBalls = 0;
    planSteps_ = 0;
    onFinishedEvent = std::move(onFinished);
    // This setting applies to the whole physics world, not just the samples. While it is off, the
    // world moves only through FixedUpdate here, so each way of ending a plan has to turn it on
    // again.
    engine::Physics::SetAutoSimulation(false);
    running_ = true;
    BallState* gameBall = GameBall();
    for (BallSample& sample : samples) {
        sample.finished = false;
        if (!sample.ballState) {
            continue;
        }
        if (gameBall != nullptr) {
            sample.ballState->CopyState(*gameBall);
        }
        sample.ball->SetActive(true);
    }
    if (hitError) {
        hitError->error = 0.0f;
    }
}

// Aims at targetPosition, which the caller must set beforehand, and scatters the samples around
// that line in speed and angle.
void TrajectoryCalculator::Calculate(Club& club, OnFinished onFinished) {
    InitCalc(std::move(onFinished));
    BallState* gameBall = GameBall();
    const Vector3 b = gameBall != nullptr ? gameBall->transform().position() : Vector3::zero();
    const Vector3 d = targetPosition - b;
    // Speed grows in proportion to distance: with a club maximum of 60 and an average distance of
    // 200, a target 100 away gives a base of 30. The minimum speed holds for very near targets.
    const float base = std::max(
        minSpeed, d.magnitude() * club.maxSpeed / ClubsInfo::GetAverageDistance(club.clubId, 0));
    // The variation is a fraction of the base: 0.1 on a base of 30 gives 27 to 33. A variation of
    // 5, as set for a spectated putt, gives -120 to 180, so the clamp below decides the real
    // limits.
    const float spread = base * maxSpeedVariation;
    for (int i = 0; i < static_cast<int>(samples.size()); ++i) {
        // A sample launched at no speed, or backwards, would never come to a stop of its own.
        const float speed = std::clamp(base + Uniform(-spread, spread), minSpeed, club.maxSpeed);
        const float yaw = Uniform(-maxAngleVariation, maxAngleVariation);
        const Vector3 direction =
            (engine::Quaternion::AngleAxis(yaw, Vector3::up()) * d).normalized();
        ShotSample(i, club, speed, direction);
    }
    // With no ball to report a stop, nothing else would end the plan. The listener is therefore
    // called before this method returns.
    if (samples.empty()) {
        Finish();
    }
}

// Ignores the target when launching and turns the forward axis to a random heading; targetPosition
// matters only afterwards, when Finish compares where the samples stopped.
void TrajectoryCalculator::CalculateFullRandom(Club& club, OnFinished onFinished) {
    InitCalc(std::move(onFinished));
    for (int i = 0; i < static_cast<int>(samples.size()); ++i) {
        const float speed = Uniform(minSpeed, club.maxSpeed * fullRandomSpeedFactor);
        const int yaw = engine::World::Current().random().Range(-180, 180);
        const Vector3 direction =
            engine::Quaternion::AngleAxis(static_cast<float>(yaw), Vector3::up()) *
            Vector3::forward();
        ShotSample(i, club, speed, direction);
    }
    if (samples.empty()) {
        Finish();
    }
}

// Launches one sample and records the values that Finish later reports. A sample lacking its state
// or body is not launched; if it never reports a stop, the plan ends at the step limit.
void TrajectoryCalculator::ShotSample(int i, Club& club, float sp, const Vector3& dir) {
    BallSample& sample = samples[static_cast<std::size_t>(i)];
    if (!sample.ballState || !sample.rb) {
        return;
    }
    // The same balls serve plan after plan, so the stopper is released before the new velocity is
    // set.
    if (auto* stopper = sample.ball->GetComponent<BallStopper>()) {
        stopper->Unfreeze();
    }
    if (sample.ballSpin) {
        sample.ballSpin->enableLift = club.enableLift;
    }
    const Vector3 v = club.GetDirWithLoftV0(dir, -1.0f) * club.GetForceV0(SwingEval::Normal, sp);
    sample.rb->SetVelocity(v);
    sample.hitVelocity = v;
    // Saved before the ball is moved, so the recorded hit position is the starting spot. The move
    // then puts the ball one fixed step along its path: at a speed of 50 and a step of 0.02 that
    // is 1.0.
    sample.ballState->SaveHitPosition();
    sample.ball->transform().SetPosition(sample.ball->transform().position() +
                                         v * engine::Time::fixedDeltaTime());
    // Share of the club's top speed: 30 out of 60 is stored as 0.5.
    sample.percentForce = sp / club.maxSpeed;
    sample.hitBSpin = club.GetBSpinV0(SwingEval::Normal, 2.0f * sp);
    if (sample.ballSpin) {
        sample.ballSpin->bSpin = sample.hitBSpin;
    }
    sample.hitError = 0.0f;
    sample.ballState->OnClubHit();
}

void TrajectoryCalculator::FixedUpdate() {
    // When the engine steps the world itself, stepping here as well would advance it twice.
    if (engine::Physics::autoSimulation()) {
        return;
    }
    // The world moves at double speed while the samples fly.
    engine::Physics::Simulate(engine::Time::fixedDeltaTime());
    engine::Physics::Simulate(engine::Time::fixedDeltaTime());
    // Checked after the steps, because a stop reported during them may already have ended the
    // plan.
    if (!running_) {
        if (numFinishedBalls >= numSamples) {
            engine::Physics::SetAutoSimulation(true);
        }
        return;
    }
    // Counts fixed updates, each of which holds two physics steps. At the limit the remaining
    // samples are closed by force: those still faster than the rest speed are marked out of the
    // scene, while slower ones compete from where they are.
    if (++planSteps_ >= kMaxPlanSteps) {
        engine::Log::Warning("The shot planner's samples did not all stop; planning with " +
                             std::to_string(numFinishedBalls) + " of " +
                             std::to_string(samples.size()));
        for (BallSample& sample : samples) {
            if (!sample.finished) {
                sample.finished = true;
                if (sample.ballState && sample.rb &&
                    sample.rb->velocity().magnitude() > kRestSpeed) {
                    // Never a choice while a stopped sample remains.
                    sample.ballState->data.outOfScene = true;
                }
                ++numFinishedBalls;
            }
        }
        Finish();
    }
}

// Reports that arrive when no plan is running are dropped, and the finished flag keeps a ball that
// reports twice from being counted twice. The last stop ends the plan from within this call.
void TrajectoryCalculator::OnSampleFinished(BallState& ball) {
    if (!running_) {
        return;
    }
    for (BallSample& sample : samples) {
        if (sample.ballState.get() == &ball && !sample.finished) {
            sample.finished = true;
            ball.gameObject().SetActive(false);
            ++numFinishedBalls;
        }
    }
    if (numFinishedBalls >= static_cast<int>(samples.size())) {
        Finish();
    }
}

void TrajectoryCalculator::Finish() {
    // Cleared first, so that a stop reported while the balls are being switched off cannot enter
    // Finish again.
    running_ = false;
    for (BallSample& sample : samples) {
        if (sample.ball) {
            sample.ball->SetActive(false);
        }
    }
    if (numFinishedBalls >= numSamples || samples.empty()) {
        engine::Physics::SetAutoSimulation(true);
    }
    const BallSample* best = nullptr;
    // The flags are off the green, out and bunker. The first pass wants a dry stop on the green,
    // the next allows other ground, then bunkers, and only the last accepts a ball that is out.
    for (const auto& pass :
         {std::array<bool, 3>{false, false, false}, std::array<bool, 3>{true, false, false},
          std::array<bool, 3>{true, false, true}, std::array<bool, 3>{true, true, true}}) {
        best = ChooseBestSample(pass[0], pass[1], pass[2]);
        if (best != nullptr) {
            break;
        }
    }
    if (!onFinishedEvent) {
        return;
    }
    SampleResult result;
    if (best != nullptr) {
        result.hitVelocity = best->hitVelocity;
        result.percentForce = best->percentForce;
        result.hitBSpin = best->hitBSpin;
        result.hitError = best->hitError;
        // Needs no null check, since ChooseBestSample skips samples without a ball state.
        const BallState& ball = *best->ballState;
        result.atGreen = ball.IsAtGreen();
        result.atBunker = ball.IsAtBunker();
        result.isOut = ball.IsOut();
        result.atHole = ball.IsAtHole();
        result.stopPosition = ball.transform().position();
    } else {
        engine::Log::Warning("The shot planner has no sample to choose");
        // Marked as out so that a shot plan comparing several results takes this one only in its
        // last pass.
        result.isOut = true;
    }
    // Final as far as this calculator goes; ShotPlan clears the flag on its copy while it still
    // has points to test.
    result.final = true;
    // The callback may start the next plan.
    OnFinished callback = std::move(onFinishedEvent);
    // A moved-from function has no guaranteed content, so the member is emptied explicitly. This
    // must come before the call, because doing it afterwards would erase the listener of a plan
    // started inside the callback.
    onFinishedEvent = nullptr;
    callback(result);
}

// Returns the allowed sample resting nearest targetPosition, or null when the flags refuse all of
// them; on equal distances the earlier sample stays. The pointer leads into samples and is valid
// until Initialize rebuilds them.
const TrajectoryCalculator::BallSample* TrajectoryCalculator::ChooseBestSample(
    bool allowOutOfGreen, bool allowOut, bool allowBunker) const {
    const BallSample* best = nullptr;
    float bestDistance = 0.0f;
    for (const BallSample& sample : samples) {
        if (!sample.ballState) {
            continue;
        }
        const BallState& ball = *sample.ballState;
        // A sample in the cup is the shot: its rest lies below the cup's rim, so measured from
        // the target it can seem farther than one resting on the lip, and it is not on the green.
        if (ball.IsAtHole()) {
            return &sample;
        }
        if ((ball.IsAtBunker() && !allowBunker) || (ball.IsOut() && !allowOut) ||
            (!ball.IsAtGreen() && !allowOutOfGreen)) {
            continue;
        }
        const float distance = Vector3::Distance(ball.transform().position(), targetPosition);
        if (best == nullptr || distance < bestDistance) {
            best = &sample;
            bestDistance = distance;
        }
    }
    return best;
}

// Drops the listener without calling it, so the caller gets no result. A shot plan in the middle
// of its test points stops there too, since its next step hangs on that callback.
void TrajectoryCalculator::CancelCalculation() {
    for (BallSample& sample : samples) {
        if (sample.ballState) {
            sample.ballState->SetStateWait();
        }
    }
    running_ = false;
    onFinishedEvent = nullptr;
    engine::Physics::SetAutoSimulation(true);
}

// Without this, destroying the calculator during a plan would leave automatic physics off with
// nothing here left to step the world.
void TrajectoryCalculator::OnDestroy() {
    if (running_) {
        engine::Physics::SetAutoSimulation(true);
    }
}

}  // namespace Tarsel
