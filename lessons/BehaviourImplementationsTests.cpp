/*
 * Gives lesson scripts steps that log interaction changes, play teacher animations, announce a
 * camera and wait. A script call only reads its arguments and queues a routine; the routine runs
 * when the queue reaches it, waits over one or more frames, and then calls Finished. That call is
 * what releases the queue, so every path through a routine has to reach it exactly once.
 */
#include "lessons/BehaviourImplementationsTests.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/script/LuaEnv.h"
#include "lessons/LessonScriptTypes.h"

namespace Tarsel {

namespace {

using engine::script::Args;

std::string CameraText(const engine::Ref<engine::Camera>& camera) {
    engine::Camera* c = camera.get();
    return c != nullptr ? LessonTypes::ObjectText(*c, LessonTypes::Camera) : std::string("null");
}

// The teacher's first layer is in the named state (a teacher that is gone ends the wait).
bool InState(const engine::Ref<engine::anim::Animator>& animator, const std::string& name) {
    // Reads true for a missing teacher, so a wait for leaving the state must test the animator
    // separately; negating this result alone would never end such a wait.
    engine::anim::Animator* a = animator.get();
    return a == nullptr || a->GetCurrentAnimatorStateInfo(0).IsName(name);
}

}  // namespace

void BehaviourImplementationsTests::BindToBehaviourScript(engine::script::LuaEnv& env) {
    BehaviourFunctions* f = _behaviourFunctions;
    Bind(env, "disable_interaction",
         [this, f](Args&) { f->QueueRoutine([this] { return disable_interaction_impl(); }); });
    Bind(env, "enable_interaction",
         [this, f](Args&) { f->QueueRoutine([this] { return enable_interaction_impl(); }); });
    // Arguments are read during the script call, because Args belongs to that call while the
    // routine starts later; the lambdas therefore capture plain values and references, not the
    // Args.
    Bind(env, "select_camera", [this, f](Args& a) {
        engine::Ref<engine::Camera> camera(a.Object<engine::Camera>(1, LessonTypes::Camera));
        f->QueueRoutine([this, camera] { return select_camera_impl(camera); });
    });
    Bind(env, "play_teacher", [this, f](Args& a) {
        engine::Ref<engine::anim::Animator> teacher(
            a.Object<engine::anim::Animator>(1, LessonTypes::Animator));
        std::string name = a.String(2);
        f->QueueRoutine([this, teacher, name] { return play_teacher_impl(teacher, name); });
    });
    Bind(env, "play_teacher_skip", [this, f](Args& a) {
        engine::Ref<engine::anim::Animator> teacher(
            a.Object<engine::anim::Animator>(1, LessonTypes::Animator));
        std::string name = a.String(2);
        const float time = static_cast<float>(a.Number(3));
        f->QueueRoutine(
            [this, teacher, name, time] { return play_teacher_skip_impl(teacher, name, time); });
    });
    Bind(env, "delay_seconds", [this, f](Args& a) {
        const float seconds = static_cast<float>(a.Number(1));
        f->QueueRoutine([this, seconds] { return delay_seconds(seconds); });
    });
}

// Logs and lets one frame pass; no interaction state is changed here. The frame means that
// Finished is called after the starting step has returned.
engine::Routine BehaviourImplementationsTests::disable_interaction_impl() {
    engine::Log::Info("Interaction disabled");
    co_await engine::NextFrame{};
    _behaviourFunctions->Finished();
}

engine::Routine BehaviourImplementationsTests::enable_interaction_impl() {
    engine::Log::Info("Interaction enabled");
    co_await engine::NextFrame{};
    _behaviourFunctions->Finished();
}

// The name serves both as the trigger and as the state on layer 0, so the animator needs both
// under the same name.
engine::Routine BehaviourImplementationsTests::play_teacher_impl(
    engine::Ref<engine::anim::Animator> animator, std::string videoName) {
    engine::Log::Info("Playing teacher video " + videoName);
    if (!animator) {
        // Nothing to wait for: a missing teacher must not stop the lesson.
        engine::Log::Error("No teacher to play " + videoName);
        _behaviourFunctions->Finished();
        co_return;
    }
    animator->SetTrigger(videoName);
    // Two waits are needed: the state may not be entered at once after the trigger, and waiting
    // only for its end would then succeed before the animation had begun.
    co_await engine::Until{[animator, videoName] { return InState(animator, videoName); }};
    co_await engine::Until{
        [animator, videoName] { return !animator || !InState(animator, videoName); }};
    engine::Log::Info("Video finished");
    _behaviourFunctions->Finished();
}

// Ends the step once the given share of the animation has played; the animation itself is not
// stopped. The time is a fraction, not seconds: 0.25 ends after a quarter.
engine::Routine BehaviourImplementationsTests::play_teacher_skip_impl(
    engine::Ref<engine::anim::Animator> animator, std::string videoName, float time) {
    engine::Log::Info("Playing teacher video " + videoName);
    // Out-of-range values are pulled in: 1.5 becomes 1, the full length, and -0.2 becomes 0, which
    // ends the step as soon as the state is entered.
    const float fraction = std::clamp(time, 0.0f, 1.0f);
    if (!animator) {
        engine::Log::Error("No teacher to play " + videoName);
        _behaviourFunctions->Finished();
        co_return;
    }
    animator->SetTrigger(videoName);
    co_await engine::Until{[animator, videoName] { return InState(animator, videoName); }};
    // A demonstration that has already ended has played every fraction of itself.
    co_await engine::Until{[animator, videoName, fraction] {
        return !animator || !InState(animator, videoName) ||
               animator->GetCurrentAnimatorStateInfo(0).normalizedTime >= fraction;
    }};
    engine::Log::Info("Video finished");
    _behaviourFunctions->Finished();
}

engine::Routine BehaviourImplementationsTests::select_camera_impl(
    engine::Ref<engine::Camera> camera) {
    // Taken before the wait, so the closing message names the same camera even if it disappears
    // meanwhile.
    const std::string text = CameraText(camera);
    engine::Log::Info("Selecting camera " + text);
    // The step takes three seconds even for a null camera, and it only logs; the camera is not
    // switched here.
    co_await engine::Seconds{3.0f};
    engine::Log::Info("Camera [" + text + "] selected");
    _behaviourFunctions->Finished();
}

// Holds back only the steps behind it; lesson timers go on advancing in Update meanwhile.
engine::Routine BehaviourImplementationsTests::delay_seconds(float seconds) {
    co_await engine::Seconds{seconds};
    _behaviourFunctions->Finished();
}

}  // namespace Tarsel
