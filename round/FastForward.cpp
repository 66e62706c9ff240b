/*
 * Switches the engine's time scale between normal and fast, polling the buttons in Update and
 * ending the speed-up on round events. SetFastForward also passes the scale to the avatar manager
 * in an online game, while SetTimeScale does not. Both keep fastEnabled and the icon in step, and
 * Update relies on that flag to act just when the button state changes.
 */
#include "round/FastForward.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "online/AvatarManager.h"
#include "platform/VRController.h"
#include "round/GameEvents.h"
#include "round/GolfManager.h"
#include "round/TurnManager.h"
#include "shot/BallState.h"

namespace Tarsel {

void FastForward::Start() {
    GameEvents* events = GameEvents::instance();
    if (events == nullptr || instance() != this) {
        return;
    }
    // The handlers hold a Ref rather than `this`, so one that runs after the component is
    // destroyed does nothing.
    engine::Ref<FastForward> self(this);
    auto disable = [self] {
        if (self) {
            self->LocalDisableIfEnabled();
        }
    };
    onNextTurn_ = events->onNextTurn.Subscribe(disable);
    onStopBall_ = events->onStopBall.Subscribe(disable);
    onPause_ = events->onPause.Subscribe(disable);
    onResume_ = events->onResume.Subscribe(disable);
}

bool FastForward::ActivatorPressed() {
    return VRController::Get(VRButton::One, Controller::Active) ||
           VRController::Get(VRButton::Three, Controller::Active);
}

void FastForward::Update() {
    GolfManager* gm = GolfManager::instance();
    TurnManager* turns = TurnManager::instance();
    // While paused or without local control, a running fast-forward isn't ended here; that is left
    // to the events.
    if (gm == nullptr || gm->mainMenu || turns == nullptr || !turns->HasLocalControl() ||
        gm->paused) {
        return;
    }
    const bool inFlight = gm->ball && gm->ball->IsHit();
    if (inFlight) {
        const bool pressed = ActivatorPressed();
        if (!fastEnabled && pressed) {
            SetFastForward(true);
        } else if (fastEnabled && !pressed) {
            SetFastForward(false);
        }
    } else if (fastEnabled) {
        SetFastForward(false);
    }
}

void FastForward::SetFastForward(bool enable) {
    const float timeScale = enable ? fastTimeScale : kNormalTimeScale;
    engine::Time::SetTimeScale(timeScale);
    if (fastForwardIcon) {
        fastForwardIcon->SetActive(enable);
    }
    GolfManager* gm = GolfManager::instance();
    if (gm != nullptr && gm->IsOnline() && gm->avatarManager) {
        gm->avatarManager->SetFastForward(timeScale);
    }
    fastEnabled = enable;
}

void FastForward::SetTimeScale(float timeScale) {
    fastEnabled = timeScale > kFastThreshold;
    if (fastForwardIcon) {
        fastForwardIcon->SetActive(fastEnabled);
    }
    engine::Time::SetTimeScale(timeScale);
}

void FastForward::SetTimeScaleFromRemote(float timeScale) {
    // NaN fails every comparison and would slip through the clamp, so it becomes normal speed
    // first.
    if (!std::isfinite(timeScale)) {
        timeScale = kNormalTimeScale;
    }
    // The inner max keeps the upper bound from falling below the lower, as std::clamp requires.
    // With fastTimeScale 2.5, 10 becomes 2.5 and 0 becomes 1.
    SetTimeScale(
        std::clamp(timeScale, kNormalTimeScale, std::max(kNormalTimeScale, fastTimeScale)));
}

void FastForward::LocalDisableIfEnabled() {
    if (fastEnabled) {
        SetTimeScale(kNormalTimeScale);
    }
}

}  // namespace Tarsel
