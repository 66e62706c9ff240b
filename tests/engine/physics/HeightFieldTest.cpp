/*
 * Holds the height field to the behaviour of a triangle mesh built from the same samples. The two
 * grounds live in separate scenes at one pose, and sphere contacts, ray hits and a thrown ball's
 * path are computed on both and compared, with the mesh as the reference. Because of that, the
 * contact and ray tables list inputs only and no expected results. The sphere against triangle
 * sweep is checked apart from the grounds, against times and normals worked out by hand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "SceneFixtures.h"
#include "engine/physics/ContactManifold.h"
#include "engine/physics/HeightFieldGeometry.h"
#include "engine/physics/Narrowphase.h"
#include "engine/physics/PhysicsQueries.h"
#include "engine/physics/PrimitiveQueries.h"
#include "engine/physics/QueryHit.h"
#include "engine/physics/TriangleQueries.h"

namespace engine::test {
namespace {

constexpr int kSamplesX = 9;
constexpr int kSamplesZ = 7;
// Nine by seven samples make eight by six cells, so the ground covers 12 m in x and 6 m in z. The
// mesh takes its heights from Bump unscaled, so the two grounds agree only while the y entry here
// is 1.
const btVector3 kSpacing(1.5f, 1.0f, 1.0f);

// The x % 3 term adds a sawtooth to the smooth waves, so neighbouring cells differ in slope.
// Heights stay between -0.3 and 0.4.
float Bump(int x, int z) {
    return 0.3f * std::sin(0.9f * static_cast<float>(x)) * std::cos(0.7f * static_cast<float>(z)) +
           0.05f * static_cast<float>(x % 3);
}

// The same bumpy ground as a height field and as a mesh split the same way, side by side in
// their own scenes at the same pose.
struct Ground {
    PhysicsScene fieldScene;
    PhysicsScene meshScene;
    int field = -1;
    int mesh = -1;
    btTransform pose;

    explicit Ground(const btTransform& at = At(btVector3(-3.0f, 0.2f, -4.0f))) : pose(at) {
        std::vector<float> heights;
        std::vector<btVector3> vertices;
        // The rows run along x with z in the outer loop, so sample (x, z) has the index z *
        // kSamplesX + x in both arrays. The triangle indices below depend on that order.
        for (int z = 0; z < kSamplesZ; ++z) {
            for (int x = 0; x < kSamplesX; ++x) {
                heights.push_back(Bump(x, z));
                vertices.emplace_back(static_cast<float>(x) * kSpacing.x(), Bump(x, z),
                                      static_cast<float>(z) * kSpacing.z());
            }
        }
        std::vector<int> triangles;
        for (int z = 0; z + 1 < kSamplesZ; ++z) {
            for (int x = 0; x + 1 < kSamplesX; ++x) {
                const int a = z * kSamplesX + x;
                const int b = a + kSamplesX;
                // Both triangles are wound to face up, and they share the diagonal from b to a +
                // 1. In the first cell a is 0 and b is 9, which gives 0, 9, 1 and 9, 10, 1.
                // Splitting along the other diagonal would describe a different surface wherever a
                // cell's four corners are not in one plane.
                triangles.insert(triangles.end(), {a, b, a + 1, b, b + 1, a + 1});
            }
        }
        field = AddStatic(
            fieldScene,
            CollisionShape::HeightField(
                HeightFieldGeometry::Create(kSamplesX, kSamplesZ, heights, nullptr), kSpacing),
            pose);
        mesh = AddStatic(meshScene,
                         CollisionShape::TriangleMesh(
                             TriangleMeshGeometry::Create(std::move(vertices), std::move(triangles),
                                                          {}, {}, nullptr),
                             btVector3(1, 1, 1)),
                         pose);
    }

    // Where a vertical ray at (x, z) meets the mesh.
    QueryHit Below(float x, float z) {
        // The ray's return value is dropped; the caller tells a miss from a hit by whether
        // collider is still negative.
        QueryHit hit;
        PhysicsQueries(meshScene).RaycastCollider(mesh, btVector3(x, 10, z), btVector3(0, -1, 0),
                                                  100.0f, &hit);
        return hit;
    }
};

// Contacts may come in a different order on the two grounds, so each mesh contact is searched for
// among the field's contacts. The count is compared first, and a mismatch there ends the helper
// before the search.
void ExpectSameContacts(const ContactManifold& field, const ContactManifold& mesh,
                        const std::string& name) {
    ASSERT_EQ(field.count(), mesh.count()) << name;
    for (int i = 0; i < mesh.count(); ++i) {
        bool matched = false;
        for (int j = 0; j < field.count() && !matched; ++j) {
            matched = (field[j].point - mesh[i].point).length() < 1e-4f &&
                      (field[j].normal - mesh[i].normal).length() < 1e-4f &&
                      std::fabs(field[j].depth - mesh[i].depth) < 1e-5f;
        }
        EXPECT_TRUE(matched) << name << ": the mesh's contact " << i << " at (" << mesh[i].point.x()
                             << ", " << mesh[i].point.y() << ", " << mesh[i].point.z()
                             << ") has no equal on the height field";
    }
}

struct ContactCase {
    const char* name;
    float x;  // world position over the ground
    float z;
    float radius;
    float sink;  // how far the sphere reaches below the surface along its normal
};

class HeightFieldContacts : public ::testing::TestWithParam<ContactCase> {};

// The grid's cells start at (-3, -4) and are 1.5 m by 1 m.
TEST_P(HeightFieldContacts, EqualThoseOfTheSameGroundAsAMesh) {
    const ContactCase& c = GetParam();
    Ground ground;
    const QueryHit surface = ground.Below(c.x, c.z);
    // This height is kept only when no ground lies below, as in "BeyondTheField". Otherwise the
    // centre is placed along the surface normal: with radius 0.021 and sink 0.008 it sits 0.013
    // from the face.
    btVector3 center = btVector3(c.x, 5.0f, c.z);
    if (surface.collider >= 0) {
        center = surface.point + surface.normal * (c.radius - c.sink);
    }
    auto sphere = CollisionShape::Sphere(c.radius);
    ContactManifold onField;
    ContactManifold onMesh;
    const PhysicsScene& fieldScene = ground.fieldScene;
    Narrowphase::Collide(*sphere, At(center), *fieldScene.collider(ground.field).shape, ground.pose,
                         0.002f, ground.fieldScene.world(), &onField);
    Narrowphase::Collide(*sphere, At(center), *ground.meshScene.collider(ground.mesh).shape,
                         ground.pose, 0.002f, ground.meshScene.world(), &onMesh);
    ExpectSameContacts(onField, onMesh, c.name);
}

// The positions follow from the cell grid. (-2.25, -3.5) is the middle of the first cell and so
// lies on its diagonal, x = 0 is the line two cells in, and (1.5004, -1.9997) is a fraction of a
// millimetre from a vertex. The ball of radius 0.9 is wider than a cell in both directions.
INSTANTIATE_TEST_SUITE_P(
    Table, HeightFieldContacts,
    ::testing::Values(ContactCase{"RestingOnAFace", -0.6f, -2.7f, 0.021f, 0.0f},
                      ContactCase{"SunkIntoAFace", 2.3f, -1.4f, 0.021f, 0.008f},
                      ContactCase{"OnACellDiagonal", -2.25f, -3.5f, 0.021f, 0.002f},
                      ContactCase{"OnAnEdgeBetweenCells", 0.0f, -1.6f, 0.021f, 0.003f},
                      ContactCase{"BesideAGridVertex", 1.5004f, -1.9997f, 0.021f, 0.004f},
                      ContactCase{"WideBallOverManyCells", 1.1f, -1.2f, 0.9f, 0.05f},
                      ContactCase{"AtTheFieldsOuterEdge", 8.999f, -1.5f, 0.021f, 0.004f},
                      ContactCase{"BeyondTheField", 12.0f, 0.0f, 0.021f, 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

struct RayCase {
    const char* name;
    btVector3 origin;
    btVector3 direction;
    float maxDistance;
};

class HeightFieldRays : public ::testing::TestWithParam<RayCase> {};

// A hit on one ground and a miss on the other ends the comparison at once. When both miss there is
// nothing more to compare, since the hit records matter only after a hit.
void ExpectSameRayHits(Ground& ground, const RayCase& c) {
    QueryHit onField;
    QueryHit onMesh;
    const bool fieldHit =
        PhysicsQueries(ground.fieldScene)
            .RaycastCollider(ground.field, c.origin, c.direction, c.maxDistance, &onField);
    const bool meshHit =
        PhysicsQueries(ground.meshScene)
            .RaycastCollider(ground.mesh, c.origin, c.direction, c.maxDistance, &onMesh);
    ASSERT_EQ(fieldHit, meshHit) << c.name;
    if (meshHit) {
        EXPECT_NEAR(onField.distance, onMesh.distance, 1e-4f) << c.name;
        EXPECT_LT((onField.normal - onMesh.normal).length(), 1e-4f) << c.name;
        EXPECT_LT((onField.point - onMesh.point).length(), 1e-4f) << c.name;
    }
}

TEST_P(HeightFieldRays, HitWhereTheSameGroundAsAMeshIsHit) {
    Ground ground;
    ExpectSameRayHits(ground, GetParam());
}

// A field turned about its up axis and tilted: the rays go into its frame and the normals out.
TEST_P(HeightFieldRays, HitATurnedFieldWhereTheSameTurnedMeshIsHit) {
    Ground ground(At(btVector3(-3.0f, 0.2f, -4.0f),
                     btQuaternion(btVector3(0.1f, 1.0f, 0.0f).normalized(), 0.4f)));
    ExpectSameRayHits(ground, GetParam());
}

// Directions need not have unit length, and both grounds get the same vector.
// "StopsShortOfTheGround" reaches down to y = 1, while the untilted ground, raised by 0.2, is
// never higher than 0.6. "FromNowhere" starts at a NaN, for which the field must give the same
// answer as the mesh.
INSTANTIATE_TEST_SUITE_P(
    Table, HeightFieldRays,
    ::testing::Values(
        RayCase{"StraightDown", btVector3(0.7f, 100, -1.3f), btVector3(0, -1, 0), 400.0f},
        RayCase{"DownBesideAVertex", btVector3(1.5004f, 5, -1.9997f), btVector3(0, -1, 0), 400.0f},
        RayCase{"SlantedAcrossManyCells", btVector3(-5, 3, -5), btVector3(2, -0.45f, 1.3f), 50.0f},
        RayCase{"SlantedBackwardsInXAndZ", btVector3(10, 2, 3), btVector3(-2.5f, -0.3f, -1.4f),
                50.0f},
        RayCase{"LowAndLevelIntoARise", btVector3(-4, 0.3f, -1.5f), btVector3(1, 0, 0), 50.0f},
        RayCase{"FromBelowSeesNoFront", btVector3(0.7f, -3, -1.3f), btVector3(0, 1, 0), 50.0f},
        RayCase{"StopsShortOfTheGround", btVector3(0.7f, 5, -1.3f), btVector3(0, -1, 0), 4.0f},
        RayCase{"PassesBesideTheField", btVector3(20, 5, 0), btVector3(0, -1, 0), 50.0f},
        RayCase{"FromNowhere", btVector3(std::nanf(""), 5, 0), btVector3(0, -1, 0), 50.0f}),
    [](const auto& info) { return std::string(info.param.name); });

// The time t is a fraction of motion, not a distance or seconds. For a row with hits false, t and
// normal are fillers that the test does not read.
struct SweepCase {
    const char* name;
    btVector3 from;
    btVector3 motion;
    bool hits;
    float t;
    btVector3 normal;
};

class SphereTriangleSweep : public ::testing::TestWithParam<SweepCase> {};

// Triangle (0,0,0) (1,0,0) (0,0,1), a sphere of 0.1.
TEST_P(SphereTriangleSweep, FirstTouchIsFoundInClosedForm) {
    const SweepCase& c = GetParam();
    // Starting at -1 makes a hit that leaves t unwritten fail, because the expected times are zero
    // or more.
    float t = -1.0f;
    btVector3 normal(0, 0, 0);
    const bool hit =
        triangles::SweepSphereTriangle(c.from, c.motion, 0.1f, btVector3(0, 0, 0),
                                       btVector3(1, 0, 0), btVector3(0, 0, 1), &t, &normal);
    ASSERT_EQ(hit, c.hits) << c.name;
    if (c.hits) {
        EXPECT_NEAR(t, c.t, 1e-4f) << c.name;
        EXPECT_LT((normal - c.normal).length(), 1e-3f) << c.name;
        // At that time the sphere just touches the triangle.
        primitive::TriangleFeature feature;
        const btVector3 at = c.from + c.motion * t;
        const btVector3 closest = primitive::ClosestPointOnTriangle(
            at, btVector3(0, 0, 0), btVector3(1, 0, 0), btVector3(0, 0, 1), &feature);
        // At t = 0 the sphere may already overlap the triangle, as in "AlreadyInAndGoingDeeper"
        // where its centre is only 0.05 away, so the distance equals the radius only for later
        // touches.
        if (t > 0.0f) {
            EXPECT_NEAR((at - closest).length(), 0.1f, 1e-4f) << c.name;
        }
    }
}

// A fall of 2 from height 1 meets the face when the centre is at 0.1, so t = 0.9 / 2 = 0.45.
// Beside the edge at z = -0.05 the centre gets down to sqrt(0.01 - 0.0025) = 0.0866, giving t of
// about 0.457. At the corner the sideways offset (0.06, 0.08) is already 0.1 long, so the touch
// comes at height 0 and t = 0.5. An overlapping sphere counts as hit at t = 0 when it moves deeper
// and as a miss when it leaves.
INSTANTIATE_TEST_SUITE_P(
    Table, SphereTriangleSweep,
    ::testing::Values(SweepCase{"OntoTheFace", btVector3(0.2f, 1, 0.2f), btVector3(0, -2, 0), true,
                                0.45f, btVector3(0, 1, 0)},
                      SweepCase{"OntoTheFaceFromBelow", btVector3(0.2f, -1, 0.2f),
                                btVector3(0, 2, 0), true, 0.45f, btVector3(0, -1, 0)},
                      SweepCase{"OntoAnEdge", btVector3(0.5f, 1, -0.05f), btVector3(0, -2, 0), true,
                                (1.0f - std::sqrt(0.0075f)) / 2.0f,
                                btVector3(0, std::sqrt(0.75f), -0.5f)},
                      SweepCase{"OntoACorner", btVector3(-0.06f, 1, -0.08f), btVector3(0, -2, 0),
                                true, 0.5f, btVector3(-0.6f, 0, -0.8f)},
                      SweepCase{"AlongThePlaneIntoTheLongEdge", btVector3(2, 0.05f, 0.2f),
                                btVector3(-3, 0, 0), true, 0.3591752f,
                                btVector3(0.6123724f, 0.5f, 0.6123724f)},
                      SweepCase{"AlreadyInAndGoingDeeper", btVector3(0.2f, 0.05f, 0.2f),
                                btVector3(0, -1, 0), true, 0.0f, btVector3(0, 1, 0)},
                      SweepCase{"AlreadyInAndLeaving", btVector3(0.2f, 0.05f, 0.2f),
                                btVector3(0, 1, 0), false, 0, btVector3(0, 0, 0)},
                      SweepCase{"MovingAway", btVector3(0.2f, 0.5f, 0.2f), btVector3(0, 1, 0),
                                false, 0, btVector3(0, 0, 0)},
                      SweepCase{"StopsShort", btVector3(0.2f, 1, 0.2f), btVector3(0, -0.5f, 0),
                                false, 0, btVector3(0, 0, 0)},
                      SweepCase{"PassesBeside", btVector3(2, 1, 2), btVector3(0, -2, 0), false, 0,
                                btVector3(0, 0, 0)}),
    [](const auto& info) { return std::string(info.param.name); });

// A ball thrown onto the bumps: the same bounces and roll, off the far side, on either ground. (The
// mesh's sweep is Bullet's cast, which trims a rolling ball's steps by a little; the field's is
// exact.)
TEST(HeightFieldSteps, ABallBouncesAndRollsOffTheFieldAsOffTheMesh) {
    Ground ground;
    const btVector3 start(-2.5f, 1.5f, -3.5f);
    const btVector3 throwVelocity(2.0f, -2.0f, 1.0f);
    const int onField = AddBall(ground.fieldScene, start, 0.021f);
    const int onMesh = AddBall(ground.meshScene, start, 0.021f);
    ground.fieldScene.SetBodyVelocity(onField, throwVelocity);
    ground.meshScene.SetBodyVelocity(onMesh, throwVelocity);
    // A roll that slows on the bumps.
    ground.fieldScene.body(onField).drag = 1.5f;
    ground.meshScene.body(onMesh).drag = 1.5f;
    int fieldEnters = 0;
    int meshEnters = 0;
    // Counts the pairs that began touching, as listed by the scene's events. It is called after
    // each step and the results are summed, so every bounce that starts a new contact adds to the
    // total.
    const auto enters = [](const PhysicsScene& scene) {
        int n = 0;
        for (const PairEvent& e : scene.events()) {
            n += e.phase == ContactPhase::Enter ? 1 : 0;
        }
        return n;
    };
    for (int i = 0; i < 250; ++i) {
        ground.fieldScene.Step(kStep);
        ground.meshScene.Step(kStep);
        fieldEnters += enters(ground.fieldScene);
        meshEnters += enters(ground.meshScene);
        // meshEnters has already been updated for this step, so the tight path comparison ends
        // with the step in which the mesh first reports a contact.
        if (meshEnters == 0) {
            // In the air and at the first touch the two are one path.
            ASSERT_LT(
                (ground.fieldScene.body(onField).position - ground.meshScene.body(onMesh).position)
                    .length(),
                1e-4f)
                << "step " << i;
        }
    }
    EXPECT_EQ(fieldEnters, meshEnters);
    // Without this, two balls that never touched their ground would pass the equality above with
    // zero each.
    EXPECT_GT(meshEnters, 0);
    const btVector3 a = ground.fieldScene.body(onField).position;
    const btVector3 b = ground.meshScene.body(onMesh).position;
    // After the bounces and the roll the limit is 5 cm, against 0.1 mm in the air, because small
    // differences between the two sweeps add up over the remaining steps.
    EXPECT_LT((a - b).length(), 0.05f)
        << a.x() << " " << a.y() << " " << a.z() << " / " << b.x() << " " << b.y() << " " << b.z();
    EXPECT_LT((ground.meshScene.body(onMesh).velocity - ground.fieldScene.body(onField).velocity)
                  .length(),
              0.05f);
}

}  // namespace
}  // namespace engine::test
