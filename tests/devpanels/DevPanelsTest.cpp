/*
 * Presses the buttons of two developer panels by caption and runs frames with Step, in which the
 * panels answer the press. The cup-cutter cases share one green, and mesh_ is the very mesh the
 * panel edits, so triangle lists read before and after a press show what it did. The boolean case
 * subtracts one box from another and judges the result by its enclosed volume. Box and Volume rely
 * on the same winding: faces clockwise from outside count as positive volume.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "course/ProceduralTerrain.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/ImmediateGui.h"
#include "tests/support/WorldTest.h"
#include "tools/devpanels/CSGTest.h"
#include "tools/devpanels/TestHoleMaker.h"

namespace {

using engine::ImmediateGui;
using engine::SceneObject;
using engine::Vector3;
using namespace Tarsel;

constexpr int kTerrainLayer = 16;

// The cup-cutter panel over a flat grid green of 0.1 m cells, 2 by 2 m, on layer "terrain".
class TestHoleMakerTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        engine::LayerMask::SetLayerName(kTerrainLayer, "terrain");
        green_ = &Create("Green");
        green_->SetLayer(kTerrainLayer);
        // The grid's cells are one unit wide, so 20 of them at scale 0.1 give the 2 m side; the
        // height scale stays 1.
        green_->transform().SetLocalScale(Vector3(0.1f, 1.0f, 0.1f));
        auto& grid = green_->AddComponent<ProceduralTerrain>();
        // The size goes in before CreatePlane, whose vertices, uv and triangles are handed to the
        // mesh below.
        grid.size = {20, 20};
        grid.CreatePlane();
        mesh_ = std::make_shared<engine::Mesh>();
        mesh_->SetVertices(grid.vertices);
        mesh_->SetUV(grid.uv);
        mesh_->SetTriangles(grid.triangles);
        // The filter shares mesh_ with the fixture, which is how the tests see the panel's cuts
        // without asking the green for its mesh again.
        green_->AddComponent<engine::MeshFilter>().SetSharedMesh(mesh_);
        green_->AddComponent<engine::MeshCollider>();
        HoleMaker::CleanMesh(*green_);

        panel_ = &Create("Panel").AddComponent<TestHoleMaker>();
        // A mask has one bit per layer, so layer 16 is passed as 1 << 16, not as 16.
        panel_->layerMask = 1 << kTerrainLayer;
        panel_->radius = 0.05f;
        panel_->brushMake = &Create("BrushMake").transform();
        // The centre lies off the grid lines. With radius 0.05 the circle covers x 0.68 to 0.78
        // and z 0.66 to 0.76, and the grid corner at (0.7, 0.7) is only about 0.032 away, so the
        // cut has to deal with all four cells around it.
        panel_->brushMake->SetPosition(Vector3(0.73f, 0.0f, 0.71f));
        panel_->brushPlug = &Create("BrushPlug").transform();
        panel_->brushPlug->SetPosition(Vector3(1.4f, 0.0f, 1.3f));
        panel_->p1 = &Create("P1").transform();
        panel_->p2 = &Create("P2").transform();
        panel_->testMesh = green_;
        panel_->testTriangleId = 5;
        // One frame runs here so that the buttons have been drawn before a test reads them.
        Step();
    }
    SceneObject* green_ = nullptr;
    std::shared_ptr<engine::Mesh> mesh_;
    TestHoleMaker* panel_ = nullptr;
};

TEST_F(TestHoleMakerTest, TheFourButtonsAreDrawnWhereThePanelPutsThem) {
    const std::vector<ImmediateGui::DrawnButton> drawn = ImmediateGui::Drawn();
    // Asserted rather than expected, because the loop below indexes four entries.
    ASSERT_EQ(drawn.size(), 4u);
    const char* captions[] = {"Make hole", "Test line circle", "Plug hole", "Delete triangle"};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(drawn[i].caption, captions[i]);
        EXPECT_EQ(drawn[i].rect.x, 10.0f);
        // The tops come out at 30, 70, 110 and 150: buttons 30 high with a gap of 10 between them.
        EXPECT_EQ(drawn[i].rect.y, 30.0f + 40.0f * static_cast<float>(i));
        EXPECT_EQ(drawn[i].rect.width, 100.0f);
        EXPECT_EQ(drawn[i].rect.height, 30.0f);
    }
}

TEST_F(TestHoleMakerTest, EachButtonRunsItsOperationOnce) {
    const std::size_t triangles = mesh_->triangles().size();
    ImmediateGui::Press("Make hole");
    Step();
    EXPECT_NEAR(panel_->holeMaker.GetHolePosition().x, 0.73f, 1e-5f);
    EXPECT_EQ(panel_->holeMaker._holeNumVertices, 12);
    EXPECT_FLOAT_EQ(panel_->holeMaker._holeDepth, 0.15f);
    EXPECT_GT(mesh_->triangles().size(), triangles) << "a cup of 12 rim vertices was cut";
    const std::size_t cut = mesh_->triangles().size();
    // Three frames without a new press would cut again if the panel kept acting on the old one.
    Step(3);
    EXPECT_EQ(mesh_->triangles().size(), cut) << "one press, one cut";

    // The segment runs along z = 0.72, only 0.01 from the brush centre at z = 0.71 and so inside
    // the radius of 0.05, which makes the answer true.
    panel_->p1->SetPosition(Vector3(0.0f, 0.0f, 0.72f));
    panel_->p2->SetPosition(Vector3(2.0f, 0.0f, 0.72f));
    ImmediateGui::Press("Test line circle");
    Step();
    EXPECT_TRUE(log().ContainsExactly("true"));

    ImmediateGui::Press("Plug hole");
    Step();
    EXPECT_FLOAT_EQ(panel_->holeMaker._radius, 0.05f + 0.05f) << "the plug reaches 5 cm further";
    EXPECT_EQ(panel_->holeMaker._center, Vector3(1.4f, 0.0f, 1.3f));

    // Copied by value after the plug, so that the comparison covers the deletion alone and the
    // list does not change with the mesh.
    const std::vector<int> before = mesh_->triangles();
    ImmediateGui::Press("Delete triangle");
    Step();
    ASSERT_EQ(mesh_->triangles().size(), before.size() - 3);
    std::vector<int> expected = before;
    // Triangle 5 owns the three indices from 5 * 3 = 15 up to but not including 18. The rest must
    // keep their order.
    expected.erase(expected.begin() + 15, expected.begin() + 18);
    EXPECT_EQ(mesh_->triangles(), expected);
}

// A closed box of the given size centred on the origin, front faces out.
std::shared_ptr<engine::Mesh> Box(float side) {
    const float h = side / 2.0f;
    // Faces do not share vertices, so a box has 6 * 4 = 24 vertices and 6 * 6 = 36 indices.
    std::vector<Vector3> v;
    std::vector<int> t;
    const auto face = [&](Vector3 a, Vector3 b, Vector3 c, Vector3 d) {
        // Taken before the insert, so it is the index of this face's first corner.
        const int base = static_cast<int>(v.size());
        v.insert(v.end(), {a, b, c, d});
        // The quad is split along the diagonal from a to c, and both halves keep the winding of
        // the corners.
        t.insert(t.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    };
    // Each face clockwise seen from outside.
    face({-h, h, -h}, {-h, h, h}, {h, h, h}, {h, h, -h});      // top
    face({-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h});  // bottom
    face({-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {h, -h, -h});  // near
    face({-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h});      // far
    face({-h, -h, -h}, {-h, -h, h}, {-h, h, h}, {-h, h, -h});  // left
    face({h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h});      // right
    auto mesh = std::make_shared<engine::Mesh>("box");
    mesh->SetVertices(v);
    mesh->SetTriangles(t);
    return mesh;
}

// The enclosed volume, positive for a closed mesh whose front faces look out.
float Volume(const engine::Mesh& mesh) {
    double volume = 0.0;
    const auto& v = mesh.vertices();
    const auto& t = mesh.triangles();
    // Each triangle and the origin span a tetrahedron of signed volume a . (b x c) / 6, and over a
    // closed mesh the parts outside cancel. For the box of side 2, each of the 12 triangles gives
    // 4 / 6, which adds up to 8. An empty mesh gives 0, and a trailing incomplete triple is
    // ignored.
    for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
        const Vector3 a = v[static_cast<std::size_t>(t[i])];
        const Vector3 b = v[static_cast<std::size_t>(t[i + 1])];
        const Vector3 c = v[static_cast<std::size_t>(t[i + 2])];
        volume += Vector3::Dot(a, Vector3::Cross(b, c)) / 6.0;
    }
    return static_cast<float>(volume);
}

class CSGTestTest : public testing_support::WorldTest {};

TEST_F(CSGTestTest, ABoxLessAnOverlappingBoxKeepsSevenEighthsOfItsVolume) {
    const auto left = Box(2.0f);
    const auto right = Box(2.0f);
    ASSERT_NEAR(Volume(*left), 8.0f, 1e-4f) << "the measure itself";
    SceneObject& a = Create("Left");
    a.AddComponent<engine::MeshFilter>().SetSharedMesh(left);
    auto red = std::make_shared<engine::Material>("red");
    a.AddComponent<engine::MeshRenderer>().SetSharedMaterial(red);
    SceneObject& b = Create("Right");
    // Shifted by 1 on each axis, the right box spans 0 to 2 and overlaps the left one in the unit
    // cube from 0 to 1.
    b.transform().SetPosition(Vector3(1, 1, 1));
    b.AddComponent<engine::MeshFilter>().SetSharedMesh(right);
    auto blue = std::make_shared<engine::Material>("blue");
    b.AddComponent<engine::MeshRenderer>().SetSharedMaterial(blue);
    auto& panel = Create("Panel").AddComponent<CSGTest>();
    panel.leftObject = &a;
    panel.rightObject = &b;
    // A frame without a press shows that drawing the panel does not start the operation by itself.
    Step();
    EXPECT_FALSE(panel.result) << "nothing before the press";
    const std::vector<Vector3> leftBefore = left->vertices();

    ImmediateGui::Press("test");
    Step();
    ASSERT_TRUE(panel.result);
    const auto& mesh = panel.result->GetComponent<engine::MeshFilter>()->sharedMesh();
    ASSERT_NE(mesh, nullptr);
    // 8 for the left box less 1 for the shared unit cube.
    EXPECT_NEAR(Volume(*mesh), 7.0f, 1e-3f);
    // Only one corner is bitten off, so the remaining corners still reach the full extent of the
    // left box.
    EXPECT_EQ(mesh->bounds().min(), Vector3(-1, -1, -1));
    EXPECT_EQ(mesh->bounds().max(), Vector3(1, 1, 1));
    // The outside keeps the left box's material, the bitten corner shows the right one's.
    EXPECT_EQ(panel.result->GetComponent<engine::MeshRenderer>()->sharedMaterials(),
              (std::vector<std::shared_ptr<engine::Material>>{red, blue}));
    EXPECT_EQ(mesh->subMeshCount(), 2);
    EXPECT_EQ(left->vertices(), leftBefore) << "the sources are left as they were";
    EXPECT_EQ(b.transform().position(), Vector3(1, 1, 1));
    // Twelve triangles of three indices, as Box made them.
    EXPECT_EQ(right->triangles().size(), 36u);
}

}  // namespace
