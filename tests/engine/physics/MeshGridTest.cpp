/*
 * Holds the mesh grid to the answers of Bullet's own triangle tree, for gathering triangles in a
 * box and for casting rays. Fixed seeds draw boxes and segments over a bumpy ground; each goes to
 * the grid's functions and to the tree, and the two results are compared, exactly where both
 * compute the same thing. Where they may rightly differ, at box rounding and at points that
 * triangles share, Gap and HitAlone judge the difference. The remaining tests settle which meshes
 * get a grid at all and how large it grows.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <random>
#include <string>
#include <vector>

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>
#include <BulletCollision/CollisionShapes/btConcaveShape.h>
#include <BulletCollision/CollisionShapes/btTriangleCallback.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "SceneFixtures.h"
#include "engine/physics/MeshGrid.h"
#include "engine/physics/PhysicsQueries.h"
#include "engine/physics/QueryHit.h"
#include "engine/physics/TriangleQueries.h"

namespace engine::test {
namespace {

// 24 by 16 quads of 1.3 m give a ground of 31.2 m by 20.8 m with 768 triangles. The lengths and
// heights written out in the ray families below suit this size, so change them together.
constexpr int kCellsX = 24;
constexpr int kCellsZ = 16;
constexpr float kSpacing = 1.3f;

// Swells of up to 1.5 m on a rise of 0.1 per metre in x. Over the ground's 31.2 m this stays below
// 1.5 + 3.12 = 4.62 m, before the small jitter in height.
float Height(float x, float z) {
    return 1.5f * std::sin(0.4f * x) * std::cos(0.3f * z) + 0.1f * x;
}

// Rolling ground with jittered vertices (triangles of many sizes and slopes) and the quads'
// diagonals alternating, front faces up.
std::shared_ptr<TriangleMeshGeometry> BumpyGround() {
    // The fixed seed gives the same ground on each call, so tests that build it separately work on
    // equal meshes.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> jitter(-0.3f, 0.3f);
    std::vector<btVector3> vertices;
    for (int z = 0; z <= kCellsZ; ++z) {
        for (int x = 0; x <= kCellsX; ++x) {
            // Only inner vertices move sideways. The border stays on exact multiples of kSpacing,
            // which keeps the outline a true rectangle and lets the AtVertices rays aim at border
            // vertices without looking them up.
            const bool inner = x > 0 && z > 0 && x < kCellsX && z < kCellsZ;
            const float px = kSpacing * (static_cast<float>(x) + (inner ? jitter(rng) : 0.0f));
            const float pz = kSpacing * (static_cast<float>(z) + (inner ? jitter(rng) : 0.0f));
            // The height is taken at the jittered place, plus at most 0.2 * 0.3 = 0.06 m of noise,
            // so neighbouring triangles are not coplanar.
            vertices.emplace_back(px, Height(px, pz) + 0.2f * jitter(rng), pz);
        }
    }
    std::vector<int> triangles;
    auto index = [](int x, int z) { return z * (kCellsX + 1) + x; };
    for (int z = 0; z < kCellsZ; ++z) {
        for (int x = 0; x < kCellsX; ++x) {
            const int a = index(x, z);
            const int b = index(x, z + 1);
            const int c = index(x + 1, z);
            const int d = index(x + 1, z + 1);
            // Even quads are split along b-c and odd ones along a-d. In both splits the corners
            // run so that the front faces up, which the one-sided rays depend on.
            if ((x + z) % 2 == 0) {
                triangles.insert(triangles.end(), {a, b, c, b, d, c});
            } else {
                triangles.insert(triangles.end(), {a, b, d, a, d, c});
            }
        }
    }
    return TriangleMeshGeometry::Create(std::move(vertices), std::move(triangles), {}, {}, nullptr);
}

// Every triangle a gather reports, with how often and where.
class Gathered : public btTriangleCallback {
public:
    // The corners are copied because the array belongs to the caller and may be reused for the
    // next triangle. Part numbers other than 0 are only counted, as the mesh has a single part.
    void processTriangle(btVector3* t, int part, int index) override {
        ++counts[index];
        corners[index] = {t[0], t[1], t[2]};
        parts += part != 0 ? 1 : 0;
    }
    std::map<int, int> counts;
    std::map<int, std::array<btVector3, 3>> corners;
    int parts = 0;
};

// How far [lo, hi] is from the scaled triangle's bounds (negative: they overlap that deep).
float Gap(const TriangleMeshGeometry& mesh, int index, const btVector3& scale, const btVector3& lo,
          const btVector3& hi) {
    btVector3 t[3];
    mesh.Triangle(index, t);
    float gap = -std::numeric_limits<float>::max();
    for (int i = 0; i < 3; ++i) {
        // The minimum is taken after scaling, because a negative scale swaps which corner is
        // lowest.
        const float a = std::min({t[0][i] * scale[i], t[1][i] * scale[i], t[2][i] * scale[i]});
        const float b = std::max({t[0][i] * scale[i], t[1][i] * scale[i], t[2][i] * scale[i]});
        gap = std::max({gap, a - hi[i], lo[i] - b});
    }
    return gap;
}

struct ScaleCase {
    const char* name;
    btVector3 scale;
};

class MeshGridGather : public ::testing::TestWithParam<ScaleCase> {};

// Bullet's tree rounds its boxes outwards, so it may add triangles that only come within its
// rounding of the box; every triangle that truly overlaps comes from both, once from the grid.
TEST_P(MeshGridGather, ReportsWhatTheTreeReportsOnceEach) {
    const btVector3 scale = GetParam().scale;
    auto geometry = BumpyGround();
    ASSERT_NE(geometry, nullptr);
    ASSERT_NE(geometry->grid(), nullptr);
    auto shape = CollisionShape::TriangleMesh(geometry, scale);
    // Makes sure the grid answers for this scale too; otherwise the tree would be compared with
    // itself.
    ASSERT_TRUE(triangles::MeshGridServes(*shape));
    std::mt19937 rng(11);
    const btVector3 size(kSpacing * kCellsX, 4.0f, kSpacing * kCellsZ);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    std::uniform_real_distribution<float> half(0.005f, 3.0f);
    int reported = 0;
    for (int box = 0; box < 400; ++box) {
        btVector3 center;
        btVector3 extent;
        for (int i = 0; i < 3; ++i) {
            // Reaching past the mesh on every side.
            center[i] = ((unit(rng) * 1.2f - 0.1f) * size[i] - (i == 1 ? 2.0f : 0.0f)) * scale[i];
            // Half extents are not scaled, so lo stays below hi under mirrored scales. Every fifth
            // box is shrunk to a twentieth, down to 0.00025 m, to try boxes far smaller than a
            // triangle.
            extent[i] = half(rng) * (box % 5 == 0 ? 0.05f : 1.0f);
        }
        const btVector3 lo = center - extent;
        const btVector3 hi = center + extent;
        Gathered grid;
        triangles::ForEachIn(*shape, lo, hi, &grid);
        Gathered tree;
        // The same box goes straight to Bullet's shape, past the grid, as the reference.
        static_cast<const btConcaveShape*>(shape->bullet())->processAllTriangles(&tree, lo, hi);
        EXPECT_EQ(grid.parts, 0);
        // One direction: whatever the grid reports comes once, is known to the tree with the very
        // same scaled corners, and does touch the box to within 1e-4.
        for (const auto& [index, count] : grid.counts) {
            EXPECT_EQ(count, 1) << "triangle " << index << " in box " << box;
            ASSERT_TRUE(tree.counts.count(index)) << "triangle " << index << " in box " << box;
            for (int k = 0; k < 3; ++k) {
                EXPECT_EQ(grid.corners[index][k], tree.corners[index][k]) << index;
            }
            EXPECT_LE(Gap(*geometry, index, scale, lo, hi), 1e-4f) << index;
        }
        // The other direction: a triangle that only the tree reports must not truly overlap the
        // box, and must lie within 0.01 of it, the room left for the tree's rounding.
        for (const auto& [index, count] : tree.counts) {
            if (!grid.counts.count(index)) {
                EXPECT_GT(Gap(*geometry, index, scale, lo, hi), -1e-4f)
                    << "triangle " << index << " overlaps box " << box << " but was left out";
                EXPECT_LT(Gap(*geometry, index, scale, lo, hi), 0.01f)
                    << "the tree's extra triangle " << index << " is far from box " << box;
            }
        }
        reported += static_cast<int>(grid.counts.size());
    }
    // More than one triangle per box on average, so the loops above cannot pass merely by finding
    // nothing.
    EXPECT_GT(reported, 400);  // the boxes did find ground
}

INSTANTIATE_TEST_SUITE_P(Scales, MeshGridGather,
                         ::testing::Values(ScaleCase{"Unscaled", btVector3(1, 1, 1)},
                                           ScaleCase{"Uniform", btVector3(2.5f, 2.5f, 2.5f)},
                                           ScaleCase{"NonUniform", btVector3(1.7f, 0.6f, 0.8f)},
                                           ScaleCase{"MirroredX", btVector3(-1.0f, 1.0f, 1.0f)},
                                           ScaleCase{"MirroredYZ", btVector3(1.2f, -2.0f, -0.5f)},
                                           ScaleCase{"MirroredAll", btVector3(-1, -1, -1)}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MeshGridGatherEdges, UnboundedBoxTakesEveryTriangleOnceAndNaNTakesNone) {
    auto geometry = BumpyGround();
    auto shape = CollisionShape::TriangleMesh(geometry, btVector3(1, 1, 1));
    const float inf = std::numeric_limits<float>::infinity();
    Gathered all;
    // Converting an infinite float to an int is undefined in C++, so the gather has to bound the
    // box to the grid before it turns coordinates into cell numbers.
    triangles::ForEachIn(*shape, btVector3(-inf, -inf, -inf), btVector3(inf, inf, inf), &all);
    ASSERT_EQ(static_cast<int>(all.counts.size()), geometry->triangleCount());
    for (const auto& [index, count] : all.counts) {
        EXPECT_EQ(count, 1) << index;
    }
    const float nan = std::numeric_limits<float>::quiet_NaN();
    Gathered none;
    // Comparisons with NaN are false, so a test written as "skip if outside" would let this box
    // through. One NaN coordinate is enough to make the whole box empty.
    triangles::ForEachIn(*shape, btVector3(nan, 0, 0), btVector3(5, 5, 5), &none);
    EXPECT_TRUE(none.counts.empty());
    // Inside-out boxes hold nothing.
    triangles::ForEachIn(*shape, btVector3(5, 5, 5), btVector3(4, -5, 4), &none);
    EXPECT_TRUE(none.counts.empty());
}

// The nearest hit as the query path asked Bullet for it before the grid.
class TreeNearest : public btCollisionWorld::RayResultCallback {
public:
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool) override {
        // On an equal fraction the first triangle found stays. The grid may visit triangles in
        // another order, which is why the ray test has to allow ties.
        if (result.m_hitFraction >= m_closestHitFraction) {
            return m_closestHitFraction;
        }
        m_closestHitFraction = result.m_hitFraction;
        // hasHit() looks at this pointer, so without it the callback would report a miss.
        m_collisionObject = result.m_collisionObject;
        // For triangle meshes Bullet hands over a normal already turned into the world frame, so
        // the flag saying so is left unnamed.
        normal = result.m_hitNormalLocal;
        triangle = result.m_localShapeInfo->m_triangleIndex;
        // Bullet uses the returned fraction to shorten the rest of the ray, so farther triangles
        // drop out.
        return m_closestHitFraction;
    }
    btVector3 normal{0, 0, 0};
    int triangle = -1;
};

// The segment from -> to against an object's mesh through Bullet's tree.
TreeNearest TreeRay(btCollisionObject& object, const btVector3& from, const btVector3& to) {
    TreeNearest tree;
    // Makes the ray one-sided like the grid's: without this flag the tree would report the
    // undersides that the FromBelow family expects to miss.
    tree.m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
    btTransform start = btTransform::getIdentity();
    start.setOrigin(from);
    btTransform end = btTransform::getIdentity();
    end.setOrigin(to);
    btCollisionWorld::rayTestSingle(start, end, &object, object.getCollisionShape(),
                                    object.getWorldTransform(), tree);
    return tree;
}

// One way of drawing test segments. The lambdas capture nothing, so they convert to a plain
// function pointer and the families fit in a constant table.
struct RayFamily {
    const char* name;
    bool throughSharedPoints;  // most hits are on edges or corners that triangles share
    // A segment from the family for draw k, in the mesh's unscaled, unposed frame.
    void (*make)(std::mt19937& rng, int k, const MeshGrid& grid, btVector3* from, btVector3* to);
};

float Uniform(std::mt19937& rng, float lo, float hi) {
    return std::uniform_real_distribution<float>(lo, hi)(rng);
}

// A random point at y = 0 over the ground's rectangle, widened on every side by margin; callers
// add the height. A margin above 0 lets some rays pass beside the mesh.
btVector3 Over(std::mt19937& rng, float margin) {
    return btVector3(Uniform(rng, -margin, kSpacing * kCellsX + margin), 0.0f,
                     Uniform(rng, -margin, kSpacing * kCellsZ + margin));
}

const RayFamily kFamilies[] = {
    {"Vertical", false,
     [](std::mt19937& rng, int, const MeshGrid&, btVector3* from, btVector3* to) {
         // A long drop, 100 m above to 300 m below, so that hits fall near a quarter of the
         // segment and test the precision of the fraction.
         const btVector3 p = Over(rng, 1.0f);
         *from = p + btVector3(0, 100, 0);
         *to = p - btVector3(0, 300, 0);
     }},
    {"VerticalEndingShort", false,
     [](std::mt19937& rng, int, const MeshGrid&, btVector3* from, btVector3* to) {
         // Both ends lie near the surface, so some segments stop above the ground and others start
         // under it. A hit beyond the segment's end must not count.
         const btVector3 p = Over(rng, 0.0f);
         *from = p + btVector3(0, Uniform(rng, 0.5f, 5.0f), 0);
         *to = p + btVector3(0, Uniform(rng, -3.0f, 3.0f), 0);
     }},
    {"Slanted", false,
     [](std::mt19937& rng, int, const MeshGrid&, btVector3* from, btVector3* to) {
         *from = Over(rng, 3.0f) + btVector3(0, Uniform(rng, 2.0f, 20.0f), 0);
         *to = Over(rng, 3.0f) + btVector3(0, Uniform(rng, -5.0f, 0.0f), 0);
     }},
    {"Horizontal", false,
     [](std::mt19937& rng, int, const MeshGrid&, btVector3* from, btVector3* to) {
         // Both ends share one height, so the direction has no y part at all.
         const float y = Uniform(rng, -1.5f, 4.0f);
         *from = Over(rng, 5.0f) + btVector3(0, y, 0);
         *to = Over(rng, 5.0f) + btVector3(0, y, 0);
     }},
    {"FromBelow", false,
     [](std::mt19937& rng, int, const MeshGrid&, btVector3* from, btVector3* to) {
         *from = Over(rng, 0.0f) - btVector3(0, 20, 0);
         *to = Over(rng, 0.0f) + btVector3(0, 20, 0);
     }},
    {"Missing", false,
     [](std::mt19937& rng, int k, const MeshGrid&, btVector3* from, btVector3* to) {
         // Past the mesh's side, or over it and going up.
         const btVector3 p = Over(rng, 0.0f);
         // Even draws stay at x = -2 or less, outside the mesh. Odd draws start at y = 6 and
         // climb, above a ground that stays under 4.7 m.
         if (k % 2 == 0) {
             *from = btVector3(-2.0f, 3.0f, p.z());
             *to = btVector3(-2.5f, -10.0f, p.z() + 4.0f);
         } else {
             *from = p + btVector3(0, 6, 0);
             *to = p + btVector3(Uniform(rng, -3.0f, 3.0f), 60, 0);
         }
     }},
    {"AlongCellBorders", false,
     [](std::mt19937& rng, int k, const MeshGrid& grid, btVector3* from, btVector3* to) {
         // The remainder runs from 0 to cellsX - 2, so the line is border 1 to cellsX - 1: always
         // between two cells and never the grid's outer edge. It needs a grid of at least two
         // cells each way.
         const float x =
             grid.originX() + grid.cellSize() * static_cast<float>(1 + k % (grid.cellsX() - 1));
         // k / 3 moves on once every three draws, since k % 3 already picks the kind of ray.
         const float z = grid.originZ() +
                         grid.cellSize() * static_cast<float>(1 + (k / 3) % (grid.cellsZ() - 1));
         // On a border, rounding decides which cell a coordinate falls in; a walk that picks the
         // wrong neighbour or skips one would lose a triangle here.
         if (k % 3 == 0) {  // down a cell corner
             *from = btVector3(x, 50, z);
             *to = btVector3(x, -50, z);
         } else if (k % 3 == 1) {  // down the slope of a border line in z
             *from = btVector3(x, 8, Uniform(rng, 0.0f, 5.0f));
             *to = btVector3(x, -4, Uniform(rng, 10.0f, 20.0f));
         } else {  // along a border line in x, low over the ground
             *from = btVector3(-3.0f, 1.0f, z);
             *to = btVector3(kSpacing * kCellsX + 3.0f, -0.5f, z);
         }
     }},
    {"AtVertices", true,
     [](std::mt19937& rng, int, const MeshGrid&, btVector3* from, btVector3* to) {
         // Straight down a grid line of the mesh's border vertices (shared edges and corners).
         const int x = static_cast<int>(Uniform(rng, 0.0f, static_cast<float>(kCellsX) + 0.99f));
         // The draw is cut down to a whole number from 0 to 24, one of the 25 border vertices in a
         // row; z is then either edge of the ground, 0 or 20.8.
         const btVector3 p(kSpacing * static_cast<float>(x), 0.0f, 0.0f);
         *from = p + btVector3(0, 30, Uniform(rng, 0.0f, 1.0f) < 0.5f ? 0.0f : kSpacing * kCellsZ);
         *to = *from - btVector3(0, 60, 0);
     }},
};

// Where one triangle alone stops a segment of the unscaled mesh, by Bullet's own test.
float HitAlone(const TriangleMeshGeometry& mesh, int index, const btVector3& from,
               const btVector3& to) {
    struct Alone : btTriangleRaycastCallback {
        Alone(const btVector3& a, const btVector3& b)
            : btTriangleRaycastCallback(a, b, kF_FilterBackfaces) {}
        // Bullet stores the returned value as the new m_hitFraction, which HitAlone then reads.
        btScalar reportHit(const btVector3&, btScalar fraction, int, int) override {
            return fraction;
        }
    };
    Alone alone(from, to);
    btVector3 t[3];
    mesh.Triangle(index, t);
    alone.processTriangle(t, 0, index);
    return alone.m_hitFraction;
}

// The mesh is scaled in its own frame first and then placed by pose, the order in which the ray
// test carries its segments into the world.
struct PoseCase {
    const char* name;
    btVector3 scale;
    btTransform pose;
};

const PoseCase kPoses[] = {
    {"Unscaled", btVector3(1, 1, 1), At(btVector3(0, 0, 0))},
    {"MovedAndTurned", btVector3(1, 1, 1),
     At(btVector3(-40.0f, 3.0f, 12.0f), btQuaternion(btVector3(0, 1, 0), 0.7f))},
    {"NonUniform", btVector3(2.0f, 0.5f, 1.5f), At(btVector3(5.0f, -1.0f, 2.0f))},
    {"MirroredX", btVector3(-1.5f, 1.0f, 1.0f), At(btVector3(0, 0, 0))},
    {"Tilted", btVector3(1.0f, 1.0f, 1.0f),
     At(btVector3(2.0f, 0.0f, 0.0f), btQuaternion(btVector3(1, 0, 1).normalized(), 0.3f))},
};

// The parameters are indices into kFamilies and kPoses, so a new row in either table is tested
// against the whole of the other.
class MeshGridRay : public ::testing::TestWithParam<std::tuple<int, int>> {};

// Segments are drawn in the mesh's own frame and carried into the world by the pose and scale, so
// every family keeps its meaning under each pose.
TEST_P(MeshGridRay, HitsWhatTheTreeHits) {
    const RayFamily& family = kFamilies[std::get<0>(GetParam())];
    const PoseCase& pose = kPoses[std::get<1>(GetParam())];
    auto geometry = BumpyGround();
    ASSERT_NE(geometry->grid(), nullptr);
    auto shape = CollisionShape::TriangleMesh(geometry, pose.scale);
    btCollisionObject object;
    object.setCollisionShape(shape->bullet());
    object.setWorldTransform(pose.pose);
    // Seeded by the family alone, so every pose gets the same local segments and a failure under
    // one pose can be compared with the others.
    std::mt19937 rng(static_cast<std::uint32_t>(101 + std::get<0>(GetParam())));
    int hits = 0;
    int ties = 0;
    for (int k = 0; k < 300; ++k) {
        btVector3 a;
        btVector3 b;
        family.make(rng, k, *geometry->grid(), &a, &b);
        // The scale is applied per component before the pose; turned round, a rotated pose with
        // uneven scale would shear the ray away from the mesh.
        const btVector3 from = pose.pose * (a * pose.scale);
        const btVector3 to = pose.pose * (b * pose.scale);
        const TreeNearest tree = TreeRay(object, from, to);
        float fraction = 0.0f;
        btVector3 normal;
        int triangle = -1;
        const bool hit =
            triangles::RayMesh(*shape, pose.pose, from, to, &fraction, &normal, &triangle);
        // Both must agree on hit or miss before anything else is read: after a miss the fraction,
        // normal and triangle mean nothing.
        ASSERT_EQ(hit, tree.hasHit()) << family.name << " ray " << k;
        if (!hit) {
            continue;
        }
        ++hits;
        // Compared for equality and not within a tolerance: the grid only chooses which triangles
        // to test, so the nearest fraction has to come out the same.
        EXPECT_EQ(fraction, tree.m_closestHitFraction) << family.name << " ray " << k;
        if (triangle != tree.triangle) {
            // Two triangles met at exactly the same point (an edge or a corner): either is right.
            EXPECT_EQ(HitAlone(*geometry, triangle, (pose.pose.inverse() * from) / pose.scale,
                               (pose.pose.inverse() * to) / pose.scale),
                      tree.m_closestHitFraction)
                << family.name << " ray " << k;
            ++ties;
            // Two triangles meeting in an edge may have different normals, so the normal is not
            // compared after a tie.
            continue;
        }
        EXPECT_EQ(normal, tree.normal) << family.name << " ray " << k;
    }
    if (std::string(family.name) == "FromBelow" || std::string(family.name) == "Missing") {
        EXPECT_EQ(hits, 0);  // only back faces or nothing in the way
    } else {
        EXPECT_GT(hits, 30) << family.name;
        if (!family.throughSharedPoints) {
            // Ties should be rare in a random family: with 200 hits at most 10 are allowed. More
            // would mean that the grid often names the wrong triangle.
            EXPECT_LT(ties, 1 + hits / 20) << family.name;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Families, MeshGridRay,
    ::testing::Combine(::testing::Range(0, static_cast<int>(std::size(kFamilies))),
                       ::testing::Range(0, static_cast<int>(std::size(kPoses)))),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, so the names in both tables
        // have to keep to that.
        return std::string(kFamilies[std::get<0>(info.param)].name) + "_" +
               kPoses[std::get<1>(info.param)].name;
    });

// The query path gives the same hit, triangle and mesh details through the grid.
TEST(MeshGridRayQuery, CarriesTheTriangleAndItsTextureCoordinates) {
    PhysicsScene scene;
    auto geometry = GridGeometry(10, 10, 20.0f, 20.0f);
    ASSERT_NE(geometry->grid(), nullptr);
    const int ground = AddStatic(scene, CollisionShape::TriangleMesh(geometry, btVector3(1, 1, 1)),
                                 At(btVector3(0, 0, 0)));
    QueryHit hit;
    ASSERT_TRUE(PhysicsQueries(scene).RaycastCollider(ground, btVector3(2.6f, 100.0f, 4.6f),
                                                      btVector3(0, -1, 0), 400.0f, &hit));
    EXPECT_FLOAT_EQ(hit.distance, 100.0f);
    // The ground is flat, so the normal points straight up.
    EXPECT_NEAR(hit.normal.y(), 1.0f, 1e-6f);
    // Cell (1, 2) of 2 m, its first triangle (the corner towards -x-z).
    EXPECT_EQ(hit.triangleIndex, 2 * (2 * 10 + 1));
    // The 20 m ground spans 0 to 1, so u is 2.6 / 20 = 0.13 and v is 4.6 / 20 = 0.23.
    EXPECT_NEAR(hit.uv[0], 0.13f, 1e-5f);
    EXPECT_NEAR(hit.uv[1], 0.23f, 1e-5f);
    // From 1 m below, the ray meets only back faces, so the query reports nothing.
    EXPECT_FALSE(PhysicsQueries(scene).RaycastCollider(ground, btVector3(2.6f, -1.0f, 4.6f),
                                                       btVector3(0, 1, 0), 400.0f, &hit));
}

// Steep walls all round: seen from above, its side triangles have almost no area.
std::shared_ptr<TriangleMeshGeometry> Trunk() {
    // A closed cylinder of 12 sides and 16 rings, 0.3 m wide and 8 m tall.
    std::vector<btVector3> vertices;
    constexpr int kSides = 12;
    constexpr int kRings = 16;
    for (int r = 0; r <= kRings; ++r) {
        for (int s = 0; s < kSides; ++s) {
            const float angle = 6.2831853f * static_cast<float>(s) / kSides;
            vertices.emplace_back(0.3f * std::cos(angle), 0.5f * static_cast<float>(r),
                                  0.3f * std::sin(angle));
        }
    }
    std::vector<int> triangles;
    for (int r = 0; r < kRings; ++r) {
        for (int s = 0; s < kSides; ++s) {
            const int a = r * kSides + s;
            // The remainder joins the last side to the first, which closes the ring.
            const int b = r * kSides + (s + 1) % kSides;
            // The triangles face outwards: at angle 0, up crossed with the way to the next side is
            // +x, towards the ray that comes from x = 5.
            triangles.insert(triangles.end(), {a, a + kSides, b, b, a + kSides, b + kSides});
        }
    }
    return TriangleMeshGeometry::Create(std::move(vertices), std::move(triangles), {}, {}, nullptr);
}

// An upright sheet with no extent in z at all, the extreme of a mesh that a grid over x and z
// cannot spread out.
std::shared_ptr<TriangleMeshGeometry> Wall() {
    // 6 m long in x and 5 m tall, 10 by 20 quads, in the plane z = 0.
    std::vector<btVector3> vertices;
    for (int y = 0; y <= 20; ++y) {
        for (int x = 0; x <= 10; ++x) {
            vertices.emplace_back(0.6f * static_cast<float>(x), 0.25f * static_cast<float>(y),
                                  0.0f);
        }
    }
    std::vector<int> triangles;
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 10; ++x) {
            const int a = y * 11 + x;
            // Eleven vertices make a row. The order turns the front to +z, where this case's ray
            // starts.
            triangles.insert(triangles.end(), {a, a + 1, a + 11, a + 1, a + 12, a + 11});
        }
    }
    return TriangleMeshGeometry::Create(std::move(vertices), std::move(triangles), {}, {}, nullptr);
}

// Flat and facing up like ground, so slope cannot be what rules it out. Each triangle is 10 m long
// but only about 0.21 m wide at the rim, and all 300 meet at the centre.
std::shared_ptr<TriangleMeshGeometry> Fan() {
    // A disc of 300 long thin triangles round one centre.
    std::vector<btVector3> vertices{btVector3(0, 0, 0)};
    constexpr int kRim = 300;
    for (int i = 0; i < kRim; ++i) {
        const float angle = 6.2831853f * static_cast<float>(i) / kRim;
        vertices.emplace_back(10.0f * std::cos(angle), 0.0f, 10.0f * std::sin(angle));
    }
    std::vector<int> triangles;
    for (int i = 0; i < kRim; ++i) {
        // The next rim point comes before the current one, which turns the front upwards, towards
        // the ray from y = 5.
        triangles.insert(triangles.end(), {0, 1 + (i + 1) % kRim, 1 + i});
    }
    return TriangleMeshGeometry::Create(std::move(vertices), std::move(triangles), {}, {}, nullptr);
}

// The ray has to meet a front face of the mesh that make builds, as the queries are one-sided.
struct FallbackCase {
    const char* name;
    std::shared_ptr<TriangleMeshGeometry> (*make)();
    btVector3 rayFrom;
    btVector3 rayTo;
};

class MeshGridFallback : public ::testing::TestWithParam<FallbackCase> {};

// A mesh that does not lie flat keeps the tree for everything, and its queries still answer.
TEST_P(MeshGridFallback, NonTerrainMeshKeepsTheTree) {
    const FallbackCase& c = GetParam();
    auto geometry = c.make();
    ASSERT_NE(geometry, nullptr);
    EXPECT_EQ(geometry->grid(), nullptr);
    auto shape = CollisionShape::TriangleMesh(geometry, btVector3(1, 1, 1));
    // Without a grid the shape must say so, since callers ask this before they rely on it.
    EXPECT_FALSE(triangles::MeshGridServes(*shape));
    Gathered gathered;
    // The box round the origin takes in a stretch of the trunk, the wall's lower corner and the
    // fan's centre, so each mesh has something to report through the tree.
    triangles::ForEachIn(*shape, btVector3(-0.35f, -0.1f, -0.35f), btVector3(0.35f, 1.1f, 0.35f),
                         &gathered);
    EXPECT_FALSE(gathered.counts.empty());
    PhysicsScene scene;
    const int id = AddStatic(scene, shape, At(btVector3(0, 0, 0)));
    QueryHit hit;
    // The query takes a unit direction and a length; 100 m is more than any of these rays needs.
    const btVector3 dir = (c.rayTo - c.rayFrom).normalized();
    EXPECT_TRUE(PhysicsQueries(scene).RaycastCollider(id, c.rayFrom, dir, 100.0f, &hit));
    EXPECT_GE(hit.triangleIndex, 0);
}

INSTANTIATE_TEST_SUITE_P(Meshes, MeshGridFallback,
                         ::testing::Values(FallbackCase{"TreeTrunk", Trunk, btVector3(5, 2, 0),
                                                        btVector3(0, 2, 0)},
                                           FallbackCase{"Wall", Wall, btVector3(0.1f, 1.1f, 5.0f),
                                                        btVector3(0.1f, 1.1f, -5.0f)},
                                           FallbackCase{"Fan", Fan, btVector3(0.1f, 5.0f, 0.1f),
                                                        btVector3(0.1f, -5.0f, 0.1f)}),
                         [](const auto& info) { return std::string(info.param.name); });

// Ground spanning more than a float can measure keeps the tree rather than a grid of no size.
TEST(MeshGridBuild, GroundPastFloatRangeKeepsTheTree) {
    // Each coordinate is a finite float, but the width is 6e38, beyond the float maximum of about
    // 3.4e38, so it overflows to infinity and no cell size can be derived from it. The mesh itself
    // is still accepted.
    const float far = 3e38f;
    std::vector<btVector3> vertices{btVector3(-far, 0, -far), btVector3(-far, 0, far),
                                    btVector3(far, 0, -far), btVector3(0, 0, 0)};
    auto geometry =
        TriangleMeshGeometry::Create(std::move(vertices), {0, 1, 2, 0, 3, 2}, {}, {}, nullptr);
    ASSERT_NE(geometry, nullptr);
    EXPECT_EQ(geometry->grid(), nullptr);
}

// A green with its cup cut: a dense little well of wall triangles in one cell keeps the grid, and
// the grid still answers as the tree does around it.
TEST(MeshGridBuild, AGreenWithACupKeepsItsGrid) {
    std::vector<btVector3> vertices;
    std::vector<int> triangles;
    constexpr int kCells = 30;  // 15 m of green in 0.5 m quads
    for (int z = 0; z <= kCells; ++z) {
        for (int x = 0; x <= kCells; ++x) {
            vertices.emplace_back(0.5f * static_cast<float>(x), 0.0f, 0.5f * static_cast<float>(z));
        }
    }
    for (int z = 0; z < kCells; ++z) {
        for (int x = 0; x < kCells; ++x) {
            const int a = z * (kCells + 1) + x;
            const int b = a + kCells + 1;
            // The quads run on over the cup as well, so a ray from above stops at y = 0 and only
            // one that starts below the surface reaches the cup.
            triangles.insert(triangles.end(), {a, b, a + 1, b, b + 1, a + 1});
        }
    }
    // The cup: 24 sides, 3 rings of wall facing in and a floor, 108 mm wide and 0.1 m deep.
    const btVector3 centre(7.3f, 0.0f, 7.2f);
    constexpr int kSides = 24;
    constexpr int kRings = 3;
    const int first = static_cast<int>(vertices.size());
    for (int r = 0; r <= kRings; ++r) {
        for (int s = 0; s < kSides; ++s) {
            const float angle = 6.2831853f * static_cast<float>(s) / kSides;
            vertices.push_back(centre + btVector3(0.054f * std::cos(angle),
                                                  -0.1f * static_cast<float>(r) / kRings,
                                                  0.054f * std::sin(angle)));
        }
    }
    for (int r = 0; r < kRings; ++r) {
        for (int s = 0; s < kSides; ++s) {
            const int a = first + r * kSides + s;
            const int b = first + r * kSides + (s + 1) % kSides;
            // The same corner order as in Trunk, but here the rings go down and not up, so the
            // front turns inwards, towards rays that start in the cup.
            triangles.insert(triangles.end(), {a, a + kSides, b, b, a + kSides, b + kSides});
        }
    }
    const int bottom = static_cast<int>(vertices.size());
    vertices.push_back(centre - btVector3(0, 0.1f, 0));
    for (int s = 0; s < kSides; ++s) {
        const int ring = first + kRings * kSides;
        // Fans the floor round its centre point with the front facing up.
        triangles.insert(triangles.end(), {bottom, ring + (s + 1) % kSides, ring + s});
    }
    auto geometry =
        TriangleMeshGeometry::Create(std::move(vertices), std::move(triangles), {}, {}, nullptr);
    ASSERT_NE(geometry, nullptr);
    ASSERT_NE(geometry->grid(), nullptr);
    auto shape = CollisionShape::TriangleMesh(geometry, btVector3(1, 1, 1));
    btCollisionObject object;
    object.setCollisionShape(shape->bullet());
    object.setWorldTransform(btTransform::getIdentity());
    std::mt19937 rng(5);
    int hits = 0;
    for (int k = 0; k < 200; ++k) {
        // Down onto the green round the cup, and from inside the cup onto its wall and floor.
        const bool inside = k % 2 == 1;
        const btVector3 at =
            centre + btVector3(Uniform(rng, -0.1f, 0.1f), 0.0f, Uniform(rng, -0.1f, 0.1f)) *
                         (inside ? 0.3f : 1.0f);
        // Inside rays start 0.01 m under the green, at most 0.03 m from the centre on each axis,
        // so they begin within the 0.054 m radius.
        const btVector3 from = at + btVector3(0, inside ? -0.01f : 1.0f, 0);
        const btVector3 to = at + btVector3(Uniform(rng, -0.2f, 0.2f), -1.0f, 0.0f);
        const TreeNearest tree = TreeRay(object, from, to);
        float fraction = 0.0f;
        btVector3 normal;
        int triangle = -1;
        const bool hit = triangles::RayMesh(*shape, btTransform::getIdentity(), from, to, &fraction,
                                            &normal, &triangle);
        ASSERT_EQ(hit, tree.hasHit()) << k;
        if (hit) {
            ++hits;
            EXPECT_EQ(fraction, tree.m_closestHitFraction) << k;
        }
        Gathered grid;
        const btVector3 reach(0.03f, 0.03f, 0.03f);
        // The box reaches from 0.11 m below the surface to 0.03 m above it, past the floor at 0.1
        // m, so it takes in the crowded wall as well as the green.
        triangles::ForEachIn(*shape, at - reach - btVector3(0, 0.08f, 0), at + reach, &grid);
        Gathered all;
        static_cast<const btConcaveShape*>(shape->bullet())
            ->processAllTriangles(&all, at - reach - btVector3(0, 0.08f, 0), at + reach);
        for (const auto& [index, count] : grid.counts) {
            // A wall triangle may be listed in more than one cell, yet the gather has to report it
            // once.
            EXPECT_EQ(count, 1) << index;
            EXPECT_TRUE(all.counts.count(index)) << index;
        }
    }
    // The 100 rays from above can give at most 100 hits, so passing this takes hits inside the cup
    // too.
    EXPECT_GT(hits, 100);
}

// Terrain of any extent gets its grid, at about one triangle per cell.
TEST(MeshGridBuild, TerrainGetsAboutOneTrianglePerCell) {
    auto geometry = GridGeometry(60, 30, 120.0f, 60.0f);
    ASSERT_NE(geometry->grid(), nullptr);
    const MeshGrid& grid = *geometry->grid();
    const int cells = grid.cellsX() * grid.cellsZ();
    // 60 by 30 quads make 3600 triangles, so the grid must have between 1800 and 7200 cells: fewer
    // would crowd the cells, and more would cost memory and longer walks.
    EXPECT_GT(cells, geometry->triangleCount() / 2);
    EXPECT_LT(cells, geometry->triangleCount() * 2);
    // Keeps the entries under 8 for each triangle, 28800 here, so that the lists stay in
    // proportion to the mesh.
    EXPECT_LT(grid.entries(), static_cast<std::size_t>(8 * geometry->triangleCount()));
}

}  // namespace
}  // namespace engine::test
