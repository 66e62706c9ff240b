/*
 * Builds the reusable parts of a game scene: the start-up object, the player's place, holes,
 * surfaces, targets and the retry panel. Each function creates its objects, connects the
 * component's references to them and returns the main piece, so that the caller can adjust it
 * further. Most positions are passed in as scene coordinates. A surface can be passed on to
 * LieOverTerrain, which splits reading the lie from carrying the ball and therefore needs the
 * surface's final place and size.
 */
#include "scenes/SceneParts.h"

#include "course/Hole.h"
#include "course/HoleFlagMulti.h"
#include "course/PGHoleManager.h"
#include "course/ProceduralTerrain.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Button.h"
#include "platform/ObjectSelector.h"
#include "platform/RetryMessage.h"
#include "round/SceneInitializer.h"
#include "scenes/CourseLayers.h"
#include "scenes/PlayScreens.h"
#include "scenes/SoundScenes.h"
#include "shot/PhysicsSelector.h"
#include "shot/PlayerOffset.h"

namespace Tarsel::Scenes {

namespace {
constexpr int kSeats = 4;
// In metres: 54 mm, half of the standard 108 mm golf hole.
constexpr float kCupRadius = 0.054f;
constexpr float kSurfaceThickness = 0.2f;
}  // namespace

SceneInitializer& AddSceneInitializer(engine::Scene& scene) {
    engine::SceneObject& root = scene.CreateObject("SceneInitializer");
    auto& initializer = root.AddComponent<SceneInitializer>();
    engine::SceneObject& cameras = engine::SceneObject::Create("SceneCameras", root.transform());
    initializer.camerasContainer = &cameras;
    initializer.cameraDemo = &engine::SceneObject::Create("CameraDemo", cameras.transform());
    initializer.cameraPitch = &engine::SceneObject::Create("CameraPitch", cameras.transform());
    return initializer;
}

PlayerOffset& AddPlayerOffset(engine::Scene& scene, const std::string& name,
                              const engine::Vector3& serveZone) {
    engine::SceneObject& object = scene.CreateObject(name);
    // The parent is placed before its children exist. The children then get full scene positions
    // built from serveZone, not offsets from the parent, so the zone must be added in each of
    // them.
    object.transform().SetPosition(serveZone);
    auto& offset = object.AddComponent<PlayerOffset>();
    engine::SceneObject& spot = engine::SceneObject::Create("ServeZoneSpot", object.transform());
    spot.transform().SetPosition(serveZone);
    offset.serveZone = &spot.transform();
    engine::SceneObject& player = engine::SceneObject::Create("Player", object.transform());
    player.transform().SetPosition(serveZone + engine::Vector3(-0.5f, 0.0f, 0.0f));
    offset.player = &player.transform();
    // The menu canvas: its menus 1.5 m before the player at eye height, facing him.
    engine::SceneObject& panel = engine::SceneObject::Create("Panel", object.transform());
    // The distance is shortened by kPanelStandOff, so a menu lying that much beyond the panel ends
    // up kMenuDistance from the serve zone.
    panel.transform().SetPosition(
        serveZone + engine::Vector3(0.0f, kMenuEyeHeight, kMenuDistance - kPanelStandOff));
    offset.panel = &panel.transform();
    for (int seat = 0; seat < kSeats; ++seat) {
        engine::SceneObject& wait =
            engine::SceneObject::Create("Wait" + std::to_string(seat), object.transform());
        // The spots form a row to the left, one metre apart and two metres back: seat 0 stands at
        // x -2, seat 3 at x -5, relative to the serve zone.
        wait.transform().SetPosition(
            serveZone + engine::Vector3(-2.0f - static_cast<float>(seat), 0.0f, -2.0f));
        offset.onlinePlayers.emplace_back(&wait.transform());
    }
    return offset;
}

Hole& AddHole(engine::Scene& scene, const std::string& name, int id,
              const engine::Vector3& position) {
    engine::SceneObject& object = scene.CreateObject(name);
    object.transform().SetPosition(position);
    auto& hole = object.AddComponent<Hole>();
    hole.holeId = id;
    auto& flag = object.AddComponent<HoleFlagMulti>();
    flag.flagContainer = &engine::SceneObject::Create("Flag", object.transform());
    hole.flag = &flag;
    hole.holeCamera = &engine::SceneObject::Create("HoleCamera", object.transform());
    engine::SceneObject& cup = engine::SceneObject::Create("Cup", object.transform());
    // The tag and the collider sit on the cup, not on the hole's root object, so a contact reports
    // the cup and code has to go from there to the Hole.
    cup.SetTag("hole");
    hole.holeCollider = &cup;
    auto& collider = cup.AddComponent<engine::SphereCollider>();
    collider.SetRadius(kCupRadius);
    // A trigger reports the ball without pushing it back; a solid sphere here would make the ball
    // bounce off the cup.
    collider.SetIsTrigger(true);
    AddCupSound(cup);
    return hole;
}

engine::SceneObject& AddSurface(engine::Scene& scene, const std::string& name,
                                const std::string& tag, const engine::Vector3& center,
                                const engine::Vector3& size) {
    engine::SceneObject& surface = scene.CreateObject(name);
    surface.SetTag(tag);
    // The top face lies at the centre's height.
    surface.transform().SetPosition(center - engine::Vector3(0.0f, kSurfaceThickness / 2, 0.0f));
    // Only x and z of the size are used; size.y has no effect. With a centre at height 1.0 the box
    // is centred at 0.9 and reaches from 0.8 to 1.0.
    surface.AddComponent<engine::BoxCollider>().SetSize(
        engine::Vector3(size.x, kSurfaceThickness, size.z));
    return surface;
}

// The twin copies the position and box size once and is no child of the surface. Moving or
// resizing the surface afterwards leaves the terrain behind, so call this last. Rotation and scale
// are not copied, and a surface without a box collider gets a twin without one.
engine::SceneObject& LieOverTerrain(engine::Scene& scene, engine::SceneObject& surface) {
    surface.SetLayer(CourseLayers::kSurface);
    engine::SceneObject& terrain = scene.CreateObject(surface.name() + "Terrain");
    terrain.SetTag("terrain");
    terrain.SetLayer(CourseLayers::kTerrain);
    terrain.transform().SetPosition(surface.transform().position());
    if (auto* box = surface.GetComponent<engine::BoxCollider>()) {
        terrain.AddComponent<engine::BoxCollider>().SetSize(box->size());
    }
    return surface;
}

engine::SceneObject& AddTargetPoint(engine::Scene& scene, const engine::Vector3& position) {
    engine::SceneObject& target = scene.CreateObject("TargetPoint");
    target.transform().SetPosition(position);
    return target;
}

RetryMessage& AddRetryPanel(engine::SceneObject& parent, const std::string& name) {
    engine::SceneObject& retry = engine::SceneObject::Create(name, parent.transform());
    auto& retryMessage = retry.AddComponent<RetryMessage>();
    // The click handlers keep a Ref and test it on each click, so a click after the panel's
    // component is gone does nothing.
    engine::Ref<RetryMessage> r(&retryMessage);
    engine::SceneObject::Create("Retry", retry.transform())
        .AddComponent<engine::Button>()
        .onClick.AddListener([r] {
            if (r) {
                r->OnRetryClicked();
            }
        });
    engine::SceneObject::Create("Cancel", retry.transform())
        .AddComponent<engine::Button>()
        .onClick.AddListener([r] {
            if (r) {
                r->OnCancelClicked();
            }
        });
    retry.SetActive(false);
    return retryMessage;
}

}  // namespace Tarsel::Scenes
