/*
 * Drops a struck ball on each kind of surface, in both flight models, and checks the one stop
 * report that reaches the round. The fixture equips the ball, starts a classic game and then
 * selects the flight model. The test builds the surface, lets a placed ball settle on the tee
 * ground, hits it, moves it above the surface and lets the physics bring it to rest. The event
 * handler copies the ball's record and turf zone, and these are compared with the expected row.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/physics/Rigidbody.h"
#include "kits/CourseKit.h"
#include "round/GameCodes.h"
#include "round/GameEvents.h"
#include "round/GolfManager.h"
#include "shot/BallBounce.h"
#include "shot/BallRadiusAndMass.h"
#include "shot/BallSetter.h"
#include "shot/BallSpin.h"
#include "shot/BallSpinV2.h"
#include "shot/BallState.h"
#include "shot/PhysicsManager.h"
#include "shot/ServeZone.h"
#include "shot/TurfZone.h"
#include "tests/support/ClubAim.h"
#include "tests/support/GameFixture.h"

namespace {

using namespace Tarsel;
using engine::Vector3;
using golftest::CourseKit;

// One row of the table. The surface text picks the ground in Build and also becomes part of the
// test's name, so it must be unique among the rows.
struct Landing {
    const char* surface;
    bool green, grass, rough2, rough3, bunker;
    bool outOfCourse, outOfScene, holed;
    TurfZone zone;
};

// Found by the test library through the type's namespace; without it a failing parameter would be
// printed as raw bytes.
void PrintTo(const Landing& l, std::ostream* os) {
    *os << l.surface;
}

// A course-play stroke that ends with the ball dropped on one piece of the test course, in
// either flight model: the ball itself decides that it rests and reports its stop to the round.
class BallStopReport : public golftest::GameFixture,
                       public ::testing::WithParamInterface<std::tuple<Landing, std::int32_t>> {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        engine::SceneObject& object = ball().gameObject();
        object.AddComponent<BallSpecs>();
        object.AddComponent<BallSpin>();
        object.AddComponent<BallSpinV2>();
        object.AddComponent<BallBounce>();
        CourseKit::EquipBall(ball());
        subscription_ = GameEvents::instance()->onStopBall.Subscribe([this] {
            ++reports_;
            // Copied inside the handler, so the checks see the record as it was when the stop was
            // reported, whatever happens to the ball afterwards.
            reported_ = ball().data;
            zone_ = ball().GetTurfZone();
        });
        ASSERT_TRUE(StartGame(MakeGame(ScoreType::Classic, GameMode::Competition)));
        PhysicsManager::instance()->SetPhysicsVersion(std::get<1>(GetParam()));
        // The ball must take its version from the manager; otherwise both halves of the suite
        // could run the same model unnoticed.
        ASSERT_EQ(ball().GetPhysicsVersion(), std::get<1>(GetParam()));
    }

    // Where the drop lands.
    Vector3 Build(const std::string& surface) {
        const Vector3 spot(40, 0, 10);
        kit_.Ground("rough1", spot - Vector3(0, 0, 8), 6.0f);  // where the stroke is played from
        if (surface == "cup") {
            // The last argument is the cup's number, which a holed ball must report as its holeId.
            kit_.GreenWithCup(spot, 6.0f, spot, 3);
        } else if (surface == "water") {
            kit_.Water(spot, 6.0f, 0.6f);
        } else if (surface == "sceneBounds") {
            kit_.Ground("terrain", spot, 6.0f);
            // The bounds box is centred over the landing point, so the falling ball meets it
            // there.
            kit_.SceneBounds(spot + Vector3(0, 0.25f, 0), Vector3(2, 0.5f, 2));
        } else if (surface == "sloped rough3") {
            kit_.Ground("rough3", spot, 6.0f, 3.0f);
        } else {
            // Other names go straight to the kit, so a new flat surface needs only a row in the
            // table.
            kit_.Ground(surface, spot, 6.0f);
        }
        return spot;
    }

    CourseKit kit_;
    engine::Subscription subscription_;
    int reports_ = 0;
    // Empty until the first report, so it may be read only once the count is known to be 1.
    std::optional<BallData> reported_;
    TurfZone zone_ = TurfZone::Fairway;
};

TEST_P(BallStopReport, ADroppedBallReportsItsStopOnceWithItsLie) {
    const Landing& expected = std::get<0>(GetParam());
    const Vector3 spot = Build(expected.surface);

    // The player stands in the serve zone, on the ground the stroke is played from.
    const Vector3 tee = spot - Vector3(0, 0, 8);
    // Setter, serve zone and club must all be at the tee before the ball is set, since the setting
    // works from them.
    ballSetter().transform().SetPosition(tee);
    serveZone().transform().SetPosition(tee);
    golftest::AimClubAt(*this, tee);
    ballSetter().SetTheBall(false);
    ASSERT_TRUE(RunUntil([&] { return ball().IsStopped(); }, 100)) << "set on the tee ground";
    // Longer than the one-second delay, so a wrongly scheduled report would show here and not be
    // mistaken for the stroke's own.
    Step(60);
    EXPECT_EQ(reports_, 0) << "a placed ball is not reported";

    gm().OnClubHit();
    ASSERT_TRUE(ball().IsHit());
    // Into the cup from low enough that the rebound stays inside it.
    const float height = std::string(expected.surface) == "cup" ? 0.15f : 0.6f;
    // The hit only puts the ball in the struck state. Its flight is skipped by moving it straight
    // above the landing point.
    ball().transform().SetPosition(spot + Vector3(0, height, 0));
    // A landing always carries some speed along the ground.
    ball().RigidBody()->SetVelocity(Vector3(0.1f, -1.0f, 0.1f));
    ASSERT_TRUE(RunUntil([&] { return ball().IsStopped(); }, 600)) << "never came to rest";
    EXPECT_EQ(reports_, 0) << "the report waits a second";
    // 49 steps are 0.98 s and two more make 1.02 s, which encloses the delay from both sides.
    Step(49);
    EXPECT_EQ(reports_, 0);
    Step(2);
    ASSERT_EQ(reports_, 1);
    // Two more seconds at rest must not bring a second report.
    Step(100);
    EXPECT_EQ(reports_, 1);

    const BallData& lie = *reported_;
    EXPECT_EQ(lie.atGreen, expected.green);
    EXPECT_EQ(lie.atGrass, expected.grass);
    EXPECT_EQ(lie.atRough2, expected.rough2);
    EXPECT_EQ(lie.atRough3, expected.rough3);
    EXPECT_EQ(lie.atBunker, expected.bunker);
    EXPECT_EQ(lie.outOfCourse, expected.outOfCourse);
    EXPECT_EQ(lie.outOfScene, expected.outOfScene);
    EXPECT_EQ(lie.atHole, expected.holed);
    EXPECT_EQ(lie.holeId, expected.holed ? 3 : -1);
    EXPECT_EQ(zone_, expected.zone);
    // The copy was made in the handler, so the flag is already set when the event is raised.
    EXPECT_TRUE(lie.stopNotified);
}

// surface | green grass rough2 rough3 bunker | out of course, out of scene, holed | zone
const Landing kLandings[] = {
    {"green", true, false, false, false, false, false, false, false, TurfZone::Green},
    {"rough1", false, true, false, false, false, false, false, false, TurfZone::Fairway},
    {"tee", false, true, false, false, false, false, false, false, TurfZone::Fairway},
    {"rough2", false, false, true, false, false, false, false, false, TurfZone::FirstCut},
    {"rough3", false, false, false, true, false, false, false, false, TurfZone::Rough},
    {"sloped rough3", false, false, false, true, false, false, false, false, TurfZone::Rough},
    {"bunker", false, false, false, false, true, false, false, false, TurfZone::Bunker},
    {"lateralHazard", false, false, false, false, false, true, false, false, TurfZone::Hazard},
    {"water", false, false, false, false, false, true, false, false, TurfZone::Hazard},
    {"terrain", false, false, false, false, false, true, true, false, TurfZone::Hazard},
    {"cup", true, false, false, false, false, false, false, true, TurfZone::Green},
    {"sceneBounds", false, false, false, false, false, true, true, false, TurfZone::Hazard},
};

// 12 surfaces times 2 flight models give 24 tests.
INSTANTIATE_TEST_SUITE_P(EverySurface, BallStopReport,
                         ::testing::Combine(::testing::ValuesIn(kLandings),
                                            ::testing::Values(0, 1)),
                         [](const auto& info) {
                             std::string name = std::get<0>(info.param).surface;
                             // Test names may hold only letters, digits and underscores, so
                             // "sloped rough3" in model 0 becomes "sloped_rough3_arcade". The cast
                             // matters because isalnum is undefined for negative char values.
                             for (char& ch : name) {
                                 ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             }
                             return name +
                                    (std::get<1>(info.param) == 0 ? "_arcade" : "_aerodynamic");
                         });

}  // namespace
