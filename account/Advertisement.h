#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "platform/MenuBase.h"

namespace engine {
class AudioSource;
class SceneObject;
class Text;
class VideoPlayer;
}  // namespace engine

namespace Tarsel {

// A video advert shipped with the game.
struct AdClip {
    std::string name;
    float length = 0.0f;
};

// The full-screen video advert between games: shown on every |frequency|-th request (never at
// 0), blocking until the clip has played, then back to where the player was and the caller's
// action runs.
class Advertisement : public MenuBase {
public:
    engine::Ref<engine::SceneObject> loading;
    std::vector<AdClip> cachedClips;
    engine::Ref<engine::VideoPlayer> videoPlayer;
    engine::Ref<engine::Text> textEnds;
    engine::Ref<engine::AudioSource> audioSource;
    bool ready = false;
    int lastTime = -1;
    int frequency = 4;
    bool enableAdsInVR = true;
    bool enableAdsInEditor = true;
    int requestCount = 0;
    std::function<void()> onFinished;

    static constexpr float kReadyDelay = 2.0f;

    void ShowAd(std::function<void()> finished, bool force);
    void EnableAds(bool toggle);
    void Open() override;
    void Close() override;
    void Update() override;

    const AdClip* currentClip() const { return playing_; }

private:
    bool AdsOn() const;
    void Finish();

    const AdClip* playing_ = nullptr;
    float readyIn_ = 0.0f;
};

}  // namespace Tarsel
