#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "course/HolesInfo.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "scenes/CourseGround.h"
#include "scenes/CourseHoles.h"
#include "scenes/CourseLayers.h"
#include "shot/BallRadiusAndMass.h"
#include "tests/support/WorldTest.h"

namespace {

using engine::Vector3;
using Tarsel::Scenes::CourseGround;
using Tarsel::Scenes::CourseHoles;
using Tarsel::Scenes::CourseLayers;

// Balls rolled slowly round and over the cup of the ninth hole of forest, the hole as the game
// builds it from the course table's record. A ball near a cup either drops in or rolls on: none
// may stop on the rim. The plain ball body rolls on for ever on the flat green, so a ball that
// stops outside the cup has hung on something.
class CupRim : public testing_support::WorldTest {
protected:
    void SetUp() override {
        CourseLayers::Configure();
        Tarsel::HolesInfo record;
        record.name = "Woodcutter";
        record.holeNum = 9;
        record.par = 4;
        record.handicap = 13;
        record.distanceMen = 396;
        record.distanceWomen = 340;
        layout_ = CourseHoles::Build(scene(), "forest", 9, record);
    }

    struct Roll {
        Vector3 end;
        float speed;
    };

    // A ball set on the green at `at` (the height is the ball's own) rolled with `velocity` for
    // three seconds.
    Roll RollBall(const Vector3& at, const Vector3& velocity) {
        const Tarsel::BallSpecs specs;
        engine::SceneObject& ball = Create("Ball");
        ball.SetLayer(CourseLayers::kBall);
        ball.transform().SetPosition(Vector3(at.x, layout_.cup.y + specs.radius, at.z));
        ball.AddComponent<engine::SphereCollider>().SetRadius(specs.radius);
        auto& body = ball.AddComponent<engine::Rigidbody>();
        body.SetMass(specs.mass);
        body.SetVelocity(velocity);
        Step(150);
        const Roll roll{ball.transform().position(), body.velocity().magnitude()};
        engine::Destroy(ball);
        Step(1);
        return roll;
    }

    bool InCup(const Vector3& p) const {
        const float half = CourseGround::kCupSize * 0.5f;
        return p.y < layout_.cup.y - 0.03f && std::fabs(p.x - layout_.cup.x) < half &&
               std::fabs(p.z - layout_.cup.z) < half;
    }

    CourseHoles::Layout layout_;
};

TEST_F(CupRim, ABallRolledPastTheCupInAnyDirectionRollsOnOrDropsIn) {
    // Where a ball hung in a whole round: 12 mm beside the cup's side, 0.36 m beyond it. Rolled
    // from there every way, a ball passes over the seams of the cut green, along the cup's sides
    // and over its corners.
    const Vector3 spot = layout_.cup + Vector3(0.0665f, 0.0f, 0.41f);
    constexpr float kSpeed = 0.44f;
    for (int way = 0; way < 16; ++way) {
        const float angle = static_cast<float>(way) * 3.14159265f / 8.0f;
        const Vector3 velocity(std::cos(angle) * kSpeed, 0.0f, std::sin(angle) * kSpeed);
        const Roll roll = RollBall(spot, velocity);
        EXPECT_TRUE(InCup(roll.end) || roll.speed > 0.1f)
            << "way " << way << ": stopped at (" << roll.end.x << ", " << roll.end.y << ", "
            << roll.end.z << ")";
    }
}

TEST_F(CupRim, ABallRolledSlowlyAtTheCupDropsInOrRollsOnOverItsLip) {
    // From half a metre short, straight at the cup: through its middle, over a side, along the
    // line of a side, and beside it. `inCup` is what a ball that slow must do.
    struct Case {
        float offset;
        bool inCup;
    };
    const float half = CourseGround::kCupSize * 0.5f;
    for (const Case& c : std::vector<Case>{{0.0f, true},
                                           {half * 0.5f, true},
                                           {half, false},
                                           {half + 0.012f, false},
                                           {half + 0.03f, false}}) {
        for (float side : {-1.0f, 1.0f}) {
            const Vector3 from = layout_.cup + Vector3(side * c.offset, 0.0f, -0.5f);
            const Roll roll = RollBall(from, Vector3(0.0f, 0.0f, 0.5f));
            const std::string where = "offset " + std::to_string(side * c.offset) + ": ended at (" +
                                      std::to_string(roll.end.x) + ", " +
                                      std::to_string(roll.end.y) + ", " +
                                      std::to_string(roll.end.z) + ")";
            EXPECT_TRUE(InCup(roll.end) || roll.speed > 0.1f) << where;
            if (c.inCup) {
                EXPECT_TRUE(InCup(roll.end)) << where;
            }
        }
    }
}

}  // namespace
