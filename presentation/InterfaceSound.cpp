/*
 * Plays the interface's short sounds and attaches them to scene objects as listeners for pointer
 * enter and click. The public add, query and remove calls share templates that differ only in the
 * trigger type, which SoundEvent() maps to its event.
 */
#include "presentation/InterfaceSound.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/EventTrigger.h"

namespace Tarsel {

// Only the click source is looked up here; hoverSource has to be set from elsewhere.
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

namespace {

// Declared without a body: a new trigger type needs its own specialization below, or the program
// will not link.
template <class Trigger>
engine::Event<>* SoundEvent(Trigger* trigger);

template <>
engine::Event<>* SoundEvent(engine::EventTrigger* trigger) {
    return trigger != nullptr ? &trigger->onPointerEnter : nullptr;
}

template <>
engine::Event<>* SoundEvent(engine::ClickTrigger* trigger) {
    return trigger != nullptr ? &trigger->onPointerClick : nullptr;
}

// Counts listeners of whatever origin, so an event that already has one gets no sound added.
template <class Trigger>
bool HasSound(const engine::SceneObject& object) {
    const engine::Event<>* event = SoundEvent(object.GetComponent<Trigger>());
    return event != nullptr && event->listenerCount() > 0;
}

// Plays `play` on the interface sound of the world when the trigger fires.
template <class Trigger>
void AddSound(engine::SceneObject& object, void (InterfaceSound::*play)()) {
    if (HasSound<Trigger>(object)) {
        return;
    }
    auto* trigger = object.GetComponent<Trigger>();
    if (trigger == nullptr) {
        trigger = &object.AddComponent<Trigger>();
    }
    // The player is looked up when the event fires, not now, so objects can be prepared before it
    // exists; without one the event stays silent.
    SoundEvent(trigger)->AddListener([play] {
        if (InterfaceSound* sound = InterfaceSound::instance()) {
            (sound->*play)();
        }
    });
}

}  // namespace

bool InterfaceSound::HasHoverSound(const engine::SceneObject& object) {
    return HasSound<engine::EventTrigger>(object);
}

bool InterfaceSound::HasClickSound(const engine::SceneObject& object) {
    return HasSound<engine::ClickTrigger>(object);
}

void InterfaceSound::AddHoverSound(engine::SceneObject& object) {
    AddSound<engine::EventTrigger>(object, &InterfaceSound::PlayHover);
}

void InterfaceSound::AddClickSound(engine::SceneObject& object) {
    AddSound<engine::ClickTrigger>(object, &InterfaceSound::PlayClick);
}

// Clears all listeners of both events, not just the sounds. The triggers stay, and sounds can be
// added again.
void InterfaceSound::RemoveSounds(engine::SceneObject& object) {
    if (auto* hover = object.GetComponent<engine::EventTrigger>()) {
        hover->onPointerEnter.RemoveAllListeners();
    }
    if (auto* click = object.GetComponent<engine::ClickTrigger>()) {
        click->onPointerClick.RemoveAllListeners();
    }
}

}  // namespace Tarsel
