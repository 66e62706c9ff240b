/*
 * Checks the logo video once a frame until it has paused, failed or run out of time, then moves on
 * a single time: microphone request, fade, scene load.
 */
#include "platform/TarselLogo.h"

#include "engine/core/Application.h"
#include "engine/core/DeviceServices.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/VideoPlayer.h"
#include "platform/FadeScreen.h"

namespace Tarsel {

void TarselLogo::OnCreate() {
    video_ = gameObject().GetComponent<engine::VideoPlayer>();
}

void TarselLogo::Update() {
    if (_waiting) {
        return;
    }
    waited_ += engine::Time::deltaTime();
    // A missing player counts as failed, so the splash moves on at the first update.
    const bool broken = !video_ || video_->failed;
    if (!broken && !video_->isPaused() && waited_ < kMaxWait) {
        return;
    }
    if (broken || !video_->isPaused()) {
        engine::Log::Warning("TarselLogo: the logo video did not play to its end");
    }
    // Set before the steps below so that later updates do not request or load again.
    _waiting = true;
    if (engine::Application::platform() == "Android" &&
        !engine::DeviceServices::HasUserAuthorizedPermission(kMicrophonePermission)) {
        // The load below does not wait for the player's answer.
        engine::DeviceServices::RequestUserPermission(kMicrophonePermission);
    }
    auto load = [] {
        engine::SceneManager::Get().LoadAsync("GameLogic", engine::LoadSceneMode::Single);
    };
    // With no fade screen to run the load, it starts directly.
    if (!loadingImage) {
        load();
        return;
    }
    loadingImage->SetAlpha(1.01f);
    loadingImage->FadeOut(load, false);
}

}  // namespace Tarsel
