/*
 * Assembles a generated putting green from scene objects and leaves the relief itself to
 * ProceduralTerrain, which is only configured here. AddPuttingGreen places the square around the
 * player's cell, builds the pool of holes through AddGreenHole, lays the lie slab, the line and
 * arrow objects and the rough, and joins them by pointers. The same holes go to PGHoleManager as
 * components and to SceneInitializer as objects, in id order. The initializer also receives the
 * terrain and the manager.
 */
#include "scenes/PuttingGreen.h"

#include <memory>
#include <string>
#include <vector>

#include "course/Hole.h"
#include "course/HoleFlagMulti.h"
#include "course/HoleMark.h"
#include "course/PGHoleManager.h"
#include "course/ProceduralTerrain.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Text.h"
#include "platform/TriggerNotifier.h"
#include "round/SceneInitializer.h"
#include "scenes/GreenReading.h"
#include "scenes/SceneParts.h"
#include "scenes/SoundScenes.h"

namespace Tarsel::Scenes {

namespace {

// Height 0 of a hole's own space therefore lies between the cup's floor and its rim: the floor is
// at -0.07 and, with a cup 0.1 m deep, the rim at +0.03.
constexpr float kHoleOffset = 0.07f;  // the hole object above the cup's floor
constexpr float kRoughWidth = 10.0f;

// The box is centred on `local`, so half of each side of `size` reaches out either way.
engine::SceneObject& Trigger(engine::SceneObject& parent, const std::string& name,
                             const engine::Vector3& local, const engine::Vector3& size) {
    engine::SceneObject& object = engine::SceneObject::Create(name, parent.transform());
    object.transform().SetLocalPosition(local);
    object.SetLayer(PuttingGreen::kTriggerLayer);
    auto& box = object.AddComponent<engine::BoxCollider>();
    box.SetSize(size);
    box.SetIsTrigger(true);
    return object;
}

// Every cell may take a hole.
std::shared_ptr<engine::Texture> OpenMask() {
    constexpr int kSide = 8;
    // Four bytes for each texel, 8 * 8 * 4 = 256 in all, every one at 255.
    std::vector<std::uint8_t> pixels(kSide * kSide * 4, 255);
    return std::make_shared<engine::Texture>("holeMask", kSide, kSide, std::move(pixels));
}

}  // namespace

Hole& AddGreenHole(engine::Scene& scene, int id) {
    // Ids count from 0 and the shown numbers from 1: id 0 gives the object "Hole1" and the label
    // "1", while its cup is named "hole_0".
    engine::SceneObject& object = scene.CreateObject("Hole" + std::to_string(id + 1));
    auto& hole = object.AddComponent<Hole>();
    hole.holeId = id;
    // The flag rises when the ball comes within half a metre, above the cup's rim.
    const float rim = PuttingGreen::kCupDepth - kHoleOffset;
    // With the rim at 0.03 the zone's centre is at 0.31 and its box spans 0.06 to 0.56, so the
    // lower face stays 0.03 m above the rim.
    object.SetLayer(PuttingGreen::kTriggerLayer);
    auto& zone = object.AddComponent<engine::BoxCollider>();
    zone.SetCenter(engine::Vector3(0.0f, rim + 0.28f, 0.0f));
    zone.SetSize(engine::Vector3(1.0f, 0.5f, 1.0f));
    zone.SetIsTrigger(true);
    auto& flag = object.AddComponent<HoleFlagMulti>();
    flag.maxLift = 0.3f;
    flag.normalColor = engine::Color(1.0f, 0.85f, 0.0f, 1.0f);
    flag.finishedColor = engine::Color(0.2f, 0.8f, 0.2f, 1.0f);
    engine::SceneObject& container = engine::SceneObject::Create("Flag", object.transform());
    flag.flagContainer = &container;
    engine::SceneObject& cloth = engine::SceneObject::Create("Cloth", container.transform());
    cloth.transform().SetLocalPosition(engine::Vector3(0.1f, 1.9f, 0.0f));
    auto& renderer = cloth.AddComponent<engine::MeshRenderer>();
    // A new material for each hole, so that a colour set on one flag's cloth does not show on the
    // others.
    renderer.SetSharedMaterial(std::make_shared<engine::Material>("FlagCloth"));
    flag.flag = &renderer;
    hole.flag = &flag;

    // The cup needs an object of its own because tag and layer belong to a whole object, and the
    // hole object already sits on the trigger layer for the flag's zone. The cup's box is 0.108 m
    // wide and 0.04 m high about the floor, from -0.09 to -0.05 in the hole's space.
    engine::SceneObject& cup =
        engine::SceneObject::Create("hole_" + std::to_string(id), object.transform());
    cup.SetTag("hole");
    cup.SetLayer(PuttingGreen::kCupLayer);
    cup.transform().SetLocalPosition(engine::Vector3(0.0f, -kHoleOffset, 0.0f));
    auto& cupBox = cup.AddComponent<engine::BoxCollider>();
    cupBox.SetSize(
        engine::Vector3(2.0f * PuttingGreen::kCupRadius, 0.04f, 2.0f * PuttingGreen::kCupRadius));
    cupBox.SetIsTrigger(true);
    AddCupSound(cup);
    hole.holeCollider = &cup;

    hole.holeCamera = &engine::SceneObject::Create("HoleCamera", object.transform());
    hole.holeCamera->transform().SetLocalPosition(engine::Vector3(0.0f, 1.5f, -3.0f));
    engine::SceneObject& activator =
        Trigger(object, "CameraActivator", engine::Vector3(0.0f, 1.0f, 0.0f),
                engine::Vector3(3.0f, 2.0f, 3.0f));
    // The hole's object travels as the notifier's data, which tells one hole's zone from
    // another's. The zone reaches 1.5 m out on each side and from the hole object's height to 2 m
    // above it.
    auto& notifier = activator.AddComponent<TriggerNotifier>();
    notifier.activatorTag = "localPlayer";
    notifier.data = &object;
    hole.cameraActivator = &activator;

    engine::SceneObject& mark = engine::SceneObject::Create("Mark", object.transform());
    auto& holeMark = mark.AddComponent<HoleMark>();
    holeMark.txtDistance =
        &engine::SceneObject::Create("Distance", mark.transform()).AddComponent<engine::Text>();
    hole.mark = &mark;
    hole.txtId = &engine::SceneObject::Create("Number", object.transform())
                      .AddComponent<engine::Text>(std::to_string(id + 1));
    return hole;
}

PuttingGreen AddPuttingGreen(engine::Scene& scene, SceneInitializer& initializer,
                             const engine::Vector3& player) {
    // A name already given to the layer is kept; only an unnamed layer becomes "terrain".
    if (engine::LayerMask::LayerToName(PuttingGreen::kTerrainLayer).empty()) {
        engine::LayerMask::SetLayerName(PuttingGreen::kTerrainLayer, "terrain");
    }
    PuttingGreen green;
    constexpr int kPlayerRow = 4;
    const float side = static_cast<float>(PuttingGreen::kCells);
    // The extra half cell puts the player in the middle of a cell instead of on its corner: cell
    // (12, 4) covers 12 to 13 and 4 to 5 from the corner, with its middle at (12.5, 4.5). A player
    // at the origin gives the corner (-12.5, 0, -4.5).
    const engine::Vector3 corner =
        player - engine::Vector3(side / 2.0f + 0.5f, 0.0f, static_cast<float>(kPlayerRow) + 0.5f);

    engine::SceneObject& object = scene.CreateObject("ProceduralGreen");
    // The ball rolls on terrain; its lie comes from the surface layer over it, as on a course.
    object.SetTag("terrain");
    object.SetLayer(PuttingGreen::kTerrainLayer);
    object.transform().SetPosition(corner);
    object.AddComponent<engine::MeshFilter>();
    object.AddComponent<engine::MeshCollider>();
    auto material = std::make_shared<engine::Material>("Green");
    object.AddComponent<engine::MeshRenderer>().SetSharedMaterial(material);

    engine::SceneObject& managerObject = scene.CreateObject("PGHoleManager");
    auto& manager = managerObject.AddComponent<PGHoleManager>();
    // A mask, not a layer number: bit 16 alone is set.
    manager.terrainLayer = 1 << PuttingGreen::kTerrainLayer;
    // Both lists grow in the same step, so an index means the same hole in each. They are appended
    // to, not cleared: entries already in the initializer's list would shift its indices against
    // the ids.
    for (int id = 0; id < PuttingGreen::kHolePool; ++id) {
        Hole& hole = AddGreenHole(scene, id);
        manager.holes.emplace_back(&hole);
        initializer.holes.emplace_back(&hole.gameObject());
    }

    // The green's lie: one flat slab over the whole square, which the downward lie ray finds
    // above or below any relief.
    engine::SceneObject& lie = scene.CreateObject("ProceduralGreenLie");
    lie.SetTag("green");
    lie.SetLayer(PuttingGreen::kSurfaceLayer);
    // Lowered by half its thickness, the slab has its top face exactly at the corner's height: it
    // spans -0.01 to 0.
    lie.transform().SetPosition(corner + engine::Vector3(side / 2.0f, -0.005f, side / 2.0f));
    lie.AddComponent<engine::BoxCollider>().SetSize(engine::Vector3(side, 0.01f, side));

    auto& terrain = object.AddComponent<ProceduralTerrain>();
    terrain.size = {PuttingGreen::kCells, PuttingGreen::kCells};
    terrain.noise = {100, 100};
    terrain.holeRadius = PuttingGreen::kCupRadius;
    terrain.holeDepth = PuttingGreen::kCupDepth;
    terrain.terrainMargin = PuttingGreen::kTerrainMargin;
    terrain.minHoleSeparation = 5;
    // Cell (12, 18), in the player's column and 14 cells beyond the player's row.
    terrain.oneHolePosition = {PuttingGreen::kCells / 2, PuttingGreen::kCells - 6};
    // Must name the cell that `corner` was computed from; kPlayerRow serves both, so the row can
    // be changed in one place.
    terrain.playerPosition = {PuttingGreen::kCells / 2, kPlayerRow};
    terrain.holeMask = OpenMask();
    terrain.heightGradient = engine::Gradient({{engine::Color(0.1f, 0.3f, 0.8f), 0.0f},
                                               {engine::Color(0.2f, 0.8f, 0.2f), 0.5f},
                                               {engine::Color(0.9f, 0.3f, 0.1f), 1.0f}},
                                              {{1.0f, 0.0f}, {1.0f, 1.0f}});
    terrain.holeManager = &manager;
    engine::SceneObject& lines = scene.CreateObject("TopographyLines");
    lines.transform().SetPosition(corner + engine::Vector3(0.0f, 0.005f, 0.0f));
    lines.AddComponent<engine::MeshFilter>();
    terrain.TopographyLines = &lines;
    initializer.proceduralTerrain = &terrain;
    initializer.holeManager = &manager;
    // The slope arrows are laid again on every generated green, the last green's removed.
    terrain.heightArrows =
        &AddHeightArrows(scene, corner + engine::Vector3(side / 2.0f, 0.0f, side / 2.0f), side);
    AddProceduralHeightLines(scene, terrain);

    // Rough on the four sides, at the rim's height, where the relief has been eased to nothing.
    // A ball rolls on it as on the green's terrain (a putt run off the green ends its stroke
    // there) and reads its lie from it.
    const engine::Vector3 middle = corner + engine::Vector3(side / 2.0f, 0.0f, side / 2.0f);
    // With a 24 m green and 10 m strips, `across` is 44 and `offset` 12 + 5 = 17, which puts each
    // strip's inner edge 12 m from the middle, on the green's edge. The near and far strips take
    // the corners and the side strips are only 24 m long, so the four meet without overlapping.
    const float across = side + 2.0f * kRoughWidth;
    const float offset = side / 2.0f + kRoughWidth / 2.0f;
    const struct {
        const char* name;
        engine::Vector3 center, size;
    } roughs[] = {
        {"RoughNear", middle - engine::Vector3(0.0f, 0.0f, offset), {across, 0.0f, kRoughWidth}},
        {"RoughFar", middle + engine::Vector3(0.0f, 0.0f, offset), {across, 0.0f, kRoughWidth}},
        {"RoughLeft", middle - engine::Vector3(offset, 0.0f, 0.0f), {kRoughWidth, 0.0f, side}},
        {"RoughRight", middle + engine::Vector3(offset, 0.0f, 0.0f), {kRoughWidth, 0.0f, side}},
    };
    for (const auto& rough : roughs) {
        LieOverTerrain(scene, AddSurface(scene, rough.name, "rough1", rough.center, rough.size));
    }
    // Plain pointers to components on the objects built above: the returned struct owns nothing
    // and is of use only while those objects exist.
    green.terrain = &terrain;
    green.holes = &manager;
    return green;
}

}  // namespace Tarsel::Scenes
