/*
 * Counts advert requests, plays a random clip in a blocking menu when one is due, and runs the
 * caller's action afterwards. ShowAd() keeps the action and either opens the menu or goes straight
 * to Finish(). Once open, Update() drives the rest: it counts down the text, notices that playback
 * has stopped, leaves the menu and calls Finish(). The ready flag and readyIn_ keep the moments
 * before playback starts from being taken for the end.
 */
#include "account/Advertisement.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/VideoPlayer.h"
#include "engine/ui/Text.h"
#include "platform/MenuManager.h"
#include "presentation/Music.h"

namespace Tarsel {

bool Advertisement::AdsOn() const {
    return engine::Application::isEditor() ? enableAdsInEditor : enableAdsInVR;
}

void Advertisement::ShowAd(std::function<void()> finished, bool force) {
    engine::Log::Warning("Try show ad");
    onFinished = std::move(finished);
    if (AdsOn()) {
        ++requestCount;
        // A forced request counts too. With frequency 4, requests 4, 8 and 12 are due; the zero
        // test comes first because a remainder by 0 is undefined.
        const bool due = force || (frequency != 0 && requestCount % std::abs(frequency) == 0);
        // Without a clip nothing would ever end the advert; the caller goes on at once.
        if (due && !cachedClips.empty()) {
            if (MenuManager* menus = MenuManager::main()) {
                menus->Open(*this);
                return;
            }
        } else if (due) {
            engine::Log::Warning("No advert clips to show");
        }
    }
    // Reached when adverts are off, none is due, there is no clip or there is no menu manager, so
    // the caller's action still runs.
    Finish();
}

void Advertisement::Finish() {
    if (onFinished) {
        // Moved out and cleared before the call: the action may itself call ShowAd(), and clearing
        // afterwards would wipe the action that call had just stored.
        auto action = std::move(onFinished);
        onFinished = nullptr;
        action();
    }
}

void Advertisement::EnableAds(bool toggle) {
    world().prefs().SetString("Ads", toggle ? "True" : "False");
    enableAdsInEditor = toggle;
    enableAdsInVR = toggle;
}

void Advertisement::Open() {
    ready = false;
    playing_ = nullptr;
    if (cachedClips.empty()) {
        MenuBase::Open();
        return;
    }
    // Points into cachedClips, so that vector must not change while the clip is shown.
    playing_ = &cachedClips[static_cast<std::size_t>(
        world().random().Range(0, static_cast<int>(cachedClips.size())))];
    if (loading) {
        loading->SetActive(false);
    }
    MenuBase::Open();
    if (engine::SceneObject* ambient = engine::SceneObject::Find("AmbientSound")) {
        if (auto* sound = ambient->GetComponent<engine::AudioSource>()) {
            sound->Stop();
        }
    }
    blocking = true;
    enableBack = false;
    lastTime = static_cast<int>(playing_->length);
    if (textEnds) {
        textEnds->SetText("Ad ends in " + std::to_string(lastTime) + " seconds");
    }
    if (videoPlayer) {
        videoPlayer->length = playing_->length;
        videoPlayer->Play();
    }
    if (audioSource) {
        audioSource->Play();
    }
    readyIn_ = kReadyDelay;
}

void Advertisement::Close() {
    if (videoPlayer && videoPlayer->isPlaying()) {
        videoPlayer->Pause();
    }
    MenuBase::Close();
}

void Advertisement::Update() {
    MenuBase::Update();
    // Counted here rather than by a delayed call, which the menu's activation would cut short.
    if (readyIn_ > 0.0f) {
        readyIn_ -= engine::Time::deltaTime();
        if (readyIn_ <= 0.0f) {
            ready = true;
        }
    }
    const bool playing = videoPlayer && videoPlayer->isPlaying();
    if (playing && playing_ != nullptr) {
        const float length = playing_->length;
        // The clamp keeps the rest within the clip: at 3.2 of 15.5 seconds, 12.3 are left and the
        // text says 12. The text is rewritten only when the whole second changes.
        const int left = static_cast<int>(std::clamp(length - videoPlayer->time(), 0.0f, length));
        if (left != lastTime) {
            lastTime = left;
            if (textEnds) {
                textEnds->SetText("Ad ends in " + std::to_string(left) + " seconds");
            }
        }
        return;
    }
    if (!ready) {
        return;
    }
    // Cleared first so that the ending runs once per opening.
    ready = false;
    blocking = false;
    if (Music* music = Music::instance()) {
        music->CheckMusicPrefs();
    }
    if (MenuManager* menus = MenuManager::main()) {
        menus->Back();
    }
    Finish();
}

}  // namespace Tarsel
