/*
 * Builds the scene objects behind four shot aids: the wind indicator, the ball's coin, the serve
 * zone's disc and the catch volume on a hand. Each function creates objects, adds components and
 * links them through the components' public fields, leaving the behaviour to those components. The
 * wind and coin builders create new objects in the scene, while the other two hang children on an
 * object the caller already has. The functions share no state, so none depends on another having
 * run.
 */
#include "scenes/ShotAids.h"

#include <cmath>
#include <memory>
#include <vector>

#include "course/ConformBase.h"
#include "course/PlaneConform.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Text.h"
#include "scenes/CourseLayers.h"
#include "shot/BallCoin.h"
#include "shot/CatchDetector.h"
#include "shot/ServeZone.h"
#include "shot/WindRose.h"

namespace Tarsel::Scenes {

WindRose& AddWindRose(engine::Scene& scene) {
    engine::SceneObject& holder = scene.CreateObject("WindRose");
    auto& rose = holder.AddComponent<WindRose>();
    engine::SceneObject& indicator = engine::SceneObject::Create("Indicator", holder.transform());
    auto& conform = indicator.AddComponent<QuadConform>();
    conform.layerMask = 1 << CourseLayers::kTerrain;
    conform.conformOnUpdate = false;
    conform.offset = 0.02f;
    rose.container = &conform;
    rose.rose = &engine::SceneObject::Create("Rose", indicator.transform()).transform();
    rose.arrow = &engine::SceneObject::Create("Arrow", indicator.transform()).transform();
    engine::SceneObject& canvas = engine::SceneObject::Create("Canvas", indicator.transform());
    canvas.transform().SetLocalPosition(engine::Vector3(0.0f, 0.6f, 0.0f));
    rose.canvasContainer = &canvas.transform();
    rose.txtWind =
        &engine::SceneObject::Create("TxtWind", canvas.transform()).AddComponent<engine::Text>();
    // The indicator is hidden, not the holder that carries the WindRose, so the component stays on
    // an active object and can show the indicator later.
    indicator.SetActive(false);
    return rose;
}

BallCoin& AddBallCoin(engine::Scene& scene, engine::SceneObject& ball) {
    engine::SceneObject& holder = scene.CreateObject("BallCoin");
    auto& coin = holder.AddComponent<BallCoin>();
    coin.ball = &ball;
    // The marker is created in the scene itself and not under the ball, so it stays put when the
    // ball moves on.
    engine::SceneObject& marker = scene.CreateObject("Coin");
    marker.SetActive(false);
    coin.coin = &marker;
    return coin;
}

void AddServeDisc(ServeZone& zone) {
    // A unit disc: the zone's radius is half its scale.
    constexpr int kSegments = 24;
    std::vector<engine::Vector3> vertices{engine::Vector3::zero()};
    std::vector<int> triangles;
    for (int i = 0; i < kSegments; ++i) {
        const float a = 2.0f * engine::Mathf::PI * static_cast<float>(i) / kSegments;
        // The angle runs from +Z towards +X: i = 0 gives (0, 0, 0.5) and i = 6, a quarter turn,
        // gives (0.5, 0, 0).
        vertices.emplace_back(0.5f * std::sin(a), 0.0f, 0.5f * std::cos(a));
        // Vertex 0 is the centre, so the rim starts at index 1. The modulo closes the fan: at i =
        // 23 the triangle is 0, 24, 1.
        triangles.insert(triangles.end(), {0, 1 + i, 1 + (i + 1) % kSegments});
    }
    auto mesh = std::make_shared<engine::Mesh>("ServeDisc");
    mesh->SetVertices(std::move(vertices));
    mesh->SetTriangles(triangles);

    engine::SceneObject& container = engine::SceneObject::Create("Container", zone.transform());
    zone.container = &container;
    engine::SceneObject& disc = engine::SceneObject::Create("Disc", container.transform());
    disc.AddComponent<engine::MeshFilter>().SetSharedMesh(mesh);
    auto& picture = disc.AddComponent<engine::MeshRenderer>();
    picture.SetSharedMaterial(std::make_shared<engine::Material>("ServeZone"));
    zone.image = &picture;
    auto& drape = disc.AddComponent<PlaneConform>();
    // The mask is read from the zone here, once, so terrainMask must be set before this call.
    drape.layerMask = zone.terrainMask;
    drape.offset = 0.01f;
    zone.serveConform = &drape;
}

CatchDetector& AddCatchDetector(engine::SceneObject& hand) {
    engine::SceneObject& volume = engine::SceneObject::Create("CatchVolume", hand.transform());
    auto& sphere = volume.AddComponent<engine::SphereCollider>();
    sphere.SetRadius(0.08f);
    sphere.SetIsTrigger(true);
    auto& detector = volume.AddComponent<CatchDetector>();
    detector.catchableObjects = {"Ball"};
    return detector;
}

}  // namespace Tarsel::Scenes
