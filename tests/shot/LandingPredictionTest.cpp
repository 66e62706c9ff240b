#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"
#include "kits/CourseKit.h"
#include "shot/BallSpin.h"
#include "shot/BallSpinV2.h"
#include "shot/BallUtils.h"
#include "tests/support/WorldTest.h"

namespace {

using namespace Tarsel;
using engine::Vector3;
using Type = BallUtils::CALCULATION_TYPE;

constexpr float kDt = 0.02f;

// A ball over a square of flat ground, predicted without stepping the world.
class LandingPrediction : public testing_support::WorldTest {
protected:
    void SetUp() override {
        ball_ = &Create("Ball");
        ball_->SetLayer(golftest::CourseKit::kBallLayer);
        body_ = &ball_->AddComponent<engine::Rigidbody>();
        spin_ = &ball_->AddComponent<BallSpin>();
        ball_->AddComponent<BallSpinV2>();
        utils_ = &ball_->AddComponent<BallUtils>();
        utils_->_layerMask = 1 << golftest::CourseKit::kTerrainLayer;
        body_->SetMass(1.0f);
        body_->SetDrag(0.0f);
    }

    Vector3 Predict(Type type, const Vector3& from, const Vector3& velocity) {
        utils_->calculationType = type;
        body_->SetPosition(from);
        body_->SetVelocity(velocity);
        return utils_->ApproximatePositionToFall();
    }

