/*
 * Shows the wind beside the player for as long as a grip is held in a mode that allows it. Update
 * polls the condition each frame; when the indicator goes from hidden to shown, Place sets it down
 * once, and after that only the arrow and the text are refreshed. It therefore stays where it was
 * put while the head moves, and a new grip press places it again. The arrow takes its direction
 * from the game info, while the speed comes from the weather manager's vector.
 */
#include "shot/WindRose.h"

#include <cmath>

#include "core/LocalizationManager.h"
#include "core/UnitSystem.h"
#include "course/ConformBase.h"
#include "course/CourseUtils.h"
#include "engine/core/Format.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "platform/VRButton.h"
#include "platform/VRController.h"
#include "round/GameInfo.h"
#include "round/GolfManager.h"
#include "shot/LeftHanded.h"
#include "shot/PhysicsManager.h"
#include "shot/WeatherManager.h"

namespace Tarsel {

using engine::Quaternion;
using engine::Vector3;

bool WindRose::ShouldShow() {
    GolfManager* gm = GolfManager::instance();
    if (gm == nullptr || gm->IsMainMenu() || gm->IsPuttingGreen() || gm->IsMiniGolf()) {
        return false;
    }
    PhysicsManager* physics = PhysicsManager::instance();
    if (physics == nullptr || physics->GetPhysicsVersion() <= 0) {
        return false;
    }
    return VRController::Get(VRButton::SecondaryHandTrigger, Controller::Active) ||
           VRController::Get(VRButton::PrimaryHandTrigger, Controller::Active);
}

void WindRose::Place() {
    engine::Camera* head = engine::Camera::main();
    GolfManager* gm = GolfManager::instance();
    if (head == nullptr || gm == nullptr) {
        return;
    }
    const Vector3 eye = head->transform().position();
    // Stays the fallback when there is no target or the eye is almost straight above it, where the
    // flat offset is too short to give a direction.
    Vector3 toHole = Vector3::forward();
    if (engine::SceneObject* target = gm->GetHoleOrTargetPoint()) {
        const Vector3 d = target->transform().position() - eye;
        const Vector3 flat(d.x, 0.0f, d.z);
        if (flat.magnitude() > 1e-4f) {
            toHole = flat.normalized();
        }
    }
    const float side = LeftHanded::IsLeftHanded() ? -distance : distance;
    engine::Transform& t = container->transform();
    // Up crossed with a heading of (0, 0, 1) is (1, 0, 0), so the default distance puts the
    // indicator 1.5 m along +x, or -x for a left-handed player.
    t.SetPosition(eye + Vector3::Cross(Vector3::up(), toHole).normalized() * side);
    t.SetRotation(Quaternion::Euler(0.0f, 90.0f, 0.0f));
    container->Conform();
    if (canvasContainer) {
        // Computed after Conform, so that the canvas faces the eye from its final position. The
        // height difference is dropped to keep it upright.
        const Vector3 back = eye - canvasContainer->position();
        const Vector3 flat(back.x, 0.0f, back.z);
        if (flat.magnitude() > 1e-4f) {
            canvasContainer->SetRotation(
                Quaternion::LookRotation(flat.normalized(), Vector3::up()));
        }
    }
    if (rose) {
        rose->SetRotation(Quaternion::Euler(0.0f, CourseUtils::GetNorthOrientation(), 0.0f));
    }
}

void WindRose::Update() {
    if (!container) {
        return;
    }
    engine::SceneObject& indicator = container->gameObject();
    if (!ShouldShow()) {
        indicator.SetActive(false);
        return;
    }
    if (!indicator.activeSelf()) {
        indicator.SetActive(true);
        Place();
    }
    GolfManager* gm = GolfManager::instance();
    const GameInfo* info = gm != nullptr ? gm->GetGameInfo() : nullptr;
    const float direction = info != nullptr ? info->windDirection : 0.0f;
    if (arrow) {
        arrow->SetRotation(
            Quaternion::Euler(0.0f, CourseUtils::GetNorthOrientation() + direction, 0.0f));
    }
    if (txtWind) {
        const WeatherManager* weather = WeatherManager::instance();
        // The vector was built as a unit axis times the speed, so its length gives the speed back.
        const float speed = weather != nullptr ? weather->windVelocity.magnitude() : 0.0f;
        txtWind->SetText(
            engine::Format(LocalizationManager::TranslateText("Wind {0:0.0} {1}"),
                           UnitSystem::FromSystemSpeedUnits(speed),
                           LocalizationManager::TranslateText(UnitSystem::GetSpeedUnits())));
    }
}

}  // namespace Tarsel
