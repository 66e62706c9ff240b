/*
 * Lifts a flag when something enters its trigger and lowers it again on exit. The trigger handlers
 * only set activeup or activedown; FixedUpdate does the moving, a fraction of the remaining way
 * per physics step, and clears the request on arrival. A camera close by overrides both: the flag
 * is hidden and put back at rest. Start must run first, since it records the rest position.
 */
#include "course/HoleFlag.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "round/GolfManager.h"
#include "shot/BallState.h"
#include "shot/PlayerSetter.h"

namespace Tarsel {

namespace {

constexpr float kSnap = 0.01f;

}  // namespace

void HoleFlag::Start() {
    GolfManager* gm = GolfManager::instance();
    ball = gm != nullptr ? gm->ball.get() : nullptr;
    if (gm != nullptr && gm->playerSetter) {
        player = &gm->playerSetter->transform();
    }
    // Taken from the scene once, so the object has to stand at its rest height when Start runs.
    initialPosition = transform().position();
    upPosition = initialPosition + engine::Vector3(0.0f, maxLift, 0.0f);
    activeup = false;
    activedown = true;
}

void HoleFlag::RestartActiveFlags() {
    activeup = false;
    activedown = true;
}

bool HoleFlag::IsPlayerNear() const {
    engine::SceneObject* camera = engine::SceneObject::FindWithTag("MainCamera");
    // Without a main camera nobody counts as near, so the flag stays shown.
    if (camera == nullptr) {
        return false;
    }
    const engine::Vector3 a = transform().position();
    const engine::Vector3 b = camera->transform().position();
    return std::hypot(a.x - b.x, a.z - b.z) < minPlayerDistance;
}

void HoleFlag::FixedUpdate() {
    engine::Transform& self = transform();
    if (activeup) {
        if (!ball) {
            activeup = false;
            activedown = false;
            self.SetPosition(initialPosition);
            return;
        }
        const float d = engine::Vector3::Distance(ball->transform().position(), self.position());
        // Covers 10% of the remaining way per step, or 20% with the ball within 0.5. The remainder
        // shrinks without reaching zero, hence the snap: a lift of 0.3 at 10% falls below 0.01
        // after 33 steps.
        self.SetPosition(
            engine::Vector3::Lerp(self.position(), upPosition, d > 0.5f ? 0.1f : 0.2f));
        if (engine::Vector3::Distance(self.position(), upPosition) < kSnap) {
            self.SetPosition(upPosition);
            activeup = false;
        }
    }
    if (activedown) {
        self.SetPosition(engine::Vector3::Lerp(self.position(), initialPosition, 0.1f));
        if (engine::Vector3::Distance(self.position(), initialPosition) < kSnap) {
            self.SetPosition(initialPosition);
            activedown = false;
        }
    }
    if (IsPlayerNear()) {
        if (flag && flag->activeSelf()) {
            flag->SetActive(false);
        }
        self.SetPosition(initialPosition);
        activeup = false;
        activedown = false;
    } else {
        if (flag && !flag->activeSelf()) {
            flag->SetActive(true);
        }
        if (activeup && activedown) {
            engine::Log::Warning("Exception: flag down");
            activeup = false;
        }
    }
}

void HoleFlag::OnTriggerEnter(engine::Collider&) {
    activeup = true;
    activedown = false;
}

void HoleFlag::OnTriggerExit(engine::Collider&) {
    activeup = false;
    activedown = true;
}

}  // namespace Tarsel