    golftest::CourseKit kit_;
    engine::SceneObject* ball_ = nullptr;
    engine::Rigidbody* body_ = nullptr;
    BallSpin* spin_ = nullptr;
    BallUtils* utils_ = nullptr;
};

// Where a plain parabola from height h with velocity v meets the ground (y = 0).
float ParabolaRange(float h, const Vector3& v, float g) {
    const float t = (v.y + std::sqrt(v.y * v.y + 2.0f * g * h)) / g;
    return v.z * t;
}

TEST_F(LandingPrediction, WithoutSpinOrDragIsAPlainParabolaAndWithDragFallsShort) {
    kit_.Ground("terrain", Vector3(0, 0, 100), 400.0f);
    utils_->_applySpin = false;
    utils_->_applyDrag = false;
    const float g = -engine::Physics::gravity().y;
    const Vector3 v(0.0f, 12.0f, 25.0f);
    const Vector3 plain = Predict(Type::STEP, Vector3(0, 1, 0), v);
    // Within a step of the closed form, and above the ground by at most one step's drop.
    EXPECT_NEAR(plain.z, ParabolaRange(1.0f, v, g), v.z * kDt * 1.5f);
    EXPECT_NEAR(plain.x, 0.0f, 1e-4f);
    EXPECT_GE(plain.y, 0.0f);
    EXPECT_LT(plain.y, (v.y + g * 4.0f) * kDt);

    // The rigid body's drag: the damped speed, v_k+1 = (v_k + g dt) f, carries less far.
    utils_->_applyDrag = true;
    body_->SetDrag(0.5f);
    const Vector3 damped = Predict(Type::STEP, Vector3(0, 1, 0), v);
    EXPECT_LT(damped.z, plain.z - 5.0f);
    // The same recurrence walked step by step: the last point with ground below.
    const float f = 1.0f - 0.5f * kDt;
    Vector3 p(0, 1, 0);
    Vector3 w = v;
    Vector3 last = p;
    while (p.y >= 0.0f) {
        last = p;
        w = (w + Vector3(0, -g, 0) * kDt) * f;
        p = p + w * kDt;
    }
    EXPECT_NEAR(damped.z, last.z, 1e-3f);
    EXPECT_NEAR(damped.y, last.y, 1e-3f);
}

TEST_F(LandingPrediction, BackspinLiftsAnArcadeBallFartherAndSideErrorBendsIt) {
    kit_.Ground("terrain", Vector3(0, 0, 100), 400.0f);
    utils_->_applyDrag = false;
    const Vector3 v(0.0f, 10.0f, 30.0f);
    spin_->spin = 0.0f;
    spin_->error = 0.0f;
    const Vector3 none = Predict(Type::STEP, Vector3(0, 0.1f, 0), v);
    spin_->spin = 1.0f;
    const Vector3 lifted = Predict(Type::STEP, Vector3(0, 0.1f, 0), v);
    EXPECT_GT(lifted.z, none.z + 1.0f);
    spin_->spin = 0.0f;
    spin_->error = 1.0f;
    // The side force points left of the flight.
    const Vector3 bent = Predict(Type::STEP, Vector3(0, 0.1f, 0), v);
    EXPECT_LT(bent.x, -0.5f);
}

TEST_F(LandingPrediction, ABallHitStraightUpComesDownOnItsSpot) {
    kit_.Ground("terrain", Vector3(0, 0, 0), 50.0f);
    for (const Type type : {Type::STEP, Type::STEP_GENERIC}) {
        const Vector3 land = Predict(type, Vector3(2, 0.05f, 3), Vector3(0, 30, 0));
        EXPECT_NEAR(land.x, 2.0f, 1e-3f);
        EXPECT_NEAR(land.z, 3.0f, 1e-3f);
        EXPECT_GE(land.y, 0.0f);
        // One step's drop at the speed it comes back with.
        EXPECT_LT(land.y, 31.0f * kDt);
    }
}

TEST_F(LandingPrediction, AFlightOutOverNoGroundEndsAtTheLastPointWithGroundBelow) {
    // Ground from z = -10 to z = 30 only.
    kit_.Ground("terrain", Vector3(0, 0, 10), 40.0f);
    const Vector3 v(0.0f, 15.0f, 20.0f);
    for (const Type type : {Type::STEP, Type::STEP_GENERIC}) {
        const Vector3 land = Predict(type, Vector3(0, 0.05f, 0), v);
        EXPECT_LE(land.z, 30.0f) << static_cast<int>(type);
        EXPECT_GT(land.z, 30.0f - 25.0f * kDt) << static_cast<int>(type);
        EXPECT_GT(land.y, 5.0f) << "still high when the ground ends";
    }
}

TEST_F(LandingPrediction, ContinuousPredictsNothingAndAnEndlessFlightIsCut) {
    kit_.Ground("terrain", Vector3(0, 0, 0), 4000.0f);
    EXPECT_EQ(Predict(Type::CONTINOUS, Vector3(0, 1, 0), Vector3(0, 10, 10)), Vector3::zero());

    // Without gravity the ball never comes down: the prediction stops at its cap.
    const Vector3 gravity = engine::Physics::gravity();
    engine::Physics::SetGravity(Vector3::zero());
    utils_->_applyDrag = utils_->_applySpin = false;
    const Vector3 far = Predict(Type::STEP, Vector3(0, 1, 0), Vector3(0, 0, 10));
    engine::Physics::SetGravity(gravity);
    EXPECT_NEAR(far.z, 10.0f * BallUtils::kMaxPredictionSeconds, 10.0f);
}

TEST_F(LandingPrediction, AChunkNoLongerThanAStepStillBisects) {
    kit_.Ground("terrain", Vector3(0, 0, 0), 200.0f);
    utils_->_secondIncrement = 0.001f;
    utils_->_applyDrag = utils_->_applySpin = false;
    const Vector3 land = Predict(Type::STEP, Vector3(0, 1, 0), Vector3(0, 5, 10));
    const float g = -engine::Physics::gravity().y;
    EXPECT_NEAR(land.z, ParabolaRange(1.0f, Vector3(0, 5, 10), g), 10.0f * kDt * 1.5f);
}

TEST_F(LandingPrediction, TheDrawnPathHasItsPointCap) {
    kit_.Ground("terrain", Vector3(0, 0, 0), 200.0f);
    auto& line = Create("Line").AddComponent<engine::LineRenderer>();
    utils_->_lineRenderer = &line;
    utils_->_drawLineRenderer = true;
    Predict(Type::STEP, Vector3(0, 1, 0), Vector3(0, 5, 10));
    // 50 states a chunk: 11 points, every fifth state.
    EXPECT_EQ(line.positionCount(), 11);
}

TEST_F(LandingPrediction, ABallWithoutItsSpinIsRefusedAtItsStart) {
    engine::SceneObject& bare = Create("Bare");
    bare.AddComponent<engine::Rigidbody>();
    bare.AddComponent<BallUtils>();
    Step(1);
    EXPECT_TRUE(log().Contains("BallSpin")) << testing::PrintToString(log().messages());
}

}  // namespace
