/*
 * Builds the aids for reading a green as scene objects with their components filled in, and
 * returns the main component so that the caller can wire it further. The course versions share one
 * convention: a centre in world space and the side of a square, from which position and scale or
 * mesh size are worked out. The procedural version needs neither and takes its shape from the
 * terrain object it is given. What is drawn on the ground sits kArrowLift above it, and ground
 * lookups are limited by layer masks.
 */
#include "scenes/GreenReading.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "course/ConformBase.h"
#include "course/HeightArrows.h"
#include "course/HeightLinesBase.h"
#include "course/PlaneConform.h"
#include "course/ProceduralTerrain.h"
#include "course/TopographyMap.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "scenes/CourseLayers.h"

namespace Tarsel::Scenes {

namespace {

// Arrows a hair above the turf, so that they are not hidden in it.
constexpr float kArrowLift = 0.01f;

}  // namespace

// The side is turned into a scale of a tenth of it, so a green 20 wide gives (2, 1, 2); the height
// scale stays 1.
HeightArrows& AddHeightArrows(engine::Scene& scene, const engine::Vector3& centre, float side) {
    engine::SceneObject& object = scene.CreateObject(HeightArrows::kObjectName);
    object.transform().SetPosition(centre + engine::Vector3(0.0f, 5.0f, 0.0f));
    object.transform().SetLocalScale(engine::Vector3(side / 10.0f, 1.0f, side / 10.0f));
    auto& arrows = object.AddComponent<HeightArrows>();
    // Each mask is a single bit shifted by the layer's number, so the lie and the ground are
    // looked up separately and one cannot answer for the other.
    arrows.grassMask = 1 << CourseLayers::kSurface;
    arrows.terrainMask = 1 << CourseLayers::kTerrain;
    // Pale where the green barely tilts, red where it falls away fastest.
    arrows.gradient = engine::Gradient({{engine::Color(1.0f, 1.0f, 0.6f), 0.0f},
                                        {engine::Color(1.0f, 0.55f, 0.1f), 0.5f},
                                        {engine::Color(0.9f, 0.1f, 0.1f), 1.0f}},
                                       {{1.0f, 0.0f}, {1.0f, 1.0f}});
    // The arrow is a template with the visible part as a child, so the conforming component works
    // on the child and leaves the template's root alone.
    engine::SceneObject& arrow = scene.CreateTemplate("HeightArrow");
    engine::SceneObject& picture = engine::SceneObject::Create("Arrow", arrow.transform());
    auto& conform = picture.AddComponent<QuadConform>();
    conform.layerMask = 1 << CourseLayers::kTerrain;
    conform.maxHeight = 1.0f;
    conform.offset = kArrowLift;
    picture.AddComponent<engine::MeshFilter>();
    picture.AddComponent<engine::MeshRenderer>().SetSharedMaterial(
        std::make_shared<engine::Material>("HeightArrow"));
    arrows.arrowPrefab = &arrow;
    return arrows;
}

// The parent stays active while both of its meshes start inactive, so the component is live and
// can show them later. Their order in the list is grid first, then contours.
HeightLinesMesh& AddCourseHeightLines(engine::Scene& scene, const engine::Vector3& centre,
                                      float side) {
    engine::SceneObject& object = scene.CreateObject("HeightLines");
    auto& lines = object.AddComponent<HeightLinesMesh>();
    for (const char* name : {"GreenGrid", "GreenContours"}) {
        engine::SceneObject& mesh = engine::SceneObject::Create(name, object.transform());
        mesh.transform().SetPosition(centre + engine::Vector3(0.0f, kArrowLift, 0.0f));
        mesh.transform().SetLocalScale(engine::Vector3(side, 1.0f, side));
        mesh.AddComponent<engine::MeshFilter>();
        mesh.SetActive(false);
        lines.meshes.emplace_back(&mesh);
    }
    return lines;
}

// The grid is built flat around its own origin, from -half to +half, and the object's position
// then carries it to the centre. The side is truncated to whole cells and the step stretched to
// fit: a side of 12.7 gives 12 cells of about 1.06, and one below 1 still gives a single cell.
TopographyMap& AddTopography(engine::Scene& scene, const engine::Vector3& centre, float side) {
    // Cells of about a metre: fine enough for a green's rolls.
    const int cells = std::max(1, static_cast<int>(side));
    const float half = side / 2.0f;
    const float step = side / static_cast<float>(cells);
    std::vector<engine::Vector3> vertices;
    std::vector<int> triangles;
    for (int row = 0; row <= cells; ++row) {
        for (int col = 0; col <= cells; ++col) {
            vertices.emplace_back(-half + step * static_cast<float>(col), 0.0f,
                                  -half + step * static_cast<float>(row));
        }
    }
    for (int row = 0; row < cells; ++row) {
        for (int col = 0; col < cells; ++col) {
            // Vertices run row by row with cells + 1 in each, so b lies directly one row beyond a.
            // With 2 cells, row 1 and column 0 give a = 3 and b = 6, hence triangles 3, 6, 4 and
            // 4, 6, 7; both wind the same way, so the whole sheet faces one side.
            const int a = row * (cells + 1) + col;
            const int b = a + cells + 1;
            triangles.insert(triangles.end(), {a, b, a + 1, a + 1, b, b + 1});
        }
    }
    auto mesh = std::make_shared<engine::Mesh>("Topography");
    mesh->SetVertices(std::move(vertices));
    mesh->SetTriangles(triangles);

    engine::SceneObject& object = scene.CreateObject("Topography");
    // Inactive until the end, so that the components come alive with mesh, mask and offset already
    // set.
    object.SetActive(false);
    object.transform().SetPosition(centre + engine::Vector3(0.0f, kArrowLift, 0.0f));
    object.AddComponent<engine::MeshFilter>().SetSharedMesh(mesh);
    object.AddComponent<engine::MeshRenderer>().SetSharedMaterial(
        std::make_shared<engine::Material>("Topography"));
    // Draped once when shown: the course does not move.
    auto& drape = object.AddComponent<PlaneConform>();
    drape.layerMask = 1 << CourseLayers::kTerrain;
    drape.conformOnUpdate = false;
    drape.offset = kArrowLift;
    auto& map = object.AddComponent<TopographyMap>();
    map.topography = &object;
    object.SetActive(true);
    return map;
}

// Only the terrain's address is kept, so the terrain must outlive the lines.
HeightLinesProcedural& AddProceduralHeightLines(engine::Scene& scene, ProceduralTerrain& terrain) {
    auto& lines = scene.CreateObject("HeightLines").AddComponent<HeightLinesProcedural>();
    lines.terrain = &terrain;
    return lines;
}

}  // namespace Tarsel::Scenes
