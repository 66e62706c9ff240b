/*
 * Predicts where the ball comes down by integrating copies of its position, velocity and spin,
 * leaving the real body untouched. ApproximatePositionToFall picks a flight model, whose step
 * function Approximate runs in chunks until the newest state has no ground below. SearchForTerrain
 * then bisects that last chunk for the crossing. Both models add the step's velocity changes first
 * and move the position with the result.
 */
#include "shot/BallUtils.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"
#include "shot/BallRay.h"
#include "shot/BallSpin.h"
#include "shot/BallSpinV2.h"

namespace Tarsel {

using engine::Vector3;

// Fills only the references that are still empty, so it can be called before every prediction and
// does not depend on Start having run.
bool BallUtils::Bind() {
    if (!_ballSpin) {
        _ballSpin = GetComponent<BallSpin>();
    }
    if (!_ballSpinV2) {
        _ballSpinV2 = GetComponent<BallSpinV2>();
    }
    if (!_rigidbody) {
        _rigidbody = GetComponent<engine::Rigidbody>();
    }
    return _ballSpin && _ballSpinV2 && _rigidbody;
}

void BallUtils::Start() {
    if (Bind()) {
        return;
    }
    throw std::invalid_argument(!_ballSpin ? "BallSpin" : "RigidBody");
}

bool BallUtils::HasGroundBelow(const Vector3& position) const {
    engine::RaycastHit hit;
    return BallRay::Cast(gameObject(), position, _raycastMaxDistance, _layerMask, hit);
}

Vector3 BallUtils::ApproximatePositionToFall() {
    switch (calculationType) {
        case CALCULATION_TYPE::STEP:
            return StepApproximation();
        case CALCULATION_TYPE::STEP_GENERIC:
            return StepApproximationGeneric();
        case CALCULATION_TYPE::CONTINOUS:
            break;
    }
    return Vector3::zero();
}

template <class Step>
Vector3 BallUtils::Approximate(Step step) {
    // Steps have the length of a physics step: with 0.02 s and a one second chunk, n is 50.
    const float dt = engine::Time::fixedDeltaTime();
    // Two steps at least, so that the bisection has an interval.
    const int n = std::max(2, static_cast<int>(std::lround(_secondIncrement / dt)));
    std::vector<ApproximateStruct> chunk(static_cast<std::size_t>(n));
    Vector3 p = _rigidbody->position();
    Vector3 v = _rigidbody->velocity();
    float t = 0.0f;
    // Each pass overwrites the chunk, so only the newest one survives. The loop goes on only while
    // the last state has ground below, so when it ends on a miss the crossing lies inside the
    // chunk, or just before its first state. Positions, velocity and time carry over between
    // passes.
    do {
        for (ApproximateStruct& state : chunk) {
            step(p, v, dt);
            t += dt;
            state = ApproximateStruct{p, v, t};
        }
    } while (t < kMaxPredictionSeconds && HasGroundBelow(p));
    if (_drawLineRenderer) {
        DrawDebugLine(chunk);
    }
    return SearchForTerrain(chunk).position;
}

Vector3 BallUtils::StepApproximationGeneric() {
    if (!Bind()) {
        engine::Log::Error("BallUtils: the ball has no spin or body to predict its landing");
        return Vector3::zero();
    }
    const Vector3 gravity = engine::Physics::gravity();
    float r = _ballSpinV2->spinRate;
    BallSpinV2& flight = *_ballSpinV2.get();
    // The spin rate is captured by reference and lives outside the lambda, so its decay carries on
    // from step to step and chunk to chunk.
    return Approximate([&](Vector3& p, Vector3& v, float dt) {
        const BallSpinV2::Iteration next = flight.GetFlightIteration(v, r, dt);
        v = next.velocity;
        r = next.spinRate;
        v = v + gravity * dt;
        p = p + v * dt;
    });
}

Vector3 BallUtils::StepApproximation() {
    if (!Bind()) {
        engine::Log::Error("BallUtils: the ball has no spin or body to predict its landing");
        return Vector3::zero();
    }
    const Vector3 gravity = engine::Physics::gravity();
    const BallSpin& arcade = *_ballSpin.get();
    const float m = _rigidbody->mass();
    float s = arcade.spin;
    float e = arcade.error;
    // Drag 0.5 at 0.02 s keeps 0.99 of the speed per step. The floor at 0 lets a huge drag stop
    // the ball but not reverse it.
    const float f = std::max(0.0f, 1.0f - _rigidbody->drag() * engine::Time::fixedDeltaTime());
    return Approximate([&](Vector3& p, Vector3& v, float dt) {
        v = v + gravity * dt;
        if (_applyDrag) {
            v = v * f;
        }
        if (_applySpin) {
            const float w = v.magnitude();
            // A ball at rest has no direction, and the division by w would fail.
            if (w > 0.0f) {
                const Vector3 u = v / w;
                // For flight along +z this is -x, and the lift below comes out as +y. In a steep
                // flight the side vector shortens, and both effects weaken with it.
                const Vector3 side = Vector3::Cross(u, Vector3::up());
                if (arcade.enableLift) {
                    const Vector3 lift = Vector3::Cross(side, u);
                    v = v + lift * (s * w * arcade.liftFactor / m * dt);
                }
                v = v + side * (e * w * 0.5f / m * dt);
            }
            // Spin is held only when ground spin is on, lift is off and the ball is faster than
            // maxGroundVelocity; in any other case it decays.
            if (!(arcade.enableOnGroundSpin && w > arcade.maxGroundVelocity &&
                  !arcade.enableLift)) {
                s *= arcade.spinDecay;
            }
            if (s < arcade.minSpin) {
                // Low spin is halved on each step and cut to zero below a tenth of minSpin. With
                // minSpin 1 and spinDecay left aside, 0.8 runs 0.4, 0.2, 0.1 and then 0.
                s *= 0.5f;
                if (s < arcade.minSpin / 10.0f) {
                    s = 0.0f;
                }
            }
            const float decayed = e * arcade.spinDecay;
            // The error spin is signed, so its size is what counts against minSpin.
            e = std::fabs(decayed) < arcade.minSpin ? 0.0f : decayed;
        }
        p = p + v * dt;
    });
}

// Bisection works because ground is found below the states before the crossing and not below those
// after it. A chunk of 50 states needs at most six casts in the loop instead of up to 50.
BallUtils::ApproximateStruct BallUtils::SearchForTerrain(
    const std::vector<ApproximateStruct>& steps) const {
    if (steps.empty()) {
        return ApproximateStruct{};
    }
    std::size_t lo = 0;
    std::size_t hi = steps.size() - 1;
    while (hi - lo > 1) {
        const std::size_t mid = (lo + hi) / 2;
        if (HasGroundBelow(steps[mid].position)) {
            lo = mid;
        } else {
            hi = mid;
        }
    }
    // If the last state still has ground, as when the time limit ended the flight, it is the
    // answer. If even the first has none, that first state is returned.
    return HasGroundBelow(steps[hi].position) ? steps[hi] : steps[lo];
}

void BallUtils::DrawDebugLine(const std::vector<ApproximateStruct>& steps) const {
    engine::LineRenderer* line = _lineRenderer.get();
    if (line == nullptr || steps.empty()) {
        return;
    }
    const int n = static_cast<int>(steps.size());
    if (n > _maxLinePoints && _maxLinePoints > 0) {
        line->SetPositionCount(_maxLinePoints + 1);
        for (int i = 0; i <= _maxLinePoints; ++i) {
            // Spreads the points over the chunk: 50 states and 10 points give indices 0, 5 and so
            // on to 45, and the eleventh, 50, is held to 49.
            const int index =
                std::min(n - 1, static_cast<int>(std::floor(static_cast<float>(n) /
                                                            static_cast<float>(_maxLinePoints) *
                                                            static_cast<float>(i))));
            line->SetPosition(i, steps[static_cast<std::size_t>(index)].position);
        }
        return;
    }
    line->SetPositionCount(n);
    for (int i = 0; i < n; ++i) {
        line->SetPosition(i, steps[static_cast<std::size_t>(i)].position);
    }
}

}  // namespace Tarsel
