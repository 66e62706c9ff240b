#include "tests/support/ClubAim.h"

#include <vector>

#include "account/ClubSelector.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "kits/WorldHarness.h"
#include "round/GameLogicMG.h"
#include "round/GolfManager.h"
#include "scenes/ClubAssembly.h"
#include "scenes/CourseLayers.h"
#include "shot/BallSetter.h"
#include "shot/BallState.h"
#include "shot/BallTarget.h"
#include "shot/Club.h"
#include "shot/ControllerSelector.h"
#include "shot/ServeZone.h"

namespace golftest {

namespace {

engine::SceneObject& Slab(testing_support::WorldHarness& world, const char* name, const char* tag,
                          int layer, const engine::Vector3& spot, float size = 4.0f) {
    engine::SceneObject& slab = world.Create(name);
    if (tag != nullptr) {
        slab.SetTag(tag);
    }
    slab.SetLayer(layer);
    slab.transform().SetPosition(spot - engine::Vector3(0.0f, 0.1f, 0.0f));
    slab.AddComponent<engine::BoxCollider>().SetSize(engine::Vector3(size, 0.2f, size));
    return slab;
}

}  // namespace

Tarsel::Club& AimClubAt(testing_support::WorldHarness& world, const engine::Vector3& spot) {
    using namespace Tarsel;
    GolfManager& gm = *GolfManager::instance();
    if (!gm.clubSelector) {
        engine::SceneObject& hand = world.Create("ClubHand");
        gm.clubSelector = &Scenes::BuildClubHand(hand.transform(), ClubId::Drive);
    }
    Club& club = *gm.clubSelector->GetSelectedClub();
    // Club mode, as while the hand holding the club is in play.
    gm.controller->club = &club.gameObject();
    gm.controller->SelectClub();
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(spot + engine::Vector3::up() * BallTarget::kRayHeight,
                                  engine::Vector3::down(), hit, BallTarget::kRayLength,
                                  1 << Scenes::CourseLayers::kTerrain)) {
        // Tagged as the course's terrain is: the teleport pointer takes no other ground.
        Slab(world, "AimGround", "terrain", Scenes::CourseLayers::kTerrain, spot);
        hit.point = spot;
    }
    // In practice the ball is served only on a course surface: asked where the marker lies, just
    // above the ground (from the ground itself the ray may start inside the surface).
    if (BallState::GetTagForPosition(hit.point + engine::Vector3::up() * 0.02f).empty()) {
        Slab(world, "AimFairway", "rough1", Scenes::CourseLayers::kSurface, spot);
    }
    // In mini golf the ball is served only on the ground of a course: a patch of the course being
    // played under the spot, just above any other ground there (no larger: where the ball comes
    // to rest decides the course it lies on).
    if (gm.IsMiniGolf() && GameLogicMG::GetHoleIdAtPosition(spot) < 0) {
        auto* logic = gm.GetGameLogic<GameLogicMG>();
        engine::SceneObject* course = logic != nullptr ? logic->GetCurrentCourse() : nullptr;
        if (course == nullptr) {
            course = &world.Create("Hole1");
        }
        engine::SceneObject& ground =
            Slab(world, "AimCourse", nullptr, Scenes::CourseLayers::kTerrain,
                 spot + engine::Vector3(0.0f, 0.01f, 0.0f), 0.1f);
        ground.transform().SetParent(&course->transform(), true);
    }
    // High enough that the head does not meet the ball set below it.
    engine::Transform& hand = *gm.clubSelector->transform().parent();
    const engine::Vector3 head = club.ballTarget ? club.ballTarget->position() : hand.position();
    hand.SetPosition(hand.position() + (spot + engine::Vector3::up() - head));
    world.Step(2);
    return club;
}

Tarsel::Club& AimClubAtServeZone(testing_support::WorldHarness& world) {
    return AimClubAt(world, Tarsel::GolfManager::instance()->serveZone->transform().position());
}

namespace {

// The pull with the club in hand, with the pointer off any panel (which puts the hand in
// controller mode, the club put away).
void PullOverSpot(testing_support::WorldHarness& world, const engine::Vector3& spot) {
    using namespace Tarsel;
    GolfManager& gm = *GolfManager::instance();
    engine::Transform& pointer = gm.controller->transform();
    // A ball not waiting to be set is taken up by a first pull; the marker shows from the next
    // frame, and the second pull sets the ball on it.
    if (gm.ball && !gm.ball->IsWait()) {
        gm.ballSetter->SetTheBall(false);
    }
    // The panels the pointer rests on are out of its reach for the pull (the pointer's pose is the
    // tracked hand's, which each frame sets again) and back after.
    std::vector<engine::Collider*> putAway;
    const auto clearPointer = [&] {
        engine::RaycastHit hit;
        while (putAway.size() < 8 &&
               engine::Physics::Raycast(pointer.position(), pointer.forward(), hit,
                                        engine::Mathf::Infinity, gm.controller->uiLayerMask) &&
               hit.collider != nullptr) {
            putAway.push_back(hit.collider);
            putAway.back()->SetEnabled(false);
        }
    };
    clearPointer();
    AimClubAt(world, spot);
    clearPointer();
    if (!putAway.empty()) {
        AimClubAt(world, spot);
    }
    gm.ballSetter->SetTheBall(false);
    for (engine::Collider* panel : putAway) {
        panel->SetEnabled(true);
    }
}

}  // namespace

void SetTheBallAtServeZone(testing_support::WorldHarness& world) {
    PullOverSpot(world, Tarsel::GolfManager::instance()->serveZone->transform().position());
}

void SetTheBallAt(testing_support::WorldHarness& world, const engine::Vector3& spot) {
    Tarsel::GolfManager::instance()->serveZone->transform().SetPosition(spot);
    PullOverSpot(world, spot);
}

}  // namespace golftest
