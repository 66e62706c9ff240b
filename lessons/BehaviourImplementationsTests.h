/*
 * Declares a step provider whose script functions queue the routines below. The routines are run
 * through BehaviourFunctions, and each reports its end there so that the next step can start.
 */
#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "lessons/BehaviourFunctions.h"

namespace engine::anim {
class Animator;
}  // namespace engine::anim
namespace engine {
class Camera;
}  // namespace engine

namespace Tarsel {

// Interaction, teacher, camera selection and delay steps.
class BehaviourImplementationsTests : public BehaviourImplementation {
public:
    using BehaviourImplementation::BehaviourImplementation;

    void BindToBehaviourScript(engine::script::LuaEnv& env) override;

    engine::Routine disable_interaction_impl();
    engine::Routine enable_interaction_impl();
    // Parameters are taken by value because the routine goes on after the call that made it has
    // returned.
    engine::Routine play_teacher_impl(engine::Ref<engine::anim::Animator> animator,
                                      std::string videoName);
    engine::Routine play_teacher_skip_impl(engine::Ref<engine::anim::Animator> animator,
                                           std::string videoName, float time);
    engine::Routine select_camera_impl(engine::Ref<engine::Camera> camera);
    engine::Routine delay_seconds(float seconds);
};

}  // namespace Tarsel
