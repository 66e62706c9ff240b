/*
 * Checks the contact solver directly on a PhysicsScene, without scene objects: resting, fast
 * impact, bounce, friction, mesh seams, sleep, triggers and layer rules. A test adds static shapes
 * and bodies by index, sets materials and velocities, calls Step and compares positions,
 * velocities and events with values worked out by hand. The scene's event list holds what the
 * latest step produced, so a test that needs totals feeds it to a Recorder after each step.
 * Several tests are parameterised, with their cases in a table beside them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "SceneFixtures.h"

namespace engine::test {
namespace {

// Adds up the events of many steps. enterStep stays -1 until the first enter, and firstEnter is a
// copy, since the scene's own list is replaced by the next step.
struct Recorder {
    int enters = 0;
    int stays = 0;
    int exits = 0;
    PairEvent firstEnter;
    int enterStep = -1;

    void Take(const PhysicsScene& scene, int step) {
        for (const PairEvent& e : scene.events()) {
            switch (e.phase) {
                case ContactPhase::Enter:
                    if (enters++ == 0) {
                        firstEnter = e;
                        enterStep = step;
                    }
                    break;
                case ContactPhase::Stay:
                    ++stays;
                    break;
                case ContactPhase::Exit:
                    ++exits;
                    break;
            }
        }
    }
};

// Static and dynamic friction get the same value, so a test has one coefficient to reckon with
// whether the contact sticks or slides.
std::shared_ptr<PhysicMaterial> Material(
    float friction, float bounciness,
    PhysicMaterialCombine frictionCombine = PhysicMaterialCombine::Average,
    PhysicMaterialCombine bounceCombine = PhysicMaterialCombine::Average) {
    auto m = std::make_shared<PhysicMaterial>();
    m->dynamicFriction = friction;
    m->staticFriction = friction;
    m->bounciness = bounciness;
    m->frictionCombine = frictionCombine;
    m->bounceCombine = bounceCombine;
    return m;
}

TEST(Contacts, DroppedBallComesToRestOnAMeshWithOneEnter) {
    PhysicsScene scene;
    // The grid starts at its corner, so it is shifted by -2 to lie centred under the ball.
    AddStatic(scene, CollisionShape::TriangleMesh(GridGeometry(4, 4, 4, 4), btVector3(1, 1, 1)),
              At(btVector3(-2, 0, -2)));
    const int ball = AddBall(scene, btVector3(0.3f, 0.5f, 0.2f), 0.021f);
    Recorder events;
    for (int i = 0; i < 150; ++i) {
        scene.Step(kStep);
        events.Take(scene, i);
    }
    EXPECT_NEAR(scene.body(ball).position.y(), 0.021f, 1e-3);
    // One enter and no exit over 3 s means the ball neither hopped on landing nor lost its contact
    // while resting.
    EXPECT_EQ(events.enters, 1);
    EXPECT_EQ(events.exits, 0);
    EXPECT_GT(events.stays, 0);
    // Normals point from b towards a; the ground was made first, so the ball is b.
    EXPECT_LT(events.firstEnter.contacts[0].normal.y(), -0.999f);
}

struct ThinGround {
    const char* name;
    bool mesh;
};

class FastBall : public ::testing::TestWithParam<ThinGround> {};

// At 80 m/s the ball moves 1.6 m per step, about 76 of its radii.
TEST_P(FastBall, DoesNotTunnelAndEntersAtTheTimeOfImpact) {
    PhysicsScene scene;
    if (GetParam().mesh) {
        AddStatic(scene,
                  CollisionShape::TriangleMesh(GridGeometry(1, 1, 100, 100), btVector3(1, 1, 1)),
                  At(btVector3(-50, 0, -50)));
    } else {
        // The box is 1 cm thick with its top at y 0, the same surface as the mesh, so both cases
        // share the expected values.
        AddStatic(scene, CollisionShape::Box(btVector3(50, 0.005f, 50)),
                  At(btVector3(0, -0.005f, 0)));
    }
    const float radius = 0.021f;
    const int ball = AddBall(scene, btVector3(0, 2.3f, -20), radius);
    // The direction (0, -0.6, 0.8) has length 1, so the ball sets off at 48 m/s down and 64 m/s
    // forward. It has 2.279 m to fall at about 0.96 m a step, which puts the impact in the third
    // step.
    const btVector3 launch = btVector3(0, -0.6f, 0.8f) * 80.0f;
    scene.SetBodyVelocity(ball, launch);
    Recorder events;
    float lowest = 1e9f;
    for (int i = 0; i < 10; ++i) {
        scene.Step(kStep);
        events.Take(scene, i);
        lowest = std::min(lowest, scene.body(ball).position.y());
        if (events.enters > 0 && events.enterStep == i) {
            // At impact: on the surface, not a step later.
            EXPECT_NEAR(scene.body(ball).position.y(), radius, 0.005f);
        }
    }
    EXPECT_GT(lowest, 0.0f) << GetParam().name;
    ASSERT_GE(events.enters, 1) << GetParam().name;
    // The relative velocity is the one before the response: ground minus ball.
    const btVector3 before =
        launch + btVector3(0, -9.81f, 0) * kStep * static_cast<float>(events.enterStep + 1);
    const btVector3 relative = events.firstEnter.relativeVelocity;
    // The ground was made first and has index 0, which tells the two sides of the pair apart. The
    // vector is turned to the ball's view, ground minus ball, so the comparison holds whichever
    // way the pair was stored.
    const bool ballIsA = events.firstEnter.a != 0;
    const btVector3 ballView = ballIsA ? relative : -relative;
    EXPECT_NEAR(ballView.x(), -before.x(), 1e-3);
    EXPECT_NEAR(ballView.y(), -before.y(), 1e-3);
    EXPECT_NEAR(ballView.z(), -before.z(), 1e-3);
}

// GoogleTest accepts just letters, digits and underscores in the name of a case, so the readable
// names with spaces cannot serve here.
INSTANTIATE_TEST_SUITE_P(Grounds, FastBall,
                         ::testing::Values(ThinGround{"mesh plane", true},
                                           ThinGround{"thin box", false}),
                         [](const auto& testInfo) { return testInfo.param.mesh ? "Mesh" : "Box"; });

struct BounceCase {
    const char* name;
    float approach;
    float ballBounce;
    PhysicMaterialCombine ballMode;
    float groundBounce;
    PhysicMaterialCombine groundMode;
    float expectedRebound;
};

class Bounce : public ::testing::TestWithParam<BounceCase> {};

TEST_P(Bounce, ReboundFollowsCombineModeAndThreshold) {
    const BounceCase c = GetParam();
    PhysicsScene scene;
    // Without gravity the rebound depends on the approach speed and the bounciness alone, and
    // stays constant after the contact.
    scene.gravity = btVector3(0, 0, 0);
    const int ground =
        AddStatic(scene, CollisionShape::Box(btVector3(5, 0.5f, 5)), At(btVector3(0, -0.5f, 0)));
    scene.collider(ground).material =
        Material(0.0f, c.groundBounce, PhysicMaterialCombine::Average, c.groundMode);
    int ballCollider = -1;
    // The ball starts half a step's travel above the surface: at 4 m/s that is 4 * 0.02 * 0.5 =
    // 0.04. The contact therefore falls inside the first step, and two more steps show that the
    // rebound lasts.
    const int ball =
        AddBall(scene, btVector3(0, 0.1f + c.approach * kStep * 0.5f, 0), 0.1f, &ballCollider);
    scene.collider(ballCollider).material =
        Material(0.0f, c.ballBounce, PhysicMaterialCombine::Average, c.ballMode);
    scene.SetBodyVelocity(ball, btVector3(0, -c.approach, 0));
    StepN(scene, 3);
    EXPECT_NEAR(scene.body(ball).velocity.y(), c.expectedRebound, 1e-3) << c.name;
}

using C = PhysicMaterialCombine;
INSTANTIATE_TEST_SUITE_P(
    Table, Bounce,
    ::testing::Values(
        BounceCase{"average", 4, 1.0f, C::Average, 0.5f, C::Average, 3.0f},
        BounceCase{"minimum beats average", 4, 1.0f, C::Minimum, 0.5f, C::Average, 2.0f},
        BounceCase{"multiply beats minimum", 4, 0.8f, C::Minimum, 0.5f, C::Multiply, 1.6f},
        BounceCase{"maximum beats multiply", 4, 0.8f, C::Maximum, 0.5f, C::Multiply, 3.2f},
        BounceCase{"maximum from the other side", 4, 0.25f, C::Average, 0.75f, C::Maximum, 3.0f},
        BounceCase{"below the threshold", 1.9f, 1.0f, C::Average, 1.0f, C::Average, 0.0f},
        BounceCase{"above the threshold", 2.1f, 1.0f, C::Average, 1.0f, C::Average, 2.1f}),
    [](const auto& testInfo) {
        // Spaces are not allowed in GoogleTest case names, so they are turned into underscores.
        std::string name = testInfo.param.name;
        for (char& ch : name) {
            if (ch == ' ') {
                ch = '_';
            }
        }
        return name;
    });

// The parameter is true for the run without friction.
class Seams : public ::testing::TestWithParam<bool> {};

TEST_P(Seams, BallCrossingManyTrianglesNeverLeavesTheSurface) {
    const bool frictionless = GetParam();
    PhysicsScene scene;
    // 5 x 10 quads: 100 triangles over 10 m, with every kind of seam on the way.
    AddStatic(scene, CollisionShape::TriangleMesh(GridGeometry(5, 10, 10, 10), btVector3(1, 1, 1)),
              At(btVector3(-5, 0, 0)));
    const float radius = 0.021f;
    int ballCollider = -1;
    const int ball = AddBall(scene, btVector3(0.013f, radius, 0.3f), radius, &ballCollider);
    if (frictionless) {
        // Minimum on the ball outranks the ground's average, so the combined friction is 0
        // whatever the ground's own value is.
        scene.collider(ballCollider).material = Material(0.0f, 0.0f, C::Minimum, C::Average);
    }
    scene.SetBodyVelocity(ball, btVector3(0.3f, 0, 4.0f));
    Recorder events;
    float highest = 0.0f;
    // 110 steps are 2.2 s. Sliding at 4 m/s the ball does 8.8 m from z 0.3 and stays on the 10 m
    // mesh. With friction it ends up rolling at 5/7 of that speed, about 2.86 m/s, which still
    // takes it past the 6 m asked for below.
    for (int i = 0; i < 110; ++i) {
        scene.Step(kStep);
        events.Take(scene, i);
        highest = std::max(highest, scene.body(ball).position.y());
        EXPECT_NEAR(scene.body(ball).velocity.y(), 0.0f, 1e-4) << "step " << i;
    }
    EXPECT_GT(scene.body(ball).position.z(), 6.0f);
    EXPECT_EQ(events.enters, 1);
    EXPECT_EQ(events.exits, 0);
    EXPECT_LT(highest, radius + 1e-4f);
    if (!frictionless) {
        // Rolling by now: the contact point is at rest.
        const SimBody& b = scene.body(ball);
        // The velocity of the ball's lowest point is that of its centre plus the spin crossed with
        // the arm down to the ground. In pure rolling the two cancel.
        const btVector3 contactSpeed =
            b.velocity + b.angularVelocity.cross(btVector3(0, -radius, 0));
        EXPECT_LT(contactSpeed.length(), 1e-3f);
    }
}

INSTANTIATE_TEST_SUITE_P(Surfaces, Seams, ::testing::Values(false, true), [](const auto& testInfo) {
    return testInfo.param ? "Sliding" : "Rolling";
});

// Ground with a square hole cut in it as the course cuts its cups: a wide quad either side and a
// narrow strip before and after the hole. The strips' long edges run beside the wide quads'
// edges without sharing their corners.
std::shared_ptr<TriangleMeshGeometry> GroundWithHoleGeometry(float hole) {
    const float h = hole * 0.5f;
    std::vector<btVector3> vertices;
    std::vector<int> triangles;
    // Each quad adds four vertices of its own, even where it touches another. That is the point of
    // this mesh: nothing in the indices says that the seams are joined.
    const auto quad = [&](float x0, float z0, float x1, float z1) {
        const int base = static_cast<int>(vertices.size());
        vertices.insert(vertices.end(), {btVector3(x0, 0, z0), btVector3(x0, 0, z1),
                                         btVector3(x1, 0, z0), btVector3(x1, 0, z1)});
        triangles.insert(triangles.end(), {base, base + 1, base + 2, base + 1, base + 3, base + 2});
    };
    // The two wide quads run the full length on either side. The strips fill the gap between them
    // before and after the hole, so their inner corners lie partway along a wide quad's edge.
    quad(-50.0f, -50.0f, -h, 50.0f);
    quad(h, -50.0f, 50.0f, 50.0f);
    quad(-h, -50.0f, h, -h);
    quad(-h, h, h, 50.0f);
    return TriangleMeshGeometry::Create(std::move(vertices), std::move(triangles), {}, {}, nullptr);
}

struct SeamCrossing {
    const char* name;
    btVector3 start;
    btVector3 velocity;
};

class UnsharedSeams : public ::testing::TestWithParam<SeamCrossing> {};

// A ball rolling over the flat ground where the strip beside the hole meets a wide quad is not
// stopped by the seam, which a step of gravity would otherwise let it meet as a kerb.
TEST_P(UnsharedSeams, ABallSlidesOverTheSeamBesideTheHoleWithoutLosingSpeed) {
    const SeamCrossing& crossing = GetParam();
    PhysicsScene scene;
    AddStatic(scene,
              CollisionShape::TriangleMesh(GroundWithHoleGeometry(0.108f), btVector3(1, 1, 1)),
              At(btVector3(0, 0, 0)));
    const float radius = 0.02135f;
    int ballCollider = -1;
    const int ball =
        AddBall(scene, crossing.start + btVector3(0, radius, 0), radius, &ballCollider);
    scene.collider(ballCollider).material =
        Material(0.0f, 0.0f, PhysicMaterialCombine::Minimum, PhysicMaterialCombine::Average);
    scene.SetBodyVelocity(ball, crossing.velocity);
    // 50 steps are 1 s, so the distance expected below is simply the velocity. The first crossing,
    // for example, goes from x 0.3 to -0.3 and passes both seams, at 0.054 and -0.054.
    for (int i = 0; i < 50; ++i) {
        scene.Step(kStep);
        // A kerb would throw it up by centimetres a second.
        EXPECT_NEAR(scene.body(ball).velocity.y(), 0.0f, 1e-3) << "step " << i;
    }
    const SimBody& b = scene.body(ball);
    EXPECT_NEAR(b.velocity.length(), crossing.velocity.length(), 1e-3f);
    const btVector3 travelled = b.position - crossing.start;
    EXPECT_NEAR(travelled.x(), crossing.velocity.x() * 50 * kStep, 0.01f);
    EXPECT_NEAR(travelled.z(), crossing.velocity.z() * 50 * kStep, 0.01f);
    EXPECT_NEAR(b.position.y(), radius, 1e-4f);
}

// The crossings pass beside the hole and not over it. The last one runs at x 0.065, with the
// hole's edge at 0.054, so part of the ball hangs over the opening while its centre stays above
// the ground.
INSTANTIATE_TEST_SUITE_P(
    Crossings, UnsharedSeams,
    ::testing::Values(
        SeamCrossing{"FromTheWideQuadOverTheStrip", btVector3(0.3f, 0, 0.4f),
                     btVector3(-0.6f, 0, 0)},
        SeamCrossing{"FromTheStripOntoTheWideQuad", btVector3(0.0f, 0, 0.4f),
                     btVector3(0.6f, 0, 0)},
        SeamCrossing{"SlantingOverBothSeams", btVector3(-0.3f, 0, 0.2f), btVector3(0.5f, 0, 0.3f)},
        SeamCrossing{"AlongTheSeam", btVector3(0.054f, 0, 0.1f), btVector3(0.0f, 0, 0.6f)},
        SeamCrossing{"PastTheHolesCorner", btVector3(0.065f, 0, -0.3f), btVector3(0.0f, 0, 0.6f)}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// Flat ground around a cup cut as a polygon, its walls and bottom in the same mesh: the rim is
// an edge the ground shares with a wall that falls away from it. `turn` turns the polygon about
// the cup's axis (0: a corner points at -z).
std::shared_ptr<TriangleMeshGeometry> CutGroundGeometry(int sides, float radius, float depth,
                                                        float turn) {
    std::vector<btVector3> vertices;
    std::vector<int> triangles;
    // Adds a vertex at corner k, at distance r from the axis, and returns its index. With k = 0
    // and no turn the angle is 0 and the corner lies at z = -r.
    const auto corner = [&](int k, float r, float y) {
        const float a = turn + SIMD_2_PI * static_cast<float>(k) / static_cast<float>(sides);
        vertices.emplace_back(r * std::sin(a), y, -r * std::cos(a));
        return static_cast<int>(vertices.size()) - 1;
    };
    // The middle of the cup's bottom has to be the first vertex, because the triangles of the
    // bottom refer to it as index 0.
    vertices.emplace_back(0.0f, -depth, 0.0f);
    for (int k = 0; k < sides; ++k) {
        // Ground and wall of one sector use the same two rim vertices, which is what makes the rim
        // a shared edge. Neighbouring sectors add their corners anew at the same places, and k + 1
        // on the last one comes back round to the first.
        const int rim = corner(k, radius, 0.0f);
        const int rimNext = corner(k + 1, radius, 0.0f);
        const int far = corner(k, 3.0f, 0.0f);
        const int farNext = corner(k + 1, 3.0f, 0.0f);
        const int low = corner(k, radius, -depth);
        const int lowNext = corner(k + 1, radius, -depth);
        triangles.insert(triangles.end(), {rim, far, rimNext, rimNext, far, farNext});
        triangles.insert(triangles.end(), {rim, rimNext, low, low, rimNext, lowNext});
        triangles.insert(triangles.end(), {0, lowNext, low});
    }
    return TriangleMeshGeometry::Create(std::move(vertices), std::move(triangles), {}, {}, nullptr);
}

struct RimApproach {
    const char* name;
    float turn;    // of the cup's polygon
    float offset;  // of the ball's line from the cup's centre, sideways
    float speed;
};

class CutRim : public ::testing::TestWithParam<RimApproach> {};

// A putt rolling at the cup is not thrown back by the rim: a ball sunk into the ground by a step
// of gravity reaches the wall's top edge while its centre is still over the ground, and meeting
// that edge as the wall's face would make a kerb of it.
TEST_P(CutRim, APuttRollsOverTheRimAndDropsIn) {
    const RimApproach& c = GetParam();
    PhysicsScene scene;
    AddStatic(scene,
              CollisionShape::TriangleMesh(CutGroundGeometry(8, 0.054f, 0.1f, c.turn),
                                           btVector3(1, 1, 1)),
              At(btVector3(0, 0, 0)));
    const float radius = 0.02135f;
    const int ball = AddBall(scene, btVector3(c.offset, radius, -0.4f), radius);
    scene.SetBodyVelocity(ball, btVector3(0, 0, c.speed));
    // 150 steps are 3 s. Even if friction brought the slowest putt down to 5/7 of 0.3 m/s, it
    // would cover the 0.35 m to the rim in about 1.6 s, leaving time to drop and settle.
    for (int i = 0; i < 150; ++i) {
        scene.Step(kStep);
        const SimBody& b = scene.body(ball);
        // The forward speed is checked as long as the ball is less than 1 cm below its rolling
        // height. Once it has dropped further, it may bounce back off the far wall.
        if (b.position.y() > radius - 0.01f) {
            ASSERT_GT(b.velocity.z(), 0.0f)
                << "thrown back at step " << i << ", z " << b.position.z();
        }
    }
    const btVector3 rest = scene.body(ball).position;
    // The bottom is at -0.1, so a ball lying on it has its centre near -0.079. Anything above
    // -0.05 would mean it is stuck at the rim or still outside.
    EXPECT_LT(rest.y(), -0.05f) << "down in the cup";
    EXPECT_LT(btVector3(rest.x(), 0, rest.z()).length(), 0.054f);
}

// The polygon has 8 sides, with a corner each 45 degrees. A turn of half that, pi / 8, brings the
// middle of a side to face the ball in place of a corner.
INSTANTIATE_TEST_SUITE_P(Approaches, CutRim,
                         ::testing::Values(RimApproach{"SlowAtACorner", 0.0f, 0.0f, 0.3f},
                                           RimApproach{"AtACorner", 0.0f, 0.0f, 0.46f},
                                           RimApproach{"BriskAtACorner", 0.0f, 0.0f, 0.75f},
                                           RimApproach{"SlowAtAnEdge", SIMD_PI / 8.0f, 0.0f, 0.3f},
                                           RimApproach{"AtAnEdge", SIMD_PI / 8.0f, 0.0f, 0.46f},
                                           RimApproach{"OffCentreAtACorner", 0.0f, 0.02f, 0.46f},
                                           RimApproach{"OffCentreAtAnEdge", SIMD_PI / 8.0f, -0.025f,
                                                       0.6f}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

struct SlopeCase {
    const char* name;
    float friction;
    bool sphere;
    float expectedAcceleration;  // along the slope, as a share of g sin(theta)
};

class Slope : public ::testing::TestWithParam<SlopeCase> {};

TEST_P(Slope, RestsWithFrictionAndSlidesWithout) {
    const SlopeCase c = GetParam();
    const float angle = 20.0f * 3.14159265f / 180.0f;
    PhysicsScene scene;
    const btQuaternion tilt(btVector3(1, 0, 0), angle);  // the surface falls towards -z
    // The shift is applied first and the tilt second, so the 40 by 40 mesh is centred on the
    // origin before it turns. The tilted surface then passes through the origin, and a body placed
    // 0.1 along the normal just touches it.
    const int ground = AddStatic(
        scene, CollisionShape::TriangleMesh(GridGeometry(4, 4, 40, 40), btVector3(1, 1, 1)),
        At(btVector3(0, 0, 0), tilt) * At(btVector3(-20, 0, -20)));
    // The body gets the same friction further down, so averaging the two gives the value in the
    // table.
    scene.collider(ground).material = Material(c.friction, 0.0f);
    const btVector3 normal = quatRotate(tilt, btVector3(0, 1, 0));
    const int body = scene.CreateBody(nullptr);
    scene.SetBodyPose(body, normal * 0.1f, tilt);
    const int collider = scene.CreateCollider(
        c.sphere ? CollisionShape::Sphere(0.1f) : CollisionShape::Box(btVector3(0.1f, 0.1f, 0.1f)),
        nullptr);
    scene.collider(collider).material = Material(c.friction, 0.0f);
    scene.AttachCollider(collider, body, btTransform::getIdentity());
    StepN(scene, 5);
    const btVector3 start = scene.body(body).position;
    const int steps = 50;
    StepN(scene, steps);
    const btVector3 moved = scene.body(body).position - start;
    // Turned by the tilt, +z gets a y of -sin 20 degrees, about -0.34, so this vector points down
    // the slope and a positive distance along it means sliding down.
    const btVector3 downhill = quatRotate(tilt, btVector3(0, 0, 1));
    const float along = moved.dot(downhill);
    const float gs = 9.81f * std::sin(angle);
    if (c.expectedAcceleration == 0.0f) {
        EXPECT_NEAR(along, 0.0f, 1e-4) << c.name;
    } else {
        // Steps 6 to 55 of v_i = a dt i, each moving v_i dt.
        const float expected = c.expectedAcceleration * gs * kStep * kStep * (55 * 56 / 2 - 15);
        EXPECT_NEAR(along, expected, 0.01f * expected) << c.name;
    }
    EXPECT_NEAR(moved.dot(normal), 0.0f, 1e-3) << c.name;
}

// Friction 0.6 holds the box because it is more than tan 20 degrees, 0.364. A solid sphere that
// rolls puts part of the pull into its spin and gets 1 / (1 + 2/5) = 5/7 of the sliding
// acceleration.
INSTANTIATE_TEST_SUITE_P(Table, Slope,
                         ::testing::Values(SlopeCase{"box held by friction", 0.6f, false, 0.0f},
                                           SlopeCase{"box slides without", 0.0f, false, 1.0f},
                                           SlopeCase{"sphere slides without", 0.0f, true, 1.0f},
                                           SlopeCase{"sphere rolls with", 0.6f, true, 5.0f / 7.0f}),
                         [](const auto& testInfo) {
                             std::string name = testInfo.param.name;
                             for (char& ch : name) {
                                 if (ch == ' ') {
                                     ch = '_';
                                 }
                             }
                             return name;
                         });

TEST(Contacts, FrozenSphereRestsOnASlopeWithoutCreeping) {
    const float angle = 15.0f * 3.14159265f / 180.0f;
    PhysicsScene scene;
    const btQuaternion tilt(btVector3(0, 0, 1), angle);
    AddStatic(scene, CollisionShape::Box(btVector3(10, 0.5f, 10)),
              At(quatRotate(tilt, btVector3(0, -0.5f, 0)), tilt));
    const btVector3 normal = quatRotate(tilt, btVector3(0, 1, 0));
    const int ball = AddBall(scene, normal * 0.05f, 0.05f);
    // With its rotation frozen the sphere cannot roll away, so friction alone has to hold it. Ten
    // steps let it settle; over the next 4 s it may drift less than a tenth of a millimetre.
    scene.body(ball).freezeRotation = true;
    StepN(scene, 10);
    const btVector3 start = scene.body(ball).position;
    StepN(scene, 200);
    EXPECT_LT((scene.body(ball).position - start).length(), 1e-4f);
}

TEST(Contacts, SlidingFrictionBrakesByMuG) {
    PhysicsScene scene;
    const int ground =
        AddStatic(scene, CollisionShape::Box(btVector3(50, 0.5f, 50)), At(btVector3(0, -0.5f, 0)));
    scene.collider(ground).material = Material(0.2f, 0.0f, C::Average);
    int ballCollider = -1;
    const int ball = AddBall(scene, btVector3(0, 0.05f, 0), 0.05f, &ballCollider);
    // Maximum outranks the ground's average, so the pair's friction is 0.2 and not 0.1. Over 50
    // steps, or 1 s, it takes off 0.2 * 9.81 = 1.96 m/s and leaves about 3.04; the average would
    // leave 4.02.
    scene.collider(ballCollider).material = Material(0.0f, 0.0f, C::Maximum);
    // Without the freeze the ball would start to roll, and the braking would end once it did.
    scene.body(ball).freezeRotation = true;
    scene.SetBodyVelocity(ball, btVector3(5, 0, 0));
    StepN(scene, 50);
    EXPECT_NEAR(scene.body(ball).velocity.x(), 5.0f - 0.2f * 9.81f * 1.0f, 0.02f);
}

TEST(Contacts, VelocitySetAfterAStepReplacesTheResponse) {
    PhysicsScene scene;
    AddStatic(scene, CollisionShape::Box(btVector3(5, 0.5f, 5)), At(btVector3(0, -0.5f, 0)));
    const int ball = AddBall(scene, btVector3(0, 0.12f, 0), 0.1f);
    scene.SetBodyVelocity(ball, btVector3(0, -5, 0));
    // The gap is 0.02 and the ball would move 0.1 in this step, so the contact is already solved
    // when the new velocity is set.
    scene.Step(kStep);
    ASSERT_FALSE(scene.events().empty());
    // As a contact callback would: the game's own bounce.
    scene.SetBodyVelocity(ball, btVector3(1, 3, 0));
    scene.Step(kStep);
    EXPECT_NEAR(scene.body(ball).velocity.y(), 3.0f - 9.81f * kStep, 1e-4);
    EXPECT_NEAR(scene.body(ball).velocity.x(), 1.0f, 1e-4);
}

TEST(Contacts, RestingBodyFallsAsleepAndWakesOnAVelocitySet) {
    PhysicsScene scene;
    AddStatic(scene, CollisionShape::Box(btVector3(5, 0.5f, 5)), At(btVector3(0, -0.5f, 0)));
    const int ball = AddBall(scene, btVector3(0, 0.1f, 0), 0.1f);
    scene.body(ball).sleepThreshold = 0.1f;
    StepN(scene, 30);
    EXPECT_TRUE(scene.body(ball).sleeping);
    // Asleep: the contact holds without stays.
    scene.Step(kStep);
    EXPECT_TRUE(scene.events().empty());
    scene.SetBodyVelocity(ball, btVector3(2, 0, 0));
    EXPECT_FALSE(scene.body(ball).sleeping);
    scene.Step(kStep);
    ASSERT_EQ(scene.events().size(), 1u);
    // A stay and not an enter: the contact was kept while the body slept, although no events were
    // sent for it.
    EXPECT_EQ(scene.events()[0].phase, ContactPhase::Stay);
    EXPECT_GT(scene.body(ball).position.x(), 0.0f);
}

TEST(Contacts, TriggersReportEnterStayExitWithoutResponse) {
    PhysicsScene scene;
    scene.gravity = btVector3(0, 0, 0);
    const int volume =
        AddStatic(scene, CollisionShape::Box(btVector3(0.5f, 0.5f, 0.5f)), At(btVector3(0, 0, 0)));
    scene.SetColliderTrigger(volume, true);
    const int ball = AddBall(scene, btVector3(-1, 0, 0), 0.1f);
    scene.SetBodyVelocity(ball, btVector3(10, 0, 0));
    Recorder events;
    for (int i = 0; i < 12; ++i) {
        scene.Step(kStep);
        events.Take(scene, i);
    }
    EXPECT_EQ(events.enters, 1);
    EXPECT_EQ(events.exits, 1);
    // The ball moves 0.2 a step and touches the box while its centre is between -0.6 and 0.6. The
    // steps ending at -0.4, -0.2, 0, 0.2 and 0.4 are surely inside; the lower bound leaves room
    // for rounding at both ends.
    EXPECT_GE(events.stays, 3);
    EXPECT_TRUE(events.firstEnter.trigger);
    EXPECT_FLOAT_EQ(scene.body(ball).velocity.x(), 10.0f);
}

TEST(Contacts, KinematicBodyMeetsStaticTriggerButNotStaticSolid) {
    PhysicsScene scene;
    const int volume =
        AddStatic(scene, CollisionShape::Box(btVector3(0.5f, 0.5f, 0.5f)), At(btVector3(0, 0, 0)));
    scene.SetColliderTrigger(volume, true);
    AddStatic(scene, CollisionShape::Box(btVector3(0.5f, 0.5f, 0.5f)), At(btVector3(5, 0, 0)));
    const int club = AddBall(scene, btVector3(-2, 0, 0), 0.1f);
    scene.SetBodyKinematic(club, true);
    Recorder inTrigger;
    // The pose is set directly and then stepped once, so the club meets each box by being placed
    // in it, with no path in between.
    scene.SetBodyPose(club, btVector3(0, 0, 0), btQuaternion::getIdentity());
    scene.Step(kStep);
    inTrigger.Take(scene, 0);
    EXPECT_EQ(inTrigger.enters, 1);
    // A fresh recorder, so the counts show the second step alone.
    Recorder inSolid;
    scene.SetBodyPose(club, btVector3(5, 0, 0), btQuaternion::getIdentity());
    scene.Step(kStep);
    inSolid.Take(scene, 1);
    EXPECT_EQ(inSolid.enters, 0);
    EXPECT_EQ(inSolid.exits, 1);  // left the trigger
    // The club keeps the place it was given in the middle of the solid box: a static solid does
    // not push a kinematic body out.
    EXPECT_FLOAT_EQ(scene.body(club).position.x(), 5.0f);
}

TEST(Contacts, IgnoredLayersPassThrough) {
    PhysicsScene scene;
    const int ground =
        AddStatic(scene, CollisionShape::Box(btVector3(5, 0.5f, 5)), At(btVector3(0, -0.5f, 0)));
    scene.collider(ground).layer = 16;
    int ballCollider = -1;
    const int ball = AddBall(scene, btVector3(0, 0.2f, 0), 0.1f, &ballCollider);
    scene.collider(ballCollider).layer = 3;
    scene.IgnoreLayerCollision(3, 16, true);
    EXPECT_TRUE(scene.GetIgnoreLayerCollision(16, 3));
    StepN(scene, 20);
    // Twenty steps of free fall are 0.82 m, from 0.2 down to about -0.62. The ignored pair also
    // has to stay out of the event list.
    EXPECT_LT(scene.body(ball).position.y(), -0.2f);
    EXPECT_TRUE(scene.events().empty());
}

TEST(Contacts, DisabledColliderEndsItsContacts) {
    PhysicsScene scene;
    const int ground =
        AddStatic(scene, CollisionShape::Box(btVector3(5, 0.5f, 5)), At(btVector3(0, -0.5f, 0)));
    const int ball = AddBall(scene, btVector3(0, 0.1f, 0), 0.1f);
    StepN(scene, 5);
    scene.SetColliderEnabled(ground, false);
    StepN(scene, 5);
    // Five steps of fall are 0.059, so the ball goes from 0.1 to about 0.041, which it could not
    // reach on a solid ground. The list is read after the last of these steps, when nothing is
    // touching any more.
    EXPECT_LT(scene.body(ball).position.y(), 0.05f);
    EXPECT_TRUE(scene.events().empty());
}

TEST(Contacts, TwoBallsCollideHeadOn) {
    PhysicsScene scene;
    scene.gravity = btVector3(0, 0, 0);
    int ca = -1;
    int cb = -1;
    const int a = AddBall(scene, btVector3(-0.33f, 0, 0), 0.1f, &ca);
    const int b = AddBall(scene, btVector3(0.33f, 0, 0), 0.1f, &cb);
    scene.collider(ca).material = Material(0.0f, 1.0f);
    scene.collider(cb).material = Material(0.0f, 1.0f);
    scene.SetBodyVelocity(a, btVector3(5, 0, 0));
    scene.SetBodyVelocity(b, btVector3(-5, 0, 0));
    StepN(scene, 10);
    // The gap of 0.66 - 0.2 = 0.46 closes by 0.2 a step, so the balls meet in the third step. Both
    // are set up alike and have full bounciness, so a head-on hit makes them swap velocities.
    EXPECT_NEAR(scene.body(a).velocity.x(), -5.0f, 1e-3);
    EXPECT_NEAR(scene.body(b).velocity.x(), 5.0f, 1e-3);
}

}  // namespace
}  // namespace engine::test
