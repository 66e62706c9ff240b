/*
 * Checks ray, sphere-cast, overlap, penetration and closest-point queries against small scenes
 * whose answers can be worked out by hand, and checks rays also against a one-by-one test of many
 * colliders. The ray, cast and overlap tests build a PhysicsScene, add colliders through the
 * fixture helpers, construct a PhysicsQueries on it and compare ids, distances, points and
 * normals. The table-driven tests keep their inputs and answers in case structs, one row per run.
 * ComputePenetration and ClosestPoint receive shapes and poses directly, so the scenes in those
 * tests hold no colliders.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "SceneFixtures.h"
#include "engine/physics/HeightFieldGeometry.h"
#include "engine/physics/PhysicsQueries.h"

namespace engine::test {
namespace {

// Layer mask with all 32 bits set, so no layer is filtered out. Bit n stands for layer n: 1u << 16
// selects layer 16.
constexpr std::uint32_t kAll = 0xFFFFFFFFu;
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// Makes a row's readable name usable as a googletest parameter name, which may not hold spaces or
// commas: "sphere from inside" becomes "sphere_from_inside". Other characters pass unchanged, so a
// new row's name must otherwise use letters, digits and underscores, and must differ from the
// other names in its table.
std::string Named(std::string name) {
    for (char& ch : name) {
        if (ch == ' ' || ch == ',') {
            ch = '_';
        }
    }
    return name;
}

// One ray against one collider. The direction need not have unit length, and expectedDistance is
// read only when expectHit is true, so rows that miss leave it at 0.
struct RayCase {
    const char* name;
    std::function<int(PhysicsScene&)> build;  // returns the collider to check
    btVector3 origin;
    btVector3 direction;
    bool hitTriggers;
    bool expectHit;
    float expectedDistance;
};

class RayConventions : public ::testing::TestWithParam<RayCase> {};

TEST_P(RayConventions, HitsOnlyWhatTheRulesAllow) {
    const RayCase c = GetParam();
    PhysicsScene scene;
    const int target = c.build(scene);
    PhysicsQueries queries(scene);
    QueryHit hit;
    // The reach of 100 is part of the table's contract: the "too short" row starts at z = -300,
    // which puts the sphere's surface 299.5 away.
    const bool found = queries.Raycast(c.origin, c.direction, 100.0f, kAll, c.hitTriggers, &hit);
    ASSERT_EQ(found, c.expectHit) << c.name;
    if (found) {
        EXPECT_EQ(hit.collider, target);
        EXPECT_NEAR(hit.distance, c.expectedDistance, 1e-4) << c.name;
        EXPECT_NEAR(hit.normal.length(), 1.0f, 1e-5);
        // A reported normal must face back towards the ray's origin. The direction is normalised
        // first because some rows pass a longer one.
        EXPECT_LT(hit.normal.dot(c.direction.normalized()), 0.0f) << c.name;
    }
}

// A 2 x 2 grid shifted by (-1, 0, -1), so that it spans -1 to 1 in x and z at y = 0, with its
// front faces up.
int Plane(PhysicsScene& s) {
    return AddStatic(s, CollisionShape::TriangleMesh(GridGeometry(2, 2, 2, 2), btVector3(1, 1, 1)),
                     At(btVector3(-1, 0, -1)));
}
int Ball(PhysicsScene& s) {
    return AddStatic(s, CollisionShape::Sphere(0.5f), At(btVector3(0, 0, 0)));
}
int Crate(PhysicsScene& s) {
    return AddStatic(s, CollisionShape::Box(btVector3(0.5f, 0.5f, 0.5f)), At(btVector3(0, 0, 0)));
}
// The 2.0 is the whole height, caps included, and axis 1 is y. The top is therefore at y = 1,
// which the "capsule cap" row meets after 4 units from y = 5.
int Pill(PhysicsScene& s) {
    return AddStatic(s, CollisionShape::Capsule(0.25f, 2.0f, 1), At(btVector3(0, 0, 0)));
}
// A tetrahedron with its base at y = 0 and its apex at (0, 1, 0).
int Hull(PhysicsScene& s) {
    return AddStatic(s,
                     CollisionShape::ConvexHull({btVector3(-1, 0, -1), btVector3(1, 0, -1),
                                                 btVector3(0, 0, 1), btVector3(0, 1, 0)}),
                     At(btVector3(0, 0, 0)));
}
// Returns the collider id like the plain builders, so one builder serves both the row that asks
// for triggers and the row that skips them.
int TriggerBall(PhysicsScene& s) {
    const int c = Ball(s);
    s.SetColliderTrigger(c, true);
    return c;
}
int DisabledBall(PhysicsScene& s) {
    const int c = Ball(s);
    s.SetColliderEnabled(c, false);
    return c;
}

// The rules in the table: meshes are hit from the front only, and a ray that starts inside a solid
// shape misses it. Distances are lengths in space, not multiples of the direction: "box from
// outside" goes from y = 3 to the top at 0.5 with direction (0, -2, 0) and must report 2.5, not
// 1.25.
INSTANTIATE_TEST_SUITE_P(
    Table, RayConventions,
    ::testing::Values(
        RayCase{"mesh front face", Plane, {0.3f, 2, 0.2f}, {0, -1, 0}, true, true, 2.0f},
        RayCase{"mesh back face", Plane, {0.3f, -2, 0.2f}, {0, 1, 0}, true, false, 0},
        RayCase{"slanted ray on mesh", Plane, {0, 1, 0}, {1, -1, 0}, true, true, std::sqrt(2.0f)},
        RayCase{"sphere from outside", Ball, {0, 0, -3}, {0, 0, 1}, true, true, 2.5f},
        RayCase{"sphere from inside", Ball, {0, 0.1f, 0}, {0, 0, 1}, true, false, 0},
        RayCase{"box from outside", Crate, {0, 3, 0.2f}, {0, -2, 0}, true, true, 2.5f},
        RayCase{"box from inside", Crate, {0.2f, 0, 0}, {1, 0, 0}, true, false, 0},
        RayCase{"capsule side", Pill, {-3, 0.5f, 0}, {1, 0, 0}, true, true, 2.75f},
        RayCase{"capsule cap", Pill, {0, 5, 0}, {0, -1, 0}, true, true, 4.0f},
        RayCase{"capsule from inside", Pill, {0, 0.9f, 0}, {0, 1, 0}, true, false, 0},
        RayCase{"hull from outside", Hull, {0, 3, 0}, {0, -1, 0}, true, true, 2.0f},
        RayCase{"hull from inside", Hull, {0, 0.2f, 0}, {0, 1, 0}, true, false, 0},
        RayCase{"trigger hit when asked", TriggerBall, {0, 0, -3}, {0, 0, 1}, true, true, 2.5f},
        RayCase{"trigger skipped", TriggerBall, {0, 0, -3}, {0, 0, 1}, false, false, 0},
        RayCase{"disabled collider skipped", DisabledBall, {0, 0, -3}, {0, 0, 1}, true, false, 0},
        RayCase{"too short", Ball, {0, 0, -300}, {0, 0, 1}, true, false, 0}),
    [](const auto& testInfo) { return Named(testInfo.param.name); });

// The roof's top is at y = 5.1, above the ground at y = 0, so a ray from y = 1000 meets the roof
// first unless the mask leaves it out.
TEST(Queries, UnboundedRayKeepsItsPrecisionAndMaskSelectsLayers) {
    PhysicsScene scene;
    const int ground = Plane(scene);
    scene.collider(ground).layer = 16;
    const int roof =
        AddStatic(scene, CollisionShape::Box(btVector3(1, 0.1f, 1)), At(btVector3(0, 5, 0)));
    scene.collider(roof).layer = 2;
    PhysicsQueries queries(scene);
    QueryHit hit;
    // Only layer 16 is selected, so the ray passes through the roof on layer 2. An infinite reach
    // must not spoil the arithmetic: the distance still has to come out as 1000 within a
    // millimetre.
    ASSERT_TRUE(queries.Raycast(btVector3(0.2f, 1000, 0.3f), btVector3(0, -1, 0), kInfinity,
                                1u << 16, true, &hit));
    EXPECT_EQ(hit.collider, ground);
    EXPECT_NEAR(hit.distance, 1000.0f, 1e-3);
    EXPECT_NEAR(hit.point.y(), 0.0f, 1e-4);
    ASSERT_TRUE(queries.Raycast(btVector3(0.2f, 1000, 0.3f), btVector3(0, -1, 0), kInfinity, kAll,
                                true, &hit));
    EXPECT_EQ(hit.collider, roof);
    // RaycastAll returns its hits nearest first, so the order of the results is checked as well as
    // their number. The direction has length 3 and must not change which colliders are found.
    const std::vector<QueryHit> all =
        queries.RaycastAll(btVector3(0.2f, 1000, 0.3f), btVector3(0, -3, 0), kInfinity, kAll, true);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].collider, roof);
    EXPECT_EQ(all[1].collider, ground);
}

// The ray's candidates come from a walk of the broadphase's trees: among many colliders, some
// moved (so the broadphase holds them apart from the still ones), every ray must find exactly the
// colliders a test of each one alone finds, and the nearest of them.
TEST(Queries, RaysAmongManyCollidersFindEveryOneTheyMeet) {
    PhysicsScene scene;
    scene.gravity = btVector3(0, 0, 0);
    std::vector<int> colliders;
    // A fixed seed lets a failing ray number be reproduced from run to run of the same build.
    std::uint32_t seed = 12345;
    const auto next = [&seed](float lo, float hi) {
        // A linear congruential step that relies on unsigned arithmetic wrapping at 32 bits. The
        // top 24 bits are then divided by 2^24; a float holds 24-bit integers exactly, so the
        // fraction lies in 0 to just under 1 before it is scaled to lo..hi.
        seed = seed * 1664525u + 1013904223u;
        return lo + (hi - lo) * static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    // The remainder of i by 3 picks the kind, giving 40 turned boxes, 40 static spheres and 40
    // moving balls.
    for (int i = 0; i < 120; ++i) {
        const btVector3 at(next(-20, 20), next(-20, 20), next(-20, 20));
        if (i % 3 == 0) {
            colliders.push_back(AddStatic(
                scene, CollisionShape::Box(btVector3(next(0.2f, 2), next(0.2f, 2), next(0.2f, 2))),
                At(at, btQuaternion(btVector3(0, 1, 0), next(0, 3)))));
        } else if (i % 3 == 1) {
            colliders.push_back(AddStatic(scene, CollisionShape::Sphere(next(0.2f, 1.5f)), At(at)));
        } else {
            int collider = -1;
            const int body = AddBall(scene, at, next(0.2f, 1), &collider);
            scene.SetBodyVelocity(body, btVector3(next(-3, 3), next(-3, 3), next(-3, 3)));
            colliders.push_back(collider);
        }
    }
    // A 50 x 50 floor at y = -21, centred under the crowd, so that mesh hits are mixed with hits
    // on solid shapes.
    colliders.push_back(AddStatic(
        scene, CollisionShape::TriangleMesh(GridGeometry(8, 8, 50, 50), btVector3(1, 1, 1)),
        At(btVector3(-25, -21, -25))));
    // Five steps of 0.02 s carry the balls up to 0.3 along each axis. Gravity is zero, so only the
    // velocities set above and any contacts move them.
    StepN(scene, 5);
    PhysicsQueries queries(scene);
    // Straight down and up take the broadphase's vertical walk.
    const btVector3 axes[] = {{0, -1, 0}, {0, 1, 0}, {1, 0, 0}, {0, 0, -1}, {1, 1, 0}};
    for (int r = 0; r < 400; ++r) {
        const btVector3 origin(next(-30, 30), next(-30, 30), next(-30, 30));
        // Even rays cycle through the five fixed directions and odd rays are random: r = 0 and 10
        // go straight down, r = 2 and 12 straight up.
        const btVector3 direction =
            r % 2 == 0 ? axes[r / 2 % 5] : btVector3(next(-1, 1), next(-1, 1), next(-1, 1));
        // A direction of almost no length cannot be normalised reliably, so such a ray is skipped.
        if (direction.fuzzyZero()) {
            continue;
        }
        // Every fifth ray is unbounded. An even multiple of 5 is a multiple of 10, so the
        // unbounded rays among the fixed directions are the ones straight down; the odd multiples
        // supply unbounded random rays.
        const float reach = r % 5 == 0 ? kInfinity : next(5, 60);
        std::vector<int> expected;
        QueryHit nearest;
        bool any = false;
        // The reference answer: each collider is tested alone, without a search for candidates,
        // while the nearest hit is tracked.
        for (int id : colliders) {
            QueryHit hit;
            if (queries.RaycastCollider(id, origin, direction, reach, &hit)) {
                expected.push_back(id);
                if (!any || hit.distance < nearest.distance) {
                    nearest = hit;
                    any = true;
                }
            }
        }
        std::vector<int> found;
        for (const QueryHit& hit : queries.RaycastAll(origin, direction, reach, kAll, true)) {
            found.push_back(hit.collider);
        }
        // RaycastAll orders by distance and the reference list follows creation order, so both are
        // sorted by id to compare them as sets.
        std::sort(expected.begin(), expected.end());
        std::sort(found.begin(), found.end());
        ASSERT_EQ(found, expected) << "ray " << r;
        QueryHit hit;
        ASSERT_EQ(queries.Raycast(origin, direction, reach, kAll, true, &hit), any) << "ray " << r;
        if (any) {
            // Only the distance is compared, because two colliders hit at the same distance would
            // both be right answers.
            EXPECT_FLOAT_EQ(hit.distance, nearest.distance) << "ray " << r;
        }
    }
}

// A point above a 4 x 4 grid of unit cells, with the triangle below it and that point's texture
// coordinates. Coordinates are the unscaled position divided by 4: (1.2, 2.3) gives (0.3, 0.575).
// The "scaled" row doubles the mesh and the point alike, so it must give the same triangle and
// coordinates as "lower half".
struct MeshHitCase {
    const char* name;
    btVector3 scale;
    btVector3 origin;
    int triangle;
    float u;
    float v;
};

class MeshHit : public ::testing::TestWithParam<MeshHitCase> {};

TEST_P(MeshHit, ReportsTriangleAndTextureCoordinates) {
    const MeshHitCase c = GetParam();
    PhysicsScene scene;
    AddStatic(scene, CollisionShape::TriangleMesh(GridGeometry(4, 4, 4, 4), c.scale),
              At(btVector3(0, 0, 0)));
    PhysicsQueries queries(scene);
    QueryHit hit;
    ASSERT_TRUE(queries.Raycast(c.origin, btVector3(0, -1, 0), 10.0f, kAll, true, &hit));
    EXPECT_EQ(hit.triangleIndex, c.triangle) << c.name;
    EXPECT_NEAR(hit.uv[0], c.u, 1e-4) << c.name;
    EXPECT_NEAR(hit.uv[1], c.v, 1e-4) << c.name;
    // The fixture stores uv2 as twice uv, so a result read from the wrong set would show up here.
    EXPECT_NEAR(hit.uv2[0], 2 * c.u, 1e-4) << c.name;
    EXPECT_NEAR(hit.uv2[1], 2 * c.v, 1e-4) << c.name;
    EXPECT_NEAR(hit.barycentric.x() + hit.barycentric.y() + hit.barycentric.z(), 1.0f, 1e-5);
}

// Cell (1, 2): triangles 18 (lower left half) and 19.
INSTANTIATE_TEST_SUITE_P(
    Table, MeshHit,
    ::testing::Values(MeshHitCase{"lower half", {1, 1, 1}, {1.2f, 1, 2.3f}, 18, 0.3f, 0.575f},
                      MeshHitCase{"upper half", {1, 1, 1}, {1.8f, 1, 2.7f}, 19, 0.45f, 0.675f},
                      MeshHitCase{"scaled", {2, 1, 2}, {2.4f, 1, 4.6f}, 18, 0.3f, 0.575f}),
    [](const auto& testInfo) { return Named(testInfo.param.name); });

// The same PhysicsQueries object is used before and after the shape is replaced, so results kept
// from the old shape would fail the later checks.
TEST(Queries, EditedMeshIsHitWhereItNowIs) {
    PhysicsScene scene;
    auto flat = GridGeometry(4, 4, 4, 4);
    const int ground = AddStatic(scene, CollisionShape::TriangleMesh(flat, btVector3(1, 1, 1)),
                                 At(btVector3(0, 0, 0)));
    PhysicsQueries queries(scene);
    QueryHit hit;
    ASSERT_TRUE(queries.Raycast(btVector3(1, 2, 1), btVector3(0, -1, 0), 10.0f, kAll, true, &hit));
    EXPECT_NEAR(hit.distance, 2.0f, 1e-4);

    // Raise the middle vertex (2, 2) by 1 m and rebuild.
    std::vector<btVector3> vertices = flat->vertices();
    // Vertices lie in rows of 5, one more than the 4 cells, so (2, 2) is vertex 12.
    vertices[2 * 5 + 2].setY(1.0f);
    auto raised = TriangleMeshGeometry::Create(vertices, flat->triangles(), {}, {}, nullptr);
    ASSERT_TRUE(raised);
    scene.SetColliderShape(ground, CollisionShape::TriangleMesh(raised, btVector3(1, 1, 1)));
    // Straight onto the raised vertex: from y = 5 down to y = 1 is 4.
    ASSERT_TRUE(queries.Raycast(btVector3(2, 5, 2), btVector3(0, -1, 0), 10.0f, kAll, true, &hit));
    EXPECT_NEAR(hit.distance, 4.0f, 1e-4);
    // Halfway along the edge from (1, 0, 2) to the peak (2, 1, 2), the surface has risen to 0.5.
    ASSERT_TRUE(
        queries.Raycast(btVector3(1.5f, 5, 2), btVector3(0, -1, 0), 10.0f, kAll, true, &hit));
    EXPECT_NEAR(hit.point.y(), 0.5f, 1e-4);
}

// Create reports failure with an empty result and a reason in the error string. The first mesh has
// one vertex, so index 1 is already out of range; the height field supplies 3 heights where a 3 x
// 3 grid needs 9.
TEST(Queries, BadMeshInputIsRefusedWithAReason) {
    std::string error;
    EXPECT_FALSE(TriangleMeshGeometry::Create({btVector3(0, 0, 0)}, {0, 0, 1}, {}, {}, &error));
    EXPECT_EQ(error, "triangle index out of range");
    EXPECT_FALSE(TriangleMeshGeometry::Create(
        {btVector3(0, 0, 0), btVector3(1, 0, 0), btVector3(0, std::nanf(""), 1)}, {0, 1, 2}, {}, {},
        &error));
    EXPECT_EQ(error, "vertex position is not finite");
    EXPECT_FALSE(HeightFieldGeometry::Create(3, 3, {0, 0, 0}, &error));
    EXPECT_EQ(error, "height count does not match the grid");
}

TEST(Queries, HeightFieldIsHitFromAboveAtItsHeight) {
    PhysicsScene scene;
    // Only the far corner is raised; the first cell is flat.
    auto field = HeightFieldGeometry::Create(3, 3, {0, 0, 0, 0, 0, 0, 0, 0, 2}, nullptr);
    ASSERT_TRUE(field);
    // The scale of 5 spreads the 3 x 3 samples from 10 to 20 in x and z. Heights are scaled by 1.5
    // and then moved up by 1, so the flat part is at y = 1 and the raised corner at 2 * 1.5 + 1 =
    // 4.
    AddStatic(scene, CollisionShape::HeightField(field, btVector3(5, 1.5f, 5)),
              At(btVector3(10, 1, 10)));
    PhysicsQueries queries(scene);
    QueryHit hit;
    ASSERT_TRUE(queries.Raycast(btVector3(12.5f, 50, 13), btVector3(0, -1, 0), kInfinity, kAll,
                                true, &hit));
    EXPECT_NEAR(hit.point.y(), 1.0f, 1e-4);
    EXPECT_GT(hit.normal.y(), 0.999f);
    // Just inside the corner, since a ray exactly on the border might miss. Over the last 0.01 in
    // each axis the slope of 3 in 5 lowers the surface by at most about 0.012, hence the wider
    // tolerance.
    ASSERT_TRUE(queries.Raycast(btVector3(19.99f, 50, 19.99f), btVector3(0, -1, 0), kInfinity, kAll,
                                true, &hit));
    EXPECT_NEAR(hit.point.y(), 4.0f, 0.02f);
    // From below the field is not hit, the same front-only rule as for meshes.
    EXPECT_FALSE(
        queries.Raycast(btVector3(12, -5, 12), btVector3(0, 1, 0), kInfinity, kAll, true, &hit));
}

// A sphere of radius 0.5 against a box of half size 1 at the origin. The direction and depth are
// the shortest move that takes the sphere out; rows without overlap leave them unused.
struct PenetrationCase {
    const char* name;
    btVector3 sphereCenter;
    btQuaternion boxRotation;
    bool overlap;
    btVector3 direction;
    float depth;
};

class Penetration : public ::testing::TestWithParam<PenetrationCase> {};

TEST_P(Penetration, SphereInBox) {
    const PenetrationCase c = GetParam();
    PhysicsScene scene;
    PhysicsQueries queries(scene);
    auto sphere = CollisionShape::Sphere(0.5f);
    auto box = CollisionShape::Box(btVector3(1, 1, 1));
    btVector3 direction;
    float depth = 0.0f;
    const bool overlap =
        queries.ComputePenetration(*sphere, At(c.sphereCenter), *box,
                                   At(btVector3(0, 0, 0), c.boxRotation), &direction, &depth);
    ASSERT_EQ(overlap, c.overlap) << c.name;
    if (overlap) {
        EXPECT_NEAR(depth, c.depth, 1e-4) << c.name;
        EXPECT_NEAR(direction.dot(c.direction), 1.0f, 1e-4) << c.name;
        // Moving the sphere along the answer separates them.
        btVector3 d2;
        // The extra 1e-3 takes the sphere past exact contact, where rounding could still report an
        // overlap.
        float depth2 = 0.0f;
        EXPECT_FALSE(
            queries.ComputePenetration(*sphere, At(c.sphereCenter + direction * (depth + 1e-3f)),
                                       *box, At(btVector3(0, 0, 0), c.boxRotation), &d2, &depth2))
            << c.name;
    }
}

const btQuaternion kNoTurn = btQuaternion::getIdentity();
// The angle is in radians: pi / 4 about y is 45 degrees, which points a vertical edge of the box
// along z.
const btQuaternion kQuarterTurn(btVector3(0, 1, 0), 3.14159265f / 4);
INSTANTIATE_TEST_SUITE_P(
    Table, Penetration,
    ::testing::Values(
        PenetrationCase{"resting on top", {0, 1.2f, 0}, kNoTurn, true, {0, 1, 0}, 0.3f},
        PenetrationCase{"centre inside near a side", {0.9f, 0, 0}, kNoTurn, true, {1, 0, 0}, 0.6f},
        PenetrationCase{
            "centre inside near the back", {0, 0, -0.95f}, kNoTurn, true, {0, 0, -1}, 0.55f},
        PenetrationCase{"apart", {0, 1.6f, 0}, kNoTurn, false, {0, 0, 0}, 0},
        PenetrationCase{"turned box edge",
                        {0, 0, 1.7f},
                        kQuarterTurn,
                        true,
                        {0, 0, 1},
                        0.5f - (1.7f - std::sqrt(2.0f))}),
    [](const auto& testInfo) { return Named(testInfo.param.name); });

// The half sizes add up to 2, so the boxes overlap by 0.5 in x, 1.8 in y and 2 in z. The answer
// must take the smallest, and it points the way the first box has to move.
TEST(Queries, PenetrationOfTwoBoxes) {
    PhysicsScene scene;
    PhysicsQueries queries(scene);
    auto box = CollisionShape::Box(btVector3(1, 1, 1));
    btVector3 direction;
    float depth = 0.0f;
    ASSERT_TRUE(queries.ComputePenetration(*box, At(btVector3(1.5f, 0.2f, 0)), *box,
                                           At(btVector3(0, 0, 0)), &direction, &depth));
    EXPECT_NEAR(depth, 0.5f, 1e-3);
    EXPECT_NEAR(direction.x(), 1.0f, 1e-3);
}

// The cast starts wholly inside the sphere of radius 0.3, which must be ignored both as nearest
// hit and in the list of all hits.
TEST(Queries, SphereCastIgnoresWhatItStartsIn) {
    PhysicsScene scene;
    const int ground =
        AddStatic(scene, CollisionShape::Box(btVector3(5, 0.5f, 5)), At(btVector3(0, -0.5f, 0)));
    const int around = AddStatic(scene, CollisionShape::Sphere(0.3f), At(btVector3(0, 1, 0)));
    PhysicsQueries queries(scene);
    QueryHit hit;
    ASSERT_TRUE(
        queries.SphereCast(btVector3(0, 1, 0), 0.1f, btVector3(0, -1, 0), 10.0f, kAll, true, &hit));
    EXPECT_EQ(hit.collider, ground);
    // The distance is how far the cast sphere's centre travels: from y = 1 to 0.1, where its
    // underside touches the ground. The hit point is that contact, not the centre.
    EXPECT_NEAR(hit.distance, 0.9f, 2e-3);
    EXPECT_NEAR(hit.point.y(), 0.0f, 2e-3);
    EXPECT_GT(hit.normal.y(), 0.99f);
    EXPECT_EQ(
        queries.SphereCastAll(btVector3(0, 1, 0), 0.1f, btVector3(0, -1, 0), 10.0f, kAll, true)
            .size(),
        1u);
    (void)around;
}

// The query sphere reaches 0.7 from (0, 0.2, 0). The near ball's centre is about 1.02 away, under
// the combined radii of 1.2, while the ball at x = 3 is well beyond them.
TEST(Queries, OverlapSphereFindsTouchedCollidersOnly) {
    PhysicsScene scene;
    const int near = AddStatic(scene, CollisionShape::Sphere(0.5f), At(btVector3(1, 0, 0)));
    AddStatic(scene, CollisionShape::Sphere(0.5f), At(btVector3(3, 0, 0)));
    const int mesh = Plane(scene);
    const int trigger = AddStatic(scene, CollisionShape::Box(btVector3(0.2f, 0.2f, 0.2f)),
                                  At(btVector3(0, 0.5f, 0)));
    scene.SetColliderTrigger(trigger, true);
    PhysicsQueries queries(scene);
    // The vectors are compared in order, so the ids must come back in creation order too.
    EXPECT_EQ(queries.OverlapSphere(btVector3(0, 0.2f, 0), 0.7f, kAll, true),
              (std::vector<int>{near, mesh, trigger}));
    EXPECT_EQ(queries.OverlapSphere(btVector3(0, 0.2f, 0), 0.7f, kAll, false),
              (std::vector<int>{near, mesh}));
}

TEST(Queries, ClosestPointOnShapes) {
    PhysicsScene scene;
    PhysicsQueries queries(scene);
    auto box = CollisionShape::Box(btVector3(1, 1, 1));
    EXPECT_EQ(queries.ClosestPoint(btVector3(3, 0.5f, 0), *box, At(btVector3(0, 0, 0))),
              btVector3(1, 0.5f, 0));
    // A point inside a solid shape is its own closest point.
    EXPECT_EQ(queries.ClosestPoint(btVector3(0.3f, 0.5f, 0), *box, At(btVector3(0, 0, 0))),
              btVector3(0.3f, 0.5f, 0));
    auto mesh = CollisionShape::TriangleMesh(GridGeometry(10, 10, 100, 100), btVector3(1, 1, 1));
    // Each cell is 10 wide and the point is 30 above the surface, so the answer lies straight
    // below it, inside a cell.
    const btVector3 onMesh =
        queries.ClosestPoint(btVector3(40.5f, 30, 60.5f), *mesh, At(btVector3(0, 0, 0)));
    EXPECT_NEAR((onMesh - btVector3(40.5f, 0, 60.5f)).length(), 0.0f, 1e-4);
    auto hull = CollisionShape::ConvexHull(
        {btVector3(-1, 0, -1), btVector3(1, 0, -1), btVector3(0, 0, 1), btVector3(0, 1, 0)});
    // From below, the closest point is on the base of the tetrahedron at y = 0.
    const btVector3 onHull =
        queries.ClosestPoint(btVector3(0, -2, 0), *hull, At(btVector3(0, 0, 0)));
    EXPECT_NEAR(onHull.y(), 0.0f, 1e-3);
}

}  // namespace
}  // namespace engine::test
