/*
 * Gives lesson scripts their animation and sound steps. Each binding reads its Lua arguments at
 * once and queues the work on BehaviourFunctions, as an immediate call or as a routine that spans
 * frames. The routines call Finished on every way out, early returns included, to report that the
 * step is over. The two audio routines start their clip through Speak, which lowers the ambient
 * sound until they restore it.
 */
#include "lessons/BehaviourAnimationAudioImplementationsTest.h"

#include <algorithm>

#include "engine/anim/Animation.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/script/LuaEnv.h"
#include "lessons/LessonScriptTypes.h"

namespace Tarsel {

namespace {

using engine::script::Args;

// The ambient sound is turned down while a lesson clip speaks, and back up after.
class LoweredAmbient {
public:
    LoweredAmbient() {
        engine::SceneObject* object = engine::SceneObject::FindWithTag("ambientSound");
        ambient_ = object != nullptr ? object->GetComponent<engine::AudioSource>() : nullptr;
        // Without a tagged object or an audio source on it, both lowering and restoring do
        // nothing.
        if (ambient_) {
            // The volume is saved before it is overwritten: 0.6 drops to 0.01 and Restore brings
            // back 0.6. Restore must come before the next instance is made, or that one would save
            // 0.01.
            volume_ = ambient_->volume;
            ambient_->volume = 0.01f;
        }
    }
    // No destructor does this, so whoever calls Speak must call Restore when the step ends.
    void Restore() {
        if (ambient_) {
            ambient_->volume = volume_;
        }
    }

private:
    engine::Ref<engine::AudioSource> ambient_;
    float volume_ = 1.0f;
};

// Plays the clip on the source with the ambient sound lowered.
LoweredAmbient Speak(engine::AudioSource& source, std::shared_ptr<engine::AudioClip> clip) {
    // The ambient sound drops before the clip starts. Returning the object lets the calling
    // routine keep the saved volume across frames.
    LoweredAmbient ambient;
    source.clip = std::move(clip);
    source.Play();
    return ambient;
}

std::shared_ptr<engine::AudioClip> ClipArg(Args& a, int i) {
    if (a.Object<engine::AudioClip>(i, LessonTypes::AudioClip) == nullptr) {
        return nullptr;
    }
    // The handle shares the clip: keep it for the step.
    const auto* handle =
        dynamic_cast<const engine::script::SharedHandle<engine::AudioClip>*>(a.AnyObject(i));
    return handle != nullptr ? handle->Shared() : nullptr;
}

}  // namespace

void BehaviourAnimationAudioImplementationsTest::BindToBehaviourScript(
    engine::script::LuaEnv& env) {
    BehaviourFunctions* f = _behaviourFunctions;
    Bind(env, "anim_play_imp", [this, f](Args& a) {
        engine::Ref<engine::Animation> animation(
            a.Object<engine::Animation>(1, LessonTypes::Animation));
        std::string clip = a.String(2);
        // The animation may be gone by the time the queued call runs, so a reference is captured
        // and the method checks for null. The clip name is captured as a copy.
        f->QueueNow([this, animation, clip] { anim_play_imp(animation.get(), clip); });
    });
    Bind(env, "anim_set_speed_imp", [this, f](Args& a) {
        engine::Ref<engine::Animation> animation(
            a.Object<engine::Animation>(1, LessonTypes::Animation));
        std::string clip = a.String(2);
        const float speed = static_cast<float>(a.Number(3));
        f->QueueNow(
            [this, animation, clip, speed] { anim_set_speed_imp(animation.get(), clip, speed); });
    });
    Bind(env, "audio_play_imp", [this, f](Args& a) {
        engine::Ref<engine::AudioSource> source(
            a.Object<engine::AudioSource>(1, LessonTypes::AudioSource));
        std::shared_ptr<engine::AudioClip> clip = ClipArg(a, 2);
        // Capturing the shared pointer keeps the clip alive until the routine starts, even if the
        // script drops its handle.
        f->QueueRoutine([this, source, clip] { return audio_play_imp(source, clip); });
    });
}

void BehaviourAnimationAudioImplementationsTest::anim_play_imp(engine::Animation* animation,
                                                               const std::string& clipName) {
    if (animation != nullptr) {
        animation->Play(clipName);
    }
}

void BehaviourAnimationAudioImplementationsTest::anim_set_speed_imp(engine::Animation* animation,
                                                                    const std::string& clipName,
                                                                    float speed) {
    if (animation == nullptr) {
        return;
    }
    // An unknown clip name changes nothing and reports nothing.
    if (engine::Animation::Clip* clip = animation->Find(clipName)) {
        clip->speed = speed;
    }
}

engine::Routine BehaviourAnimationAudioImplementationsTest::anim_set_range_imp(
    engine::Ref<engine::Animation> animation, std::string clipName, float start, float duration) {
    engine::Animation::Clip* clip = animation ? animation->Find(clipName) : nullptr;
    if (clip == nullptr) {
        _behaviourFunctions->Finished();
        co_return;
    }
    clip->time = start;
    animation->Play(clipName);
    // `duration` is counted in frame time, not in clip time, and the last frame may overshoot:
    // 0.05 s at 0.02 s a frame takes three frames.
    float counted = 0.0f;
    while (counted < duration && animation) {
        counted += engine::Time::deltaTime();
        co_await engine::NextFrame{};
    }
    // The animation may have been destroyed while the routine waited, so it is checked again
    // before it is stopped.
    if (animation) {
        animation->Stop(clipName);
    }
    _behaviourFunctions->Finished();
}

engine::Routine BehaviourAnimationAudioImplementationsTest::audio_play_imp(
    engine::Ref<engine::AudioSource> source, std::shared_ptr<engine::AudioClip> clip) {
    if (!source || clip == nullptr) {
        _behaviourFunctions->Finished();
        co_return;
    }
    LoweredAmbient ambient = Speak(*source, clip);
    co_await engine::NextFrame{};
    // A source destroyed in mid-clip also ends the wait, so the ambient sound is still restored.
    while (source && source->isPlaying()) {
        co_await engine::NextFrame{};
    }
    ambient.Restore();
    _behaviourFunctions->Finished();
}

engine::Routine BehaviourAnimationAudioImplementationsTest::audio_play_skip_imp(
    engine::Ref<engine::AudioSource> source, std::shared_ptr<engine::AudioClip> clip, float time) {
    if (!source || clip == nullptr) {
        _behaviourFunctions->Finished();
        co_return;
    }
    LoweredAmbient ambient = Speak(*source, clip);
    // `time` is a fraction of the clip, not seconds: 0.3 of a 10 s clip waits 3 s after the first
    // frame, and 2.0 counts as 1. The clip is not stopped, so it can go on sounding after the step
    // has finished.
    const float fraction = std::clamp(time, 0.0f, 1.0f);
    co_await engine::NextFrame{};
    co_await engine::Seconds{clip->length() * fraction};
    ambient.Restore();
    _behaviourFunctions->Finished();
}

}  // namespace Tarsel
