/*
 * Builds a square green with a cup cut into it, and attaches the cup cutter to a hole. A temporary
 * ProceduralTerrain makes the plane and cuts the cup; its arrays then fill one mesh used by both
 * the filter and the collider. The cup argument goes both ways: it chooses the cell and returns as
 * that cell's centre, so callers must read it after the call.
 */
#include "scenes/CourseGreen.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "course/GreenMesh.h"
#include "course/Hole.h"
#include "course/HoleSetter.h"
#include "course/ProceduralTerrain.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "scenes/PuttingGreen.h"

namespace Tarsel::Scenes {

namespace {

constexpr float kCell = 0.25f;
constexpr float kCupRadius = 0.054f;
constexpr float kCupDepth = 0.1f;

}  // namespace

engine::SceneObject& AddCourseGreen(engine::Scene& scene, const engine::Vector3& centre, float size,
                                    engine::Vector3& cup) {
    if (engine::LayerMask::LayerToName(PuttingGreen::kTerrainLayer).empty()) {
        engine::LayerMask::SetLayerName(PuttingGreen::kTerrainLayer, "terrain");
    }
    // Rounding to whole cells can change the side: a size of 10.1 gives 40 cells and 10 m, while
    // 0.3 is raised to two cells and 0.5 m. Everything below therefore uses side, not size.
    const int cells = std::max(2, static_cast<int>(std::lround(size / kCell)));
    const float side = static_cast<float>(cells) * kCell;
    const engine::Vector3 corner = centre - engine::Vector3(side / 2.0f, 0.0f, side / 2.0f);

    engine::SceneObject& green = scene.CreateObject("CourseGreen");
    green.SetTag("terrain");
    green.SetLayer(PuttingGreen::kTerrainLayer);
    green.transform().SetPosition(corner);
    green.transform().SetLocalScale(engine::Vector3(kCell, 1.0f, kCell));
    // The modelled cup is made as the generated green makes its cups.
    ProceduralTerrain grid;
    grid.size = {cells, cells};
    grid.holeRadius = kCupRadius;
    grid.holeDepth = kCupDepth;
    grid.CreatePlane();
    // The flags match the triangles array entry for entry, so they are sized after the plane
    // exists and before the hole is cut.
    grid.deleteTriangles.assign(grid.triangles.size(), false);
    // A cup outside the green is held to an edge cell. With the corner at x = -5 and the cup at
    // 1.3, 6.3 / 0.25 = 25.2 gives cell 25, whose centre is 1.375.
    const TerrainCell cupCell{
        std::clamp(static_cast<int>((cup.x - corner.x) / kCell), 0, cells - 1),
        std::clamp(static_cast<int>((cup.z - corner.z) / kCell), 0, cells - 1)};
    grid.CreateHole(cupCell, green.transform().localScale());
    grid.CleanPatches();
    // The height comes from the corner, so the caller's cup.y is discarded.
    cup = corner + engine::Vector3((static_cast<float>(cupCell.x) + 0.5f) * kCell, 0.0f,
                                   (static_cast<float>(cupCell.y) + 0.5f) * kCell);

    auto mesh = std::make_shared<engine::Mesh>("course green");
    mesh->SetVertices(grid.vertices);
    mesh->SetUV(grid.uv);
    std::vector<engine::Vector2> uv2;
    uv2.reserve(grid.uv.size());
    for (const engine::Vector2& t : grid.uv) {
        uv2.push_back(t);
    }
    mesh->SetUV2(std::move(uv2));
    mesh->SetTriangles(grid.triangles);
    mesh->RecalculateBounds();
    mesh->RecalculateNormals();
    green.AddComponent<engine::MeshFilter>().SetSharedMesh(mesh);
    SetColliderMesh(green.AddComponent<engine::MeshCollider>(), *mesh);

    engine::SceneObject& lie = scene.CreateObject("CourseGreenLie");
    lie.SetTag("green");
    lie.SetLayer(PuttingGreen::kSurfaceLayer);
    // Lowered by half its 0.01 m thickness, the slab has its top face level with centre.y.
    lie.transform().SetPosition(centre - engine::Vector3(0.0f, 0.005f, 0.0f));
    lie.AddComponent<engine::BoxCollider>().SetSize(engine::Vector3(side, 0.01f, side));
    return green;
}

HoleSetter& AddCupCutter(Hole& hole) {
    return hole.gameObject().AddComponent<HoleSetter>();
}

}  // namespace Tarsel::Scenes
