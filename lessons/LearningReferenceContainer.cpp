/*
 * Binds animators, clips and camera paths into the behaviour interpreter, for the containers that
 * need more than the shared template does. RegisterType makes the type known, and BindVariables
 * then walks the list and skips empty entries.
 */
#include "lessons/LearningReferenceContainer.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "lessons/CameraPath.h"

namespace Tarsel {

void LearningReferenceAnimatorContainer::BindVariables(engine::script::LuaEnv& env) {
    // Binds the animators themselves first; the loop below only adds the trigger texts.
    LearningReferenceContainer::BindVariables(env);
    for (const engine::Ref<engine::anim::Animator>& element : _list) {
        engine::anim::Animator* animator = element.get();
        if (animator == nullptr) {
            continue;
        }
        for (const engine::anim::Animator::Parameter& p : animator->parameters) {
            if (p.type == engine::anim::AnimatorParameterType::Trigger) {
                // An animator on object "Coach" with a trigger "Wave" gives the global
                // Coach_trigger_Wave with the text "Wave", so a script need not spell the trigger
                // as a literal.
                env.SetString(animator->gameObject().name() + "_trigger_" + p.name, p.name);
            }
        }
    }
}

void LearningReferenceAudioClipContainer::RegisterType(engine::script::LuaEnv& env) {
    LessonTypes::Register(env, LessonTypes::AudioClip);
}

void LearningReferenceAudioClipContainer::BindVariables(engine::script::LuaEnv& env) {
    for (const auto& clip : _list) {
        if (clip != nullptr) {
            LessonTypes::BindClip(env, clip->name(), clip);
        }
    }
}

void LearningReferenceCameraPathContainer::RegisterType(engine::script::LuaEnv& env) {
    LessonTypes::Register(env, LessonTypes::Path);
}

void LearningReferenceCameraPathContainer::BindVariables(engine::script::LuaEnv& env) {
    for (const auto& path : _list) {
        if (path != nullptr) {
            LessonTypes::BindPath(env, path->name, path);
        }
    }
}

}  // namespace Tarsel
