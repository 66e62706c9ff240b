#pragma once

#include <memory>

#include "core/SingletonComponent.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioClip;
class SceneObject;
}  // namespace engine

namespace Tarsel {

// The short sounds of the interface. Hover sounds have a source of their own so that a click
// does not cut them off.
class InterfaceSound : public SingletonComponent<InterfaceSound> {
public:
    using Clip = std::shared_ptr<engine::AudioClip>;

    Clip hover, click, clickMain, keyHover, keyPress, error, notification, silentNotification,
        achievementNotification, gameNotice, selectClub;
    engine::Ref<engine::AudioSource> hoverSource;
    engine::Ref<engine::AudioSource> source;

    void Start() override;

    void PlayHover() { Play(hoverSource, hover); }
    void PlayKeyHover() { Play(hoverSource, keyHover); }
    void PlayClick() { Play(source, click); }
    void PlayClickMain() { Play(source, clickMain); }
    void PlayKeyPress() { Play(source, keyPress); }
    void PlayError() { Play(source, error); }
    void PlayNotification() { Play(source, notification); }
    void PlaySilentNotification() { Play(source, silentNotification); }
    void PlayAchievementNotification() { Play(source, achievementNotification); }
    void PlayGameNotice() { Play(source, gameNotice); }
    void PlaySelectClub() { Play(source, selectClub); }

    // Cuts what the source plays and plays the clip from its start.
    static void Play(const engine::Ref<engine::AudioSource>& on, const Clip& clip);

    // The hover sound when the pointer enters `object`, the click sound when it is clicked; each
    // is added only when the object has none of that kind yet, so a reused row never plays twice.
    static void AddHoverSound(engine::SceneObject& object);
    static void AddClickSound(engine::SceneObject& object);
    static bool HasHoverSound(const engine::SceneObject& object);
    static bool HasClickSound(const engine::SceneObject& object);
    // Takes both kinds off again.
    static void RemoveSounds(engine::SceneObject& object);
};

}  // namespace Tarsel
