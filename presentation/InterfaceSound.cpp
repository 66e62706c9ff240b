#include "presentation/InterfaceSound.h"

#include "engine/audio/AudioSource.h"

namespace Tarsel {

void InterfaceSound::Start() {
    source = GetComponent<engine::AudioSource>();
}

void InterfaceSound::Play(const engine::Ref<engine::AudioSource>& on, const Clip& clip) {
    if (!on) {
        return;
    }
    if (on->isPlaying()) {
        on->Stop();
    }
    on->clip = clip;
    on->Play();
}

}  // namespace Tarsel
