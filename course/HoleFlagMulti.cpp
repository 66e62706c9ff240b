/*
 * Raises and lowers the flag's container at the hole and sets the cloth's colour and heading. The
 * ball's trigger events only request a direction through activeup and activedown; FixedUpdate
 * moves the container in local space and records arrival in isUp and isDown. Initialize resets
 * this state but leaves the two target positions to InitializePosition or the caller. Colour and
 * wind check the game mode themselves, so their methods may be called in any mode.
 */
#include "course/HoleFlagMulti.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "round/GameInfo.h"
#include "round/GolfManager.h"
#include "shot/BallState.h"

namespace Tarsel {

namespace {

constexpr float kNearBall = 0.5f;
constexpr float kNearRate = 0.2f;
constexpr float kFarRate = 0.05f;
constexpr float kSnap = 0.01f;

engine::Transform* MainCamera() {
    engine::SceneObject* camera = engine::SceneObject::FindWithTag("MainCamera");
    return camera != nullptr ? &camera->transform() : nullptr;
}

}  // namespace

void HoleFlagMulti::Initialize() {
    GolfManager* gm = GolfManager::instance();
    ball = gm != nullptr ? gm->ball.get() : nullptr;
    player = MainCamera();
    alpha = 1.0f;
    autoLift = true;
    // Drops a finished colour from earlier play; UpdateColor below then applies the normal one.
    currentColor = normalColor;
    isUp = false;
    isDown = true;
    UpdateColor();
    UpdateWindDirection();
}

void HoleFlagMulti::InitializePosition() {
    initialPosition = engine::Vector3::zero();
    upPosition = engine::Vector3(0.0f, maxLift, 0.0f);
}

void HoleFlagMulti::SetAutoLift(bool enable) {
    // The container returns to rest on enabling as well as on disabling, so a lift stopped halfway
    // does not leave the flag in the air.
    if (flagContainer) {
        flagContainer->transform().SetLocalPosition(initialPosition);
    }
    autoLift = enable;
}

void HoleFlagMulti::ActivateFlag(bool active) {
    if (flagContainer) {
        flagContainer->SetActive(active);
    }
}

void HoleFlagMulti::UpdateColor() {
    GolfManager* gm = GolfManager::instance();
    if (gm == nullptr || !(gm->IsPuttingGreen() || gm->IsMiniGolf())) {
        return;
    }
    if (!flag || !flag->sharedMaterial()) {
        return;
    }
    // Practice, the main menu and single holes get white cloth, which still takes its alpha from
    // currentColor.
    const bool coloured = !gm->IsPractice() && !gm->IsMainMenu() && !isSingleHole;
    flag->sharedMaterial()->SetColor(
        kClothColor, coloured ? currentColor : engine::Color::white().WithAlpha(currentColor.a));
}

void HoleFlagMulti::UpdateWindDirection() {
    GolfManager* gm = GolfManager::instance();
    if (gm == nullptr || !gm->IsClassic() || !flagContainer) {
        return;
    }
    // The course's north is not known to the game yet: the cloth turns by the wind alone.
    const GameInfo* info = gm->GetGameInfo();
    const float yaw = info != nullptr ? info->windDirection : 0.0f;
    flagContainer->transform().SetEulerAngles(engine::Vector3(0.0f, yaw, 0.0f));
}

void HoleFlagMulti::FinishFlag() {
    currentColor = engine::Color(finishedColor.r, finishedColor.g, finishedColor.b, currentColor.a);
    UpdateColor();
}

void HoleFlagMulti::FixedUpdate() {
    // Lowering waits until the flag is fully up. If the ball comes to wait during the rise, the
    // rise finishes first and the next step turns it round.
    if (isUp && ball && ball->IsWait()) {
        activeup = false;
        activedown = true;
    }
    if (autoLift && flagContainer) {
        engine::Transform& container = flagContainer->transform();
        if (activeup) {
            isDown = false;
            // Measured from this component's own object, not from the container being moved. A
            // missing ball counts as distance 0 and so gets the near rate. With the default lift
            // of 0.3 the near rate arrives in 16 steps, the far rate in 67.
            const float d = ball ? engine::Vector3::Distance(ball->transform().position(),
                                                             transform().position())
                                 : 0.0f;
            const float rate = d > kNearBall ? kFarRate : kNearRate;
            container.SetLocalPosition(
                engine::Vector3::Lerp(container.localPosition(), upPosition, rate));
            if (engine::Vector3::Distance(container.localPosition(), upPosition) < kSnap) {
                container.SetLocalPosition(upPosition);
                activeup = false;
                isUp = true;
            }
        }
        if (activedown) {
            isUp = false;
            container.SetLocalPosition(
                engine::Vector3::Lerp(container.localPosition(), initialPosition, kFarRate));
            if (engine::Vector3::Distance(container.localPosition(), initialPosition) < kSnap) {
                container.SetLocalPosition(initialPosition);
                activedown = false;
                isDown = true;
            }
        }
    }
    const float now = engine::Time::time();
    // Runs about once a second, whether or not autoLift is on. The distance includes height, and
    // the object is hidden at disableFlagDistance or closer.
    if (player && flagEnableObject && now - lastDisableCheckTime > 1.0f) {
        const float viewer = engine::Vector3::Distance(transform().position(), player->position());
        flagEnableObject->SetActive(viewer > disableFlagDistance);
        lastDisableCheckTime = now;
    }
}

void HoleFlagMulti::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject().CompareTag("ball")) {
        activeup = true;
        activedown = false;
    }
}

void HoleFlagMulti::OnTriggerExit(engine::Collider& other) {
    if (other.gameObject().CompareTag("ball")) {
        activeup = false;
        activedown = true;
    }
}

}  // namespace Tarsel
