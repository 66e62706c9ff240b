/*
 * Checks how Mesh keeps its sub-meshes as consecutive runs of one index list, how it derives
 * normals and bounds, and how Material looks up textures by slot name. The sub-mesh test changes
 * one mesh step by step, so each expectation depends on the calls before it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace {

using engine::Mesh;
using engine::Vector3;

TEST(MeshTest, SubMeshesAreRunsOfTheWholeTriangleList) {
    Mesh mesh;
    mesh.SetTriangles({0, 1, 2, 2, 1, 3});
    EXPECT_EQ(mesh.subMeshCount(), 1);
    mesh.SetSubMeshCount(3);
    mesh.SetTriangles({4, 5, 6}, 2);
    // Part 2 was filled before part 1, yet the whole list has to follow part order, not call
    // order.
    mesh.SetTriangles({7, 8, 9, 9, 8, 10}, 1);
    EXPECT_EQ(mesh.triangles(), (std::vector<int>{0, 1, 2, 2, 1, 3, 7, 8, 9, 9, 8, 10, 4, 5, 6}));
    EXPECT_EQ(mesh.GetTriangles(0), (std::vector<int>{0, 1, 2, 2, 1, 3}));
    EXPECT_EQ(mesh.GetTriangles(2), (std::vector<int>{4, 5, 6}));
    // Shrinking the first part moves the later ones down.
    mesh.SetTriangles({0, 1, 2}, 0);
    EXPECT_EQ(mesh.GetTriangles(1), (std::vector<int>{7, 8, 9, 9, 8, 10}));
    EXPECT_EQ(mesh.GetTriangles(2), (std::vector<int>{4, 5, 6}));
    EXPECT_TRUE(mesh.GetTriangles(3).empty());
    mesh.SetTriangles({1, 1, 1}, 5);
    // Three, six and three indices remain from the parts set before, 12 in all.
    EXPECT_EQ(mesh.triangles().size(), 12u) << "a part that does not exist is left alone";
    mesh.SetSubMeshCount(1);
    EXPECT_EQ(mesh.triangles(), (std::vector<int>{0, 1, 2}));
}

TEST(MeshTest, NormalsFaceTheSideTheTrianglesAreClockwiseFrom) {
    Mesh mesh;
    mesh.SetVertices({Vector3(0, 0, 0), Vector3(0, 0, 1), Vector3(1, 0, 0), Vector3(5, 5, 5)});
    // The second triangle names vertex 9 of four, so it must be skipped without disturbing the
    // normals of vertices 0 and 1.
    mesh.SetTriangles({0, 1, 2, 0, 1, 9});
    mesh.RecalculateNormals();
    ASSERT_EQ(mesh.normals().size(), 4u);
    EXPECT_EQ(mesh.normals()[0], Vector3(0, 1, 0)) << "seen from above, clockwise";
    EXPECT_EQ(mesh.normals()[3], Vector3(0, 1, 0)) << "a vertex of no triangle";
    mesh.RecalculateBounds();
    EXPECT_EQ(mesh.bounds().min(), Vector3(0, 0, 0));
    // The bounds take in vertex 3 although no triangle uses it.
    EXPECT_EQ(mesh.bounds().max(), Vector3(5, 5, 5));
}

TEST(MaterialTest, TextureSlotsByName) {
    engine::Material material;
    EXPECT_EQ(material.GetTexture("_OverlayMap"), nullptr);
    auto texture = std::make_shared<engine::Texture>("t", 1, 1, std::vector<std::uint8_t>(4, 0));
    material.SetTexture("_OverlayMap", texture);
    EXPECT_EQ(material.GetTexture("_OverlayMap"), texture);
    EXPECT_EQ(material.GetTexture("_BaseMap"), nullptr);
}

}  // namespace
