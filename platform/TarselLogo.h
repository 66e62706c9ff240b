#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class VideoPlayer;
}

namespace Tarsel {

class FadeScreen;

// The splash: lets the logo video play, asks for the microphone, fades the view out and
// replaces the splash by "GameLogic".
class TarselLogo : public engine::Component {
public:
    static constexpr const char* kMicrophonePermission = "android.permission.RECORD_AUDIO";
    // A video that never reaches its end must not hold the app on the splash.
    static constexpr float kMaxWait = 20.0f;

    engine::Ref<FadeScreen> loadingImage;
    bool _waiting = false;

    void OnCreate() override;
    void Update() override;

private:
    engine::Ref<engine::VideoPlayer> video_;
    float waited_ = 0.0f;
};

}  // namespace Tarsel
