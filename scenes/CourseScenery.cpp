/*
 * Creates the scenery objects of a course scene: a function makes the objects, adds and wires the
 * components and returns the main one. The builders do not depend on each other's results; what
 * they have in common is the layer numbers of CourseLayers, the child helper and, for the two zone
 * materials, one store per world. Cart, board and panel parts are placed in their parent's local
 * space, so each of these moves as a whole. The returned references point to objects held by the
 * scene, so the caller does not own them.
 */
#include "scenes/CourseScenery.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>

#include "account/BannersChecker.h"
#include "course/Buggy.h"
#include "course/CloudManager.h"
#include "course/ObstacleClearer.h"
#include "course/PlaneConform.h"
#include "course/SceneryEffects.h"
#include "course/ShadowProjector.h"
#include "course/SpriteShadow.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Projector.h"
#include "engine/render/Shader.h"
#include "engine/render/SpriteRenderer.h"
#include "platform/ObjectSelector.h"
#include "platform/VRPhysicsRaycaster.h"
#include "scenes/CourseLayers.h"

namespace Tarsel::Scenes {

namespace {

using engine::SceneObject;
using engine::Vector3;

SceneObject& ChildAt(SceneObject& parent, const std::string& name, const Vector3& local) {
    SceneObject& child = SceneObject::Create(name, parent.transform());
    child.transform().SetLocalPosition(local);
    return child;
}

// The cart's measures: axles 1.68 m apart, a track of 1.02 m.
constexpr float kHalfWheelBase = 0.84f;
constexpr float kHalfTrack = 0.51f;
constexpr float kWheelRadius = 0.25f;
// The volume the clearer looks for obstacles in around the eyes and around the panel.
constexpr float kEyeSearchRadius = 15.0f;
constexpr float kPanelSearchRadius = 5.0f;
// The clouds, in the manager's unscaled space: a ring 6 km out and 1.5 km up, which the
// manager's scale brings to 600 m and 150 m.
constexpr float kCloudRingRadius = 6000.0f;
constexpr float kCloudHeight = 1500.0f;
constexpr float kCloudSize = 900.0f;
// The fish of a pond, and how far from its banks they keep.
constexpr int kShoalFish = 6;
constexpr float kShoalBank = 1.0f;

// One slot per zone kind. A slot stays null until its function is first called and then keeps its
// material alive between scenes.
struct ZoneMaterials {
    std::shared_ptr<engine::Material> hazard;
    std::shared_ptr<engine::Material> outOfBounds;
};
engine::WorldLocal<ZoneMaterials> zoneMaterials;

// The world's zone material in `slot`, made on first use.
std::shared_ptr<engine::Material> ZoneMaterial(std::shared_ptr<engine::Material>& slot,
                                               const char* name, const engine::Color& colour) {
    // The name and colour count only while the slot is empty; later calls return the same object,
    // so a colour changed since then is kept.
    if (!slot) {
        slot = std::make_shared<engine::Material>(name);
        slot->SetColor(colour);
    }
    return slot;
}

// A flat square of side 1 facing down, seen from below.
std::shared_ptr<engine::Mesh> CloudMesh() {
    auto mesh = std::make_shared<engine::Mesh>("Cloud");
    mesh->SetVertices({Vector3(-0.5f, 0.0f, -0.5f), Vector3(0.5f, 0.0f, -0.5f),
                       Vector3(0.5f, 0.0f, 0.5f), Vector3(-0.5f, 0.0f, 0.5f)});
    // Both triangles wind so that their normals point down: for the first, the edges (1, 0, 0) and
    // (1, 0, 1) have the cross product (0, -1, 0).
    mesh->SetTriangles({0, 1, 2, 0, 2, 3});
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    return mesh;
}

}  // namespace

Buggy& AddGolfCart(engine::Scene& scene, const std::string& name, const Vector3& at) {
    SceneObject& cart = scene.CreateObject(name);
    cart.SetLayer(CourseLayers::kCart);
    cart.transform().SetPosition(at);
    // The seating space: the head must stay inside while driving.
    auto& box = cart.AddComponent<engine::BoxCollider>();
    box.SetIsTrigger(true);
    // Centred at half its height, 1.1 of 2.2 m, so the box begins at the cart's own ground level.
    box.SetCenter(Vector3(0.0f, 1.1f, 0.0f));
    box.SetSize(Vector3(1.4f, 2.2f, 2.6f));
    cart.AddComponent<engine::MeshRenderer>();
    // Only the cart's layer: the panels keep their own raycaster.
    auto& raycaster = cart.AddComponent<VRPhysicsRaycaster>();
    raycaster.SetEventMask(1 << CourseLayers::kCart);

    auto& buggy = cart.AddComponent<Buggy>();
    buggy.terrain = 1 << CourseLayers::kTerrain;
    buggy.wheelRadius = kWheelRadius;
    // Left is -X and front is +Z, so the front left hub sits at (-0.51, 0.25, 0.84). Raised by one
    // wheel radius, the wheels just touch the cart's ground level.
    for (const auto& [wheel, x, z] : {std::tuple{"WheelFrontLeft", -kHalfTrack, kHalfWheelBase},
                                      std::tuple{"WheelFrontRight", kHalfTrack, kHalfWheelBase},
                                      std::tuple{"WheelRearLeft", -kHalfTrack, -kHalfWheelBase},
                                      std::tuple{"WheelRearRight", kHalfTrack, -kHalfWheelBase}}) {
        buggy.wheels.emplace_back(&ChildAt(cart, wheel, Vector3(x, kWheelRadius, z)).transform());
    }
    buggy.seat = &ChildAt(cart, "Seat", Vector3(-0.3f, 0.5f, -0.2f)).transform();
    buggy.steeringWheel = &ChildAt(cart, "SteeringWheel", Vector3(-0.3f, 1.0f, 0.4f)).transform();
    auto& engineSound = cart.AddComponent<engine::AudioSource>();
    engineSound.clip = engine::AudioSystem::Get().Clip("BuggyEngine");
    engineSound.loop = true;
    engineSound.spatialBlend = 1.0f;
    buggy.audioSource = &engineSound;
    SceneObject& shadow = ChildAt(cart, "Shadow", Vector3(0.0f, 0.05f, 0.0f));
    auto& conform = shadow.AddComponent<PlaneConform>();
    // Only the terrain is asked, so the shadow does not settle on the cart itself or on the lie
    // surfaces.
    conform.layerMask = 1 << CourseLayers::kTerrain;
    conform.offset = 0.01f;
    buggy.shadow = &conform;
    return buggy;
}

SceneObject& AddSpriteShadow(SceneObject& caster, float maxDistance) {
    SceneObject& object = SceneObject::Create("SpriteShadow", caster.transform());
    auto& shadow = object.AddComponent<SpriteShadow>();
    shadow.origin = &caster.transform();
    shadow.container = &caster.transform();
    shadow.floorLayer = 1 << CourseLayers::kTerrain;
    shadow.maxDistance = maxDistance;
    // A dark core and three wider, lighter rings, all gone at the top height.
    constexpr float kCoreAlpha[] = {0.6f, 0.35f, 0.2f, 0.1f};
    // kCoreAlpha must have an entry for every renderer. Ring i is scaled by 1 + 0.5 i and starts
    // at its own alpha: ring 2 is twice as wide as the core and starts at 0.2.
    for (std::size_t i = 0; i < shadow.renderers.size(); ++i) {
        SceneObject& ring = SceneObject::Create("Blob" + std::to_string(i), object.transform());
        ring.transform().SetLocalScale(Vector3::one() * (1.0f + 0.5f * static_cast<float>(i)));
        shadow.renderers[i] = &ring.AddComponent<engine::SpriteRenderer>();
        shadow.rendererGradient[i].SetKeys(
            {{engine::Color(0, 0, 0, 1), 0.0f}, {engine::Color(0, 0, 0, 1), 1.0f}},
            {{kCoreAlpha[i], 0.0f}, {0.0f, 1.0f}});
    }
    return object;
}

// Expects x0 <= x1 and z0 <= z1, since the size is their difference. For x from -10 to 30 and a
// height of 2, the centre is x = 10, the width 40, and the box reaches from y = -1 to y = 1.
SceneObject& AddGroundVolume(engine::Scene& scene, const std::string& name, const std::string& tag,
                             float x0, float z0, float x1, float z1, float height) {
    SceneObject& volume = scene.CreateObject(name);
    volume.SetTag(tag);
    volume.SetLayer(CourseLayers::kTrigger);
    volume.transform().SetPosition(Vector3((x0 + x1) * 0.5f, 0.0f, (z0 + z1) * 0.5f));
    auto& box = volume.AddComponent<engine::BoxCollider>();
    box.SetIsTrigger(true);
    box.SetSize(Vector3(x1 - x0, height, z1 - z0));
    return volume;
}

SceneObject& AddFairwayPoint(engine::Scene& scene, const std::string& name, float x0, float z0,
                             float x1, float z1) {
    return AddGroundVolume(scene, name, "fairwayPoint", x0, z0, x1, z1, 2.0f);
}

SceneObject& AddPublicityBoard(engine::Scene& scene, const std::string& name, const Vector3& at) {
    SceneObject& board = scene.CreateObject(name);
    board.SetTag("publicity");
    board.SetLayer(CourseLayers::kObstacle);
    // The centre is raised by 1 m, so the 1.5 m high box spans 0.25 m to 1.75 m above the given
    // point.
    board.transform().SetPosition(at + Vector3(0.0f, 1.0f, 0.0f));
    board.AddComponent<engine::BoxCollider>().SetSize(Vector3(3.0f, 1.5f, 0.1f));
    // Its face is the default banner or the sponsor's, as the services say; the obstacle clearer
    // hides both faces when the board stands in the player's way.
    SceneObject& faces = SceneObject::Create(BannersChecker::kSelectorName, board.transform());
    auto& selector = faces.AddComponent<ObjectSelector>();
    for (const char* face : {"DefaultBanner", "SponsorBanner"}) {
        SceneObject& item = SceneObject::Create(face, faces.transform());
        // The box is 0.1 deep, so its front is at z = -0.05; the face hangs 0.01 before it and is
        // not hidden inside the board.
        item.transform().SetLocalPosition(Vector3(0.0f, 0.0f, -0.06f));
        item.AddComponent<engine::MeshRenderer>();
        selector.objects.emplace_back(&item);
    }
    // Entry 1 is the sponsor's face, so the board starts with the default one, matching
    // defaultSelected.
    selector.objects[1]->SetActive(false);
    selector.defaultSelected = 0;
    board.AddComponent<BannersChecker>();
    return board;
}

// Builds two parts that work together: a child volume whose mesh is described by five points, and
// on the panel itself the clearer, which gets that mesh and the list of what to keep clear.
ObstacleClearer& AddObstacleClearer(SceneObject& panel, float halfWidth, float halfHeight) {
    SceneObject& volume = ChildAt(panel, "ObstacleClearer", Vector3::zero());
    volume.AddComponent<engine::MeshFilter>();
    auto& collider = volume.AddComponent<engine::MeshCollider>();
    // Eyes and four corners span a pyramid, a convex shape, so nothing of it is lost.
    collider.SetConvex(true);
    collider.SetIsTrigger(true);
    // Only the clearer's penetration test reads the volume: kept out of the physics world, it
    // stands in no ray or overlap of the ball, the club or the pointer.
    collider.SetEnabled(false);
    volume.SetLayer(CourseLayers::kTrigger);
    auto& mesh = volume.AddComponent<ObstacleClearerMesh>();
    // The empty first entry stands for the eyes, the tip of the volume; the corners follow in
    // order round the panel, as entries 1 to 4.
    mesh.verticesTransforms.emplace_back(nullptr);
    for (const auto& [corner, x, y] : {std::tuple{"BaseTopLeft", -halfWidth, halfHeight},
                                       std::tuple{"BaseTopRight", halfWidth, halfHeight},
                                       std::tuple{"BaseBottomRight", halfWidth, -halfHeight},
                                       std::tuple{"BaseBottomLeft", -halfWidth, -halfHeight}}) {
        mesh.verticesTransforms.emplace_back(
            &ChildAt(volume, corner, Vector3(x, y, 0.0f)).transform());
    }
    auto& clearer = panel.AddComponent<ObstacleClearer>();
    clearer.tagToCheck = "treeTrunk";
    clearer.obstaclesMask = 1 << CourseLayers::kObstacle;
    clearer.obstacleClearerMesh = &mesh;
    // The eyes (an empty entry) and the panel.
    clearer.objectsToClear = {nullptr, &panel.transform()};
    // Pairs with objectsToClear by index: 15 for the eyes, 5 for the panel. A new object needs a
    // radius at the same place.
    clearer.radiusList = {kEyeSearchRadius, kPanelSearchRadius};
    return clearer;
}

std::shared_ptr<engine::Material> HazardZoneMaterial() {
    return ZoneMaterial(zoneMaterials.Get().hazard, "visibleZone_Hazard",
                        engine::Color(1.0f, 0.3f, 0.1f, 0.4f));
}

std::shared_ptr<engine::Material> OutOfBoundsZoneMaterial() {
    return ZoneMaterial(zoneMaterials.Get().outOfBounds, "visibleZone_OutOfBounds",
                        engine::Color(1.0f, 1.0f, 1.0f, 0.4f));
}

ShoalManager& AddShoal(SceneObject& pond, SceneObject& terrain, float halfSize, std::int32_t seed) {
    SceneObject& object = SceneObject::Create("Shoal", pond.transform());
    // At the pond's middle on the ground: the water's level is the ground's.
    object.transform().SetPosition(
        Vector3(pond.transform().position().x, 0.0f, pond.transform().position().z));
    auto& shoal = object.AddComponent<ShoalManager>();
    shoal.seed = seed;
    shoal.terrain = terrain.GetComponent<engine::TerrainCollider>();
    shoal.waterLevel = 0;
    // Within the pond, a metre from its banks.
    const float reach = std::max(halfSize - kShoalBank, 0.0f);
    // A pond of half width 8 gives a reach of 7; one of 0.6 would give -0.4 and is held at 0, so
    // the limits never turn negative.
    shoal.swimLimits = Vector3(reach, 0.5f, reach);
    shoal.numFish = kShoalFish;
    // The fish are made from a template in the pond's scene, so the pond must already belong to
    // one.
    SceneObject& fish = pond.scene()->CreateTemplate("Fish");
    fish.AddComponent<Shoal>().water = &pond;
    fish.AddComponent<engine::MeshRenderer>();
    shoal.fishPrefab = &fish;
    return shoal;
}

// With a count of 0 the loop is skipped, the division is never reached and the manager gets an
// empty ring.
CloudManager& AddClouds(engine::Scene& scene, int count) {
    SceneObject& root = scene.CreateObject("Clouds");
    const std::shared_ptr<engine::Mesh> mesh = CloudMesh();
    for (int i = 0; i < count; ++i) {
        // Even steps round the circle from +Z towards +X: cloud 2 of 8 stands at 90 degrees, at x
        // = 6000 and z = 0.
        const float angle = 360.0f * static_cast<float>(i) / static_cast<float>(count);
        const float rad = angle * engine::Mathf::Deg2Rad;
        SceneObject& cloud = ChildAt(root, "Cloud" + std::to_string(i),
                                     Vector3(std::sin(rad) * kCloudRingRadius, kCloudHeight,
                                             std::cos(rad) * kCloudRingRadius));
        // Turned by its own angle, so the long side lies along the ring and the short one points
        // to the origin.
        cloud.transform().SetLocalRotation(engine::Quaternion::Euler(0.0f, angle, 0.0f));
        cloud.transform().SetLocalScale(Vector3(kCloudSize, 1.0f, kCloudSize * 0.5f));
        cloud.AddComponent<engine::MeshFilter>().SetSharedMesh(mesh);
        cloud.AddComponent<engine::MeshRenderer>();
    }
    // Added last: the manager takes its clouds when it is first enabled.
    auto& clouds = root.AddComponent<CloudManager>();
    clouds.material = std::make_shared<engine::Material>("Clouds");
    return clouds;
}

ShadowProjector& AddShadowProjector(engine::Scene& scene, const Vector3& at, float halfSize) {
    SceneObject& object = scene.CreateObject("ShadowProjector");
    // From 50 m up, the far plane of 100 m reaches 50 m below the given point, which leaves room
    // for uneven ground.
    object.transform().SetPosition(at + Vector3(0.0f, 50.0f, 0.0f));
    // Tips the forward axis +Z over to point straight down.
    object.transform().SetRotation(engine::Quaternion::Euler(90.0f, 0.0f, 0.0f));
    auto& projector = object.AddComponent<engine::Projector>();
    projector.orthographic = true;
    projector.orthographicSize = halfSize;
    projector.farClipPlane = 100.0f;
    projector.material = std::make_shared<engine::Material>("ShadowProjector");
    auto& shadow = object.AddComponent<ShadowProjector>();
    shadow.shadowReplaceShader = std::make_shared<engine::Shader>("ShadowCaster");
    // The ground of the course scenes.
    shadow.terrainLayer = "terrain";
    return shadow;
}

}  // namespace Tarsel::Scenes
