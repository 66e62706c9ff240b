/*
 * Declares the lesson steps for clip animation and sound: the void steps act at once, while the
 * routines run over several frames and then report that they have finished.
 */
#pragma once

#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "lessons/BehaviourFunctions.h"

namespace engine {
class Animation;
class AudioClip;
class AudioSource;
}  // namespace engine

namespace Tarsel {

// Clip animation and sound steps.
class BehaviourAnimationAudioImplementationsTest : public BehaviourImplementation {
public:
    using BehaviourImplementation::BehaviourImplementation;

    void BindToBehaviourScript(engine::script::LuaEnv& env) override;

    // A plain pointer is enough here because the call does not outlast the frame; null is accepted
    // and does nothing.
    void anim_play_imp(engine::Animation* animation, const std::string& clipName);
    void anim_set_speed_imp(engine::Animation* animation, const std::string& clipName, float speed);
    // Routine parameters are taken by value, since the routine is still using them after its
    // caller has returned.
    engine::Routine anim_set_range_imp(engine::Ref<engine::Animation> animation,
                                       std::string clipName, float start, float duration);
    engine::Routine audio_play_imp(engine::Ref<engine::AudioSource> source,
                                   std::shared_ptr<engine::AudioClip> clip);
    engine::Routine audio_play_skip_imp(engine::Ref<engine::AudioSource> source,
                                        std::shared_ptr<engine::AudioClip> clip, float time);
};

}  // namespace Tarsel
