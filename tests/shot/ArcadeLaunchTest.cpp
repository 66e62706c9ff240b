#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "kits/ShotRig.h"
#include "round/GolfManager.h"
#include "shot/BallSpin.h"
#include "shot/BallState.h"
#include "shot/Club.h"
#include "shot/ClubModelTable.h"
#include "shot/LaunchMath.h"
#include "shot/Swing.h"
#include "tests/support/LogCapture.h"
#include "tests/support/WorldTest.h"

namespace {

using namespace Tarsel;
using engine::Vector3;

constexpr float kDt = 0.02f;

// A ball of the arcade model resting on the range, struck by the club's arcade launch with the
// swing's values set by hand.
class ArcadeLaunchTest : public testing_support::WorldTest {
protected:
    explicit ArcadeLaunchTest(bool ground = true)
        : rig(std::make_unique<golftest::ShotRig>(ClubId::Drive, ground)) {
        rig->ball->SetPhysicsVersion(0);
        club().Initialize();
        club().lastHitTime = -100.0f;
        ballSpin = rig->ball->GetComponent<BallSpin>();
    }
    Club& club() { return *rig->club; }
    // The club face turned `face` degrees right of the swing direction +z.
    void FaceAt(float face) {
        club().transform().SetRotation(engine::Quaternion::Euler(0.0f, 90.0f + face, 0.0f));
        club().direction = Vector3::forward();
    }
    // The launch of a square, level strike at effective speed v before the club's corrections.
    float FullForce(float v) const {
        return v * rig->club->linearForceTweak * rig->club->GetForce();
    }

