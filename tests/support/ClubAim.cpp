#include "tests/support/ClubAim.h"

#include "account/ClubSelector.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "kits/WorldHarness.h"
#include "round/GolfManager.h"
#include "scenes/ClubAssembly.h"
#include "scenes/CourseLayers.h"
#include "shot/BallState.h"
#include "shot/BallTarget.h"
#include "shot/Club.h"
#include "shot/ControllerSelector.h"
#include "shot/ServeZone.h"

namespace golftest {

namespace {

void Slab(testing_support::WorldHarness& world, const char* name, const char* tag, int layer,
          const engine::Vector3& spot) {
    engine::SceneObject& slab = world.Create(name);
    if (tag != nullptr) {
        slab.SetTag(tag);
    }
    slab.SetLayer(layer);
    slab.transform().SetPosition(spot - engine::Vector3(0.0f, 0.1f, 0.0f));
    slab.AddComponent<engine::BoxCollider>().SetSize(engine::Vector3(4.0f, 0.2f, 4.0f));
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
        Slab(world, "AimGround", nullptr, Scenes::CourseLayers::kTerrain, spot);
    }
    // In practice the ball is served only on a course surface.
    if (BallState::GetTagForPosition(spot).empty()) {
        Slab(world, "AimFairway", "rough1", Scenes::CourseLayers::kSurface, spot);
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

}  // namespace golftest
