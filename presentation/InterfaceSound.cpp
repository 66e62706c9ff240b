#include "presentation/InterfaceSound.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/EventTrigger.h"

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

bool InterfaceSound::HasHoverSound(const engine::SceneObject& object) {
    const auto* trigger = object.GetComponent<engine::EventTrigger>();
    return trigger != nullptr && trigger->onPointerEnter.listenerCount() > 0;
}

bool InterfaceSound::HasClickSound(const engine::SceneObject& object) {
    const auto* trigger = object.GetComponent<engine::ClickTrigger>();
    return trigger != nullptr && trigger->onPointerClick.listenerCount() > 0;
}

void InterfaceSound::AddHoverSound(engine::SceneObject& object) {
    if (HasHoverSound(object)) {
        return;
    }
    auto* trigger = object.GetComponent<engine::EventTrigger>();
    if (trigger == nullptr) {
        trigger = &object.AddComponent<engine::EventTrigger>();
    }
    trigger->onPointerEnter.AddListener([] {
        if (InterfaceSound* sound = instance()) {
            sound->PlayHover();
        }
    });
}

void InterfaceSound::AddClickSound(engine::SceneObject& object) {
    if (HasClickSound(object)) {
        return;
    }
    auto* trigger = object.GetComponent<engine::ClickTrigger>();
    if (trigger == nullptr) {
        trigger = &object.AddComponent<engine::ClickTrigger>();
    }
    trigger->onPointerClick.AddListener([] {
        if (InterfaceSound* sound = instance()) {
            sound->PlayClick();
        }
    });
}

void InterfaceSound::RemoveSounds(engine::SceneObject& object) {
    if (auto* hover = object.GetComponent<engine::EventTrigger>()) {
        hover->onPointerEnter.RemoveAllListeners();
    }
    if (auto* click = object.GetComponent<engine::ClickTrigger>()) {
        click->onPointerClick.RemoveAllListeners();
    }
}

}  // namespace Tarsel