    std::unique_ptr<golftest::ShotRig> rig;
    BallSpin* ballSpin = nullptr;
};

struct Alignment {
    float face;
    // Share of the force kept (negative: the ball is pushed back).
    float share;
    float error;
};

class ArcadeAlignment : public ArcadeLaunchTest, public testing::WithParamInterface<Alignment> {};

// The push follows the face alone here (no lateral influence), so the alignment is cos(face).
TEST_P(ArcadeAlignment, TheFaceAgainstThePathScalesTheForceAndGivesTheSideError) {
    const Alignment& a = GetParam();
    Club::tuning().lateralDirInfluence = 0.0f;
    FaceAt(a.face);
    club().speed = 0.6f;
    club().ApplyClubForceV0();
    const Vector3 v = rig->body->velocity();
    EXPECT_NEAR(v.magnitude(), FullForce(0.6f) * std::fabs(a.share), 0.01f) << a.face;
    // The ball leaves at the loft above the push, or 8 degrees below it when the face is back.
    const float elevation = std::asin(v.y / v.magnitude()) * engine::Mathf::Rad2Deg;
    EXPECT_NEAR(elevation, a.share < 0.0f ? -8.0f : club().angle, 0.05f) << a.face;
    EXPECT_NEAR(ballSpin->error, a.error, 1e-4f) << a.face;
    // Even a face turned back sends the ball along the path (against the push).
    EXPECT_GT(v.z, 0.0f) << a.face;
}

INSTANTIATE_TEST_SUITE_P(
    Faces, ArcadeAlignment,
    testing::Values(
        Alignment{0.0f, 1.0f, 0.0f},
        // Within the square band (0.96 and up) nothing is lost.
        Alignment{15.0f, 1.0f, -4.0f * 15.0f / 90.0f},
        Alignment{45.0f, (1.0f + std::cos(45.0f * engine::Mathf::Deg2Rad)) * 0.5f, -2.0f},
        Alignment{-45.0f, (1.0f + std::cos(45.0f * engine::Mathf::Deg2Rad)) * 0.5f, 2.0f},
        Alignment{90.0f, 0.5f, -4.0f},
        // Face back: the force changes sign and no side error is given.
        Alignment{180.0f, -1.0f, 0.0f}));

struct AttackCase {
    float attack;
    float factor;
};

class ArcadeAttack : public ArcadeLaunchTest, public testing::WithParamInterface<AttackCase> {};

TEST_P(ArcadeAttack, ARisingHeadLosesItsShareOf90DegreesADescendingOneGainsUpTo5Percent) {
    const AttackCase& c = GetParam();
    FaceAt(0.0f);
    club().speed = 0.5f;
    club().attackAngle = c.attack;
    club().ApplyClubForceV0();
    EXPECT_NEAR(rig->body->velocity().magnitude(), FullForce(0.5f) * c.factor, 0.01f) << c.attack;
}

INSTANTIATE_TEST_SUITE_P(Attacks, ArcadeAttack,
                         testing::Values(AttackCase{-18.0f, 72.0f / 90.0f},
                                         AttackCase{-9.0f, 81.0f / 90.0f}, AttackCase{0.0f, 1.0f},
                                         AttackCase{10.0f, 1.025f}, AttackCase{20.0f, 1.05f}));

struct LieCase {
    bool rough2, rough3, bunker;
    float factor;
};

class ArcadeLie : public ArcadeLaunchTest, public testing::WithParamInterface<LieCase> {};

TEST_P(ArcadeLie, TheLieKeepsItsShareOfTheSpeed) {
    const LieCase& c = GetParam();
    FaceAt(0.0f);
    rig->ball->data.atRough2 = c.rough2;
    rig->ball->data.atRough3 = c.rough3;
    rig->ball->data.atBunker = c.bunker;
    club().speed = 0.5f;
    club().ApplyClubForceV0();
    EXPECT_NEAR(rig->body->velocity().magnitude(), FullForce(0.5f) * c.factor, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Lies, ArcadeLie,
                         testing::Values(LieCase{false, false, false, 1.0f},
                                         LieCase{true, false, false, 0.93f},
                                         LieCase{false, true, false, 0.85f},
                                         LieCase{false, false, true, 0.6f},
                                         // The first cut wins over the rest.
                                         LieCase{true, true, true, 0.93f}));

TEST_F(ArcadeLaunchTest, ALiftClubLaunchesAtItsSpinForceWithoutTheForceCorrections) {
    FaceAt(45.0f);
    club().enableLift = true;
    club().speed = 0.5f;
    club().attackAngle = -18.0f;
    club().ApplyClubForceV0();
    EXPECT_NEAR(rig->body->velocity().magnitude(), 0.5f * 0.99f * club().forceSpin, 0.01f);
    EXPECT_FLOAT_EQ(ballSpin->bSpin, 0.2f);
    EXPECT_TRUE(ballSpin->enableLift);
}

TEST_F(ArcadeLaunchTest, AClubWithoutLiftGetsBackspinFromLoftSpeedAndAngles) {
    FaceAt(0.0f);
    club().speed = 0.5f;
    club().attackAngle = 4.0f;
    club().forcedPitch = 2.0f;
    club().ApplyClubForceV0();
    const float expected =
        0.5f * club().angle * club().spinFactor + club().spinFactor * std::sqrt(0.5f) * 6.0f * 2.0f;
    EXPECT_NEAR(ballSpin->bSpin, expected, 1e-5f);
    EXPECT_FALSE(ballSpin->enableLift);
    // The launch has moved the ball one step along its velocity, above the ground.
    EXPECT_GT(rig->body->position().z, 0.0f);
}

TEST_F(ArcadeLaunchTest, ALaunchThatIsNotANumberIsNoStroke) {
    // A tuned exponent that is not whole makes the face-back force undefined.
    Club::tuning().lateralDirInfluence = 0.0f;
    Club::tuning().forceReductionBySideAngle = 1.5f;
    FaceAt(180.0f);
    club().debugVel = 0.5f;
    club().enableHit = true;
    log().Clear();
    club().ApplyForce(true, true, false);
    EXPECT_EQ(rig->body->velocity(), Vector3::zero());
    EXPECT_EQ(rig->logic->hits, 0);
    EXPECT_EQ(club().hitCount(), 0);
    EXPECT_FALSE(log().errors().empty());
}

TEST_F(ArcadeLaunchTest, AHitOnABallWithoutABodyIsRefusedWithALogLineAndNoStroke) {
    club().ballRb = nullptr;
    log().Clear();
    club().ApplyForce(true, true, true);
    EXPECT_EQ(rig->logic->hits, 0);
    EXPECT_EQ(club().hitCount(), 0);
    ASSERT_EQ(log().errors().size(), 1u);
    EXPECT_NE(log().errors().front().find("no body"), std::string::npos);
}

TEST_F(ArcadeLaunchTest, APuttNeverSlowsAFasterBall) {
    ClubModelTable::ApplyTo(club(), ClubId::Putt);
    FaceAt(0.0f);
    club().speed = 0.1f;
    const Vector3 fast(0.0f, 0.0f, 20.0f);
    rig->body->SetVelocity(fast);
    club().ApplyPuttForceV0(false);
    EXPECT_EQ(rig->body->velocity(), fast);
    rig->body->SetVelocity(Vector3::zero());
    club().ApplyPuttForceV0(false);
    // Rolling along the ground, forwards.
    EXPECT_GT(rig->body->velocity().z, 0.0f);
    EXPECT_NEAR(rig->body->velocity().y, 0.0f, 1e-4f);
}

struct PlannedSpin {
    bool lift;
    ClubType type;
    SwingEval eval;
    float hitSpeed;
    float spin;
};

class ArcadePlanner : public ArcadeLaunchTest, public testing::WithParamInterface<PlannedSpin> {};

TEST_P(ArcadePlanner, ThePlannedBackspinOfAShot) {
    const PlannedSpin& c = GetParam();
    club().enableLift = c.lift;
    club().clubType = c.type;
    club().angle = 10.0f;
    EXPECT_NEAR(club().GetBSpinV0(c.eval, c.hitSpeed), c.spin, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(
    Spins, ArcadePlanner,
    testing::Values(PlannedSpin{true, ClubType::Wood, SwingEval::Great, 1.0f, 0.6f},
                    PlannedSpin{true, ClubType::Wood, SwingEval::Good, 1.0f, 0.2f},
                    PlannedSpin{false, ClubType::Iron, SwingEval::Normal, 2.0f, 2.0f * 10 * 0.032f},
                    // The speed counts up to 3.
                    PlannedSpin{false, ClubType::Iron, SwingEval::Normal, 5.0f, 3.0f * 10 * 0.032f},
                    PlannedSpin{true, ClubType::ClassicPutt, SwingEval::Great, 1.0f, 0.0f}));

TEST_F(ArcadeLaunchTest, ThePlannedForceOfAShot) {
    club().clubType = ClubType::ClassicPutt;
    EXPECT_NEAR(club().GetForceV0(SwingEval::Normal, 0.4f), club().forceGo * 0.4f * 1.85f, 1e-4f);
    // A computer opponent's swing counts its speed as the bonus: full speed gives full force.
    club().clubType = ClubType::Wood;
    club().isBot = true;
    EXPECT_NEAR(club().GetForceV0(SwingEval::Normal, club().maxSpeed),
                club().maxSpeed * club().forceGo, 1e-4f);
    // Without a ring and not a bot: the saturating curve, a swingInfluence below full.
    club().isBot = false;
    EXPECT_NEAR(club().ApplySwingToVelocityV0(10.0f), club().maxSpeed - club().swingInfluence,
                1e-4f);
}

// The ring's bonus shapes the strike's speed: a full ring gives full speed, half a ring half way.
TEST_F(ArcadeLaunchTest, TheSwingRingsBonusShapesTheSpeed) {
    Swing& ring = Create("Ring").AddComponent<Swing>();
    rig->gm->swing = &ring;
    struct Case {
        float checked;
        float bonus;
    };
    for (const Case& c : {Case{30.0f, 1.0f}, Case{15.0f, 0.5f}, Case{0.0f, 0.0f}}) {
        ring.checkedSteps = c.checked;
        const float vel = 0.3f;
        const float curve = (club().maxSpeed - club().swingInfluence) *
                            (1.0f - std::pow(2.0f, -vel * club().velocityExp));
        EXPECT_NEAR(club().ApplySwingToVelocityV0(vel),
                    club().maxSpeed * c.bonus + (1.0f - c.bonus) * curve, 1e-5f)
            << c.checked;
        EXPECT_FLOAT_EQ(club().swingBonus, c.bonus);
    }
}

struct SpeedCurve {
    float hands;
    float speed;
};

class ArcadeSpeedCurve : public ArcadeLaunchTest, public testing::WithParamInterface<SpeedCurve> {};

TEST_P(ArcadeSpeedCurve, TheHandsSpeedOnTheResponseCurve) {
    const SpeedCurve& c = GetParam();
    EXPECT_NEAR(club().CalculateNonLinearSpeedV0(c.hands), c.speed, 1e-5f) << c.hands;
}

INSTANTIATE_TEST_SUITE_P(Speeds, ArcadeSpeedCurve,
                         testing::Values(SpeedCurve{0.0f, 0.0f},
                                         SpeedCurve{3.5f, std::pow(0.5f, 1.2f) * 0.75f},
                                         SpeedCurve{7.0f, 0.75f}, SpeedCurve{20.0f, 0.75f}));

// The club at its pose two steps back and now, either side of the ball.
TEST_F(ArcadeLaunchTest, TheClubIsRewoundToItsPoseAtTheBallNeverFartherThanTheNearerSample) {
    engine::Transform& self = club().transform();
    const Vector3 contact(0.0f, 0.02f, 0.0f);
    const Vector3 offset = club().clubEnd->position() - self.position();
    // Two steps back the head was 0.3 m behind the contact, now 0.1 m past it.
    club().last2Position = contact - Vector3(0.0f, 0.0f, 0.3f) - offset;
    club().last2Rotation = self.rotation();
    club().prev2ClubEndPos = contact - Vector3(0.0f, 0.0f, 0.3f);
    self.SetPosition(contact + Vector3(0.0f, 0.0f, 0.1f) - offset);
    const float t = club().GetClubInterpolationOnHitBallV0(contact);
    EXPECT_NEAR(t, 0.25f, 1e-5f);
    club().RewindClubV0(t, contact);
    EXPECT_NEAR(Vector3::Distance(club().clubEnd->position(), contact), 0.0f, 1e-4f);
}

// The landing check and the flight forces of the arcade ball, off the ground.
class ArcadeFlightTest : public ArcadeLaunchTest {
protected:
    ArcadeFlightTest() : ArcadeLaunchTest(false) {
        rig->body->SetUseGravity(false);
        rig->body->SetDrag(0.0f);
        rig->ball->data.state = BallState::State::Hit;
        rig->ball->data.touchingGround = false;
    }
    void Land() {
        engine::SceneObject& ground = Create("Ground");
        ground.SetTag("terrain");
        // Out of the ball's way: only the contact handed to the ball counts.
        ground.transform().SetPosition(Vector3(0.0f, -100.0f, 0.0f));
        engine::Collision contact;
        contact.SetOther(&ground.AddComponent<engine::BoxCollider>());
        ballSpin->OnCollisionEnter(contact);
    }
};

struct Landing {
    float spin;
    float horizontalKept;
    float verticalKept;
};

class ArcadeLanding : public ArcadeFlightTest, public testing::WithParamInterface<Landing> {};

TEST_P(ArcadeLanding, ALandingOnTheTerrainChecksTheBallByItsSpin) {
    const Landing& c = GetParam();
    ballSpin->enableLift = false;
    ballSpin->spin = c.spin;
    rig->body->SetVelocity(Vector3(0.0f, -10.0f, 20.0f));
    Land();
    EXPECT_NEAR(ballSpin->spin, c.spin * 0.5f, 1e-5f);
    EXPECT_TRUE(ballSpin->justHitGround);
    ballSpin->SetEnabled(false);
    Step(1, kDt);
    const Vector3 v = rig->body->velocity();
    EXPECT_NEAR(v.z, 20.0f * c.horizontalKept, 0.01f);
    EXPECT_NEAR(v.y, -10.0f * c.verticalKept, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Spins, ArcadeLanding,
                         testing::Values(Landing{10.0f, 0.1f, 1.0f - 0.9f * 0.4f},
                                         Landing{0.5f, 1.0f - 0.35f, 1.0f - 0.35f * 0.4f},
                                         Landing{0.0f, 1.0f, 1.0f}));

TEST_F(ArcadeFlightTest, LiftAndCurveActInTheAirAndDecay) {
    ballSpin->spin = 1.0f;
    ballSpin->error = 2.0f;
    ballSpin->enableLift = true;
    rig->body->SetVelocity(Vector3(0.0f, 0.0f, 10.0f));
    Step(1, kDt);
    const Vector3 v = rig->body->velocity();
    // Lift 1 x 10 x 0.5 upwards, curve 2 x 10 x 0.5 to the left of the flight, on a unit mass.
    EXPECT_NEAR(v.y, 5.0f * kDt, 1e-3f);
    EXPECT_NEAR(v.x, -10.0f * kDt, 1e-3f);
    EXPECT_NEAR(ballSpin->spin, 0.99f, 1e-5f);
    EXPECT_NEAR(ballSpin->error, 1.98f, 1e-5f);
}

TEST_F(ArcadeFlightTest, WithoutSpinTheBallFliesWithoutLiftAndSmallValuesFadeOut) {
    ballSpin->spin = 0.0f;
    ballSpin->error = 0.05f;
    rig->body->SetVelocity(Vector3(0.0f, 0.0f, 10.0f));
    Step(1, kDt);
    EXPECT_NEAR(rig->body->velocity().y, 0.0f, 1e-5f);
    EXPECT_EQ(ballSpin->spin, 0.0f);
    EXPECT_EQ(ballSpin->error, 0.0f);
}

TEST_F(ArcadeFlightTest, TheGroundPullWaitsForTheFirstBounceAndASlowBall) {
    ballSpin->spin = 1.0f;
    ballSpin->enableLift = false;
    ballSpin->hitPosition = Vector3(0.0f, 0.0f, -10.0f);
    rig->ball->data.touchingGround = true;
    rig->body->SetVelocity(Vector3(0.0f, 0.0f, 0.5f));
    Step(1, kDt);
    // Not yet bounced: no pull.
    EXPECT_NEAR(rig->body->velocity().z, 0.5f, 1e-4f);
    ballSpin->firstHit = true;
    Step(1, kDt);
    EXPECT_LT(rig->body->velocity().z, 0.5f - 0.9f * 20.0f * kDt);
}

TEST_F(ArcadeFlightTest, NothingActsInTheAerodynamicModel) {
    rig->ball->SetPhysicsVersion(1);
    rig->body->SetDrag(0.0f);
    ballSpin->spin = 1.0f;
    ballSpin->error = 2.0f;
    rig->body->SetVelocity(Vector3(0.0f, 0.0f, 10.0f));
    ballSpin->FixedUpdate();
    EXPECT_EQ(ballSpin->spin, 1.0f);
    EXPECT_EQ(ballSpin->GetSpinFactorByPitch(), 1.0f);
}

}  // namespace
