/*
 * Checks what rays and balls meet on colliders made from editable meshes and height maps. Each
 * test creates scene objects, gives a collider its mesh or terrain data, and then asks Physics or
 * steps the world. The thread through them is when geometry is read: a collider works from what it
 * took at the last assignment or rebuild, so an edit shows only after the mesh is set again. The
 * later tests cover the sharing of equal geometry between colliders and the agreement of the
 * filtered nearest ray with the full list of hits.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/physics/CollisionShape.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/MeshGeometrySource.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TerrainCollider.h"
#include "tests/support/LogCapture.h"
#include "tests/support/WorldTest.h"

namespace engine::test {
namespace {

using testing_support::WorldTest;

// A plain editable mesh, as the game's run-time mesh editing hands one to a collider.
class GridMesh : public MeshGeometrySource {
public:
    // Lays (cells + 1) squared vertices row by row along x, flat at y = 0 from the origin, so
    // vertex (x, z) has index z * (cells + 1) + x. Tests use that index to move one vertex.
    GridMesh(int cells, float size) {
        for (int z = 0; z <= cells; ++z) {
            for (int x = 0; x <= cells; ++x) {
                const float u = static_cast<float>(x) / static_cast<float>(cells);
                const float v = static_cast<float>(z) / static_cast<float>(cells);
                positions.emplace_back(u * size, 0.0f, v * size);
                coords.emplace_back(u, v);
                // Mirrored in u, so a hit that mixed up the two coordinate sets would show.
                coords2.emplace_back(1.0f - u, v);
            }
        }
        for (int z = 0; z < cells; ++z) {
            for (int x = 0; x < cells; ++x) {
                const int a = z * (cells + 1) + x;
                const int b = a + cells + 1;
                // Both triangles wind so that their front faces up: from a, the edge towards +z
                // crossed with the edge towards +x gives +y. The first one covers the corner at a.
                indices.insert(indices.end(), {a, b, a + 1, b, b + 1, a + 1});
            }
        }
    }
    const std::vector<Vector3>& vertices() const override { return positions; }
    const std::vector<int>& triangles() const override { return indices; }
    const std::vector<Vector2>& uv() const override { return coords; }
    const std::vector<Vector2>& uv2() const override { return coords2; }

    std::vector<Vector3> positions;
    std::vector<int> indices;
    std::vector<Vector2> coords;
    std::vector<Vector2> coords2;
};

class MeshColliders : public WorldTest {};

TEST_F(MeshColliders, HitCarriesTriangleAndBothTextureCoordinates) {
    auto mesh = std::make_shared<GridMesh>(4, 4.0f);
    SceneObject& green = Create("Green");
    green.AddComponent<MeshCollider>().SetSharedMesh(mesh);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(1.2f, 3, 2.3f), Vector3::down(), hit));
    // Cells are 1 m wide, so the ray lands in cell (1, 2), whose triangles start at 2 * (2 * 4 +
    // 1) = 18. Within the cell 0.2 + 0.3 is below 1, short of the diagonal, which picks the first.
    EXPECT_EQ(hit.triangleIndex, 18);
    // u is 1.2 / 4 = 0.3 and v is 2.3 / 4 = 0.575; the mirrored second set gives 1 - 0.3 = 0.7.
    EXPECT_NEAR(hit.textureCoord.x, 0.3f, 1e-5);
    EXPECT_NEAR(hit.textureCoord.y, 0.575f, 1e-5);
    EXPECT_NEAR(hit.textureCoord2.x, 0.7f, 1e-5);
    EXPECT_NEAR(hit.distance, 3.0f, 1e-5);
    // From below the faces are backs.
    EXPECT_FALSE(Physics::Raycast(Vector3(1.2f, -3, 2.3f), Vector3::up()));
}

TEST_F(MeshColliders, EditedMeshIsHitWhereItNowIsOnceReassigned) {
    auto mesh = std::make_shared<GridMesh>(4, 4.0f);
    SceneObject& green = Create("Green");
    auto& collider = green.AddComponent<MeshCollider>();
    collider.SetSharedMesh(mesh);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(2, 3, 2), Vector3::down(), hit));
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-5);

    // Sink the middle vertex, as a cup cutter would.
    mesh->positions[2 * 5 + 2].y = -0.1f;
    ASSERT_TRUE(Physics::Raycast(Vector3(2, 3, 2), Vector3::down(), hit));
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-5);  // not yet told
    // The pointer is the same as before, so the setter has to read the mesh again even when the
    // pointer has not changed.
    collider.SetSharedMesh(mesh);
    ASSERT_TRUE(Physics::Raycast(Vector3(2, 3, 2), Vector3::down(), hit));
    EXPECT_NEAR(hit.point.y, -0.1f, 1e-5);
}

TEST_F(MeshColliders, BallSettlesIntoAnEditedDip) {
    auto mesh = std::make_shared<GridMesh>(8, 2.0f);
    SceneObject& green = Create("Green");
    green.transform().SetPosition(Vector3(-1, 0, -1));
    auto& collider = green.AddComponent<MeshCollider>();
    collider.SetSharedMesh(mesh);
    SceneObject& ball = Create("Ball");
    ball.transform().SetPosition(Vector3(0, 0.021f, 0));
    ball.AddComponent<SphereCollider>().SetRadius(0.021f);
    ball.AddComponent<Rigidbody>();
    Step(20);
    EXPECT_NEAR(ball.transform().position().y, 0.021f, 1e-3);
    // Nine vertices make a row, so row 4, column 4 is local (1, 0, 1), which the green's offset
    // puts at the world origin, under the ball.
    mesh->positions[4 * 9 + 4].y = -0.05f;
    collider.SetSharedMesh(mesh);
    Step(50);
    // On the flat green the centre rests at the radius, 0.021; a centre below 0 means the ball
    // went down into the dip.
    EXPECT_LT(ball.transform().position().y, 0.0f);
}

TEST_F(MeshColliders, BadMeshIsRefusedWithALogLine) {
    auto mesh = std::make_shared<GridMesh>(1, 1.0f);
    // A grid of one cell has vertices 0 to 3, so 99 points past the end. The whole mesh is
    // refused, not just this triangle.
    mesh->indices[2] = 99;
    SceneObject& broken = Create("Broken");
    broken.AddComponent<MeshCollider>().SetSharedMesh(mesh);
    EXPECT_FALSE(Physics::Raycast(Vector3(0.2f, 1, 0.2f), Vector3::down()));
    EXPECT_TRUE(
        log().Contains("MeshCollider on 'Broken' ignores its mesh: triangle index out of range"));
}

TEST_F(MeshColliders, ConvexMeshIsASolidHull) {
    auto mesh = std::make_shared<GridMesh>(1, 1.0f);
    // An apex over the square base, used by no triangle. The hull of the five points is a pyramid
    // 1 m high, which holds the inner ray's start at y = 0.2.
    mesh->positions.emplace_back(0.5f, 1.0f, 0.5f);
    mesh->coords.emplace_back(0.5f, 0.5f);
    mesh->coords2.emplace_back(0.5f, 0.5f);
    SceneObject& rock = Create("Rock");
    auto& collider = rock.AddComponent<MeshCollider>();
    collider.SetConvex(true);
    collider.SetSharedMesh(mesh);
    EXPECT_TRUE(Physics::Raycast(Vector3(0.5f, 5, 0.5f), Vector3::down()));
    // Starting inside the hull, no hit.
    EXPECT_FALSE(Physics::Raycast(Vector3(0.5f, 0.2f, 0.5f), Vector3::up()));
}

TEST_F(MeshColliders, TerrainColliderFollowsItsHeightMap) {
    auto data = std::make_shared<TerrainData>();
    data->SetSize(Vector3(100, 20, 100));
    // Heights are fractions of the terrain's y size, so 0.25 * 20 = 5 m. Eleven samples across 100
    // m stand 10 m apart.
    std::vector<float> heights(11 * 11, 0.25f);
    ASSERT_TRUE(data->SetHeights(11, 11, heights));
    SceneObject& land = Create("Terrain");
    land.transform().SetPosition(Vector3(-50, 0, -50));
    auto& collider = land.AddComponent<TerrainCollider>();
    collider.SetTerrainData(data);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(3, 100, 7), Vector3::down(), hit));
    EXPECT_NEAR(hit.point.y, 5.0f, 1e-4);
    // A height map has no mesh triangle to name, so the index is -1.
    EXPECT_EQ(hit.triangleIndex, -1);

    // Row 5, column 5 is 50 m in on both axes, which the offset puts at world (0, 0); the new
    // height there is 0.5 * 20 = 10 m.
    heights[5 * 11 + 5] = 0.5f;
    ASSERT_TRUE(data->SetHeights(11, 11, heights));
    collider.Rebuild();
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 100, 0), Vector3::down(), hit));
    EXPECT_NEAR(hit.point.y, 10.0f, 1e-4);
    EXPECT_NEAR(data->GetInterpolatedHeight(0.5f, 0.5f), 10.0f, 1e-5);
    // A 3 by 3 map needs nine heights and gets two, so the call fails.
    EXPECT_FALSE(data->SetHeights(3, 3, {0, 0}));
}

// Equal triangles under several colliders, and again on a reload after the first colliders are
// gone, are one geometry with one tree; an edited mesh gets a tree of its own.
TEST_F(MeshColliders, EqualMeshesShareOneTreeThatOutlivesTheirColliders) {
    // Fetches the geometry behind a collider's shape. Its address serves only as an identity to
    // compare.
    const auto geometryOf = [](const MeshCollider& collider) {
        return collider.BuildShape(Vector3::one())->mesh();
    };
    auto first = std::make_shared<GridMesh>(6, 6.0f);
    // A separate object with equal contents: sharing has to rest on the contents and not on the
    // mesh pointer.
    auto copy = std::make_shared<GridMesh>(6, 6.0f);
    SceneObject& a = Create("A");
    SceneObject& b = Create("B");
    auto& colliderA = a.AddComponent<MeshCollider>();
    auto& colliderB = b.AddComponent<MeshCollider>();
    colliderA.SetSharedMesh(first);
    colliderB.SetSharedMesh(copy);
    const TriangleMeshGeometry* shared = geometryOf(colliderA);
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(geometryOf(colliderB), shared);

    Destroy(a);
    Destroy(b);
    Step();
    SceneObject& reloaded = Create("Reloaded");
    auto& again = reloaded.AddComponent<MeshCollider>();
    again.SetSharedMesh(std::make_shared<GridMesh>(6, 6.0f));
    EXPECT_EQ(geometryOf(again), shared) << "the tree was built again on the reload";

    auto edited = std::make_shared<GridMesh>(6, 6.0f);
    // Seven vertices make a row, so index 10 is row 1, column 3, at (3, 0, 1). Moving this one
    // vertex is enough to make the geometry a different one.
    edited->positions[10].y = -0.2f;
    again.SetSharedMesh(edited);
    EXPECT_NE(geometryOf(again), shared);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(edited->positions[10] + Vector3(0, 3, 0), Vector3::down(), hit));
    EXPECT_NEAR(hit.point.y, -0.2f, 1e-4f);
}

// The nearest accepted hit is RaycastAll's first accepted one, triangle details included,
// whatever the filter passes over.
TEST_F(MeshColliders, NearestAcceptedHitIsTheFirstAcceptedOfAllHits) {
    auto mesh = std::make_shared<GridMesh>(4, 4.0f);
    std::vector<Collider*> layers;
    for (int i = 0; i < 3; ++i) {
        SceneObject& floor = Create("Floor" + std::to_string(i));
        // The floors lie at y = 0, -1 and -2, so the ray from y = 3 meets them at distances 3, 4
        // and 5. A reach of 4.5 therefore loses the lowest.
        floor.transform().SetPosition(Vector3(0, -static_cast<float>(i), 0));
        auto& collider = floor.AddComponent<MeshCollider>();
        collider.SetSharedMesh(mesh);
        layers.push_back(&collider);
    }
    SceneObject& ball = Create("Ball");
    ball.transform().SetPosition(Vector3(1.3f, 0.5f, 2.6f));
    // The ball becomes index 3 and hangs above the top floor, so it is the nearest hit when
    // nothing is refused.
    layers.push_back(&ball.AddComponent<SphereCollider>());

    struct Case {
        const char* what;
        std::vector<int> refused;  // indices into layers
        float maxDistance;
        int expected;  // index into layers, -1 for no hit
    };
    const Case cases[] = {
        {"every collider", {}, 10.0f, 3},
        {"past the ball", {3}, 10.0f, 0},
        {"past the ball and the top floor", {3, 0}, 10.0f, 1},
        {"only the lowest floor", {3, 0, 1}, 10.0f, 2},
        {"nothing taken", {0, 1, 2, 3}, 10.0f, -1},
        {"lowest floor out of reach", {3, 0, 1}, 4.5f, -1},
    };
    // In cell (1, 2) of each floor, 0.3 + 0.6 = 0.9 stays short of the diagonal at 1, so the hit
    // belongs to one triangle only.
    const Vector3 from(1.3f, 3.0f, 2.6f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto accept = [&](const Collider& collider) {
            for (int i : c.refused) {
                if (&collider == layers[static_cast<std::size_t>(i)]) {
                    return false;
                }
            }
            return true;
        };
        RaycastHit nearest;
        const bool found = Physics::RaycastNearest(from, Vector3::down(), nearest, c.maxDistance,
                                                   Physics::kAllLayers, accept);
        ASSERT_EQ(found, c.expected >= 0);
        if (!found) {
            continue;
        }
        EXPECT_EQ(nearest.collider, layers[static_cast<std::size_t>(c.expected)]);
        // Relies on RaycastAll listing hits from near to far: the first accepted one must equal
        // the nearest hit exactly, and the loop stops there.
        for (const RaycastHit& all : Physics::RaycastAll(from, Vector3::down(), c.maxDistance)) {
            if (accept(*all.collider)) {
                EXPECT_EQ(all.collider, nearest.collider);
                EXPECT_EQ(all.point, nearest.point);
                EXPECT_EQ(all.distance, nearest.distance);
                EXPECT_EQ(all.triangleIndex, nearest.triangleIndex);
                EXPECT_EQ(all.textureCoord, nearest.textureCoord);
                EXPECT_EQ(all.textureCoord2, nearest.textureCoord2);
                break;
            }
        }
    }
}

}  // namespace
}  // namespace engine::test
