/*
 * Runs the Animator's state machine and the simpler Animation clip player through world frames and
 * reads back state names, play positions and poses. A plain Step() lasts 0.02 s, which is the
 * basis of the times expected here. Parameters are set between frames and acted on in the next
 * one; a trigger is used up by its transition, while a boolean keeps its value. Animator positions
 * are shares of a clip, Animation positions are seconds.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "tests/support/WorldTest.h"

namespace {

class StateMachines : public testing_support::WorldTest {};

TEST_F(StateMachines, ATriggerFromAnyStateEntersItsStateWhichReturnsToItsExitWhenPlayed) {
    auto& animator = Create("Teacher").AddComponent<engine::anim::Animator>();
    engine::anim::AnimationClip idle;
    idle.loop = true;
    engine::anim::AnimationClip swing;
    swing.length = 0.5f;
    animator.AddState("Idle", idle);
    animator.AddState("Swing", swing);
    animator.SetNext("Swing", "Idle");
    // The trigger and the state it leads to share the name Swing.
    animator.AddTransitionFromAnyState("Swing", "Swing");
    Step();
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    animator.SetTrigger("Swing");
    // A trigger that no transition uses must change nothing, and even the valid one waits for the
    // next frame.
    animator.SetTrigger("NoSuchTrigger");
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    Step();
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Swing"));
    Step(12);  // 0.26 s of 0.5: the frame that entered it played too
    EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.52f, 1e-4f);
    // That makes 26 frames, or 0.52 s, just past the clip's 0.5 s, so the state has moved on to
    // its exit.
    Step(13);
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Idle"));
}

TEST_F(StateMachines, ClipsPlayAtTheirSpeedOneAtATimeAndStopAtTheirEnd) {
    auto& animation = Create("Camera").AddComponent<engine::Animation>();
    animation.clips = {{"Sweep", 1.0f, 1.0f, 0.0f, false, false},
                       {"Spin", 0.4f, 1.0f, 0.0f, true, false}};
    EXPECT_FALSE(animation.Play("Missing"));
    EXPECT_TRUE(animation.Play());  // the first clip without a default
    // A new speed applies to the clip already playing: 10 frames of 0.02 s at double speed reach
    // 0.4 s.
    animation.Find("Sweep")->speed = 2.0f;
    Step(10);
    EXPECT_NEAR(animation.Find("Sweep")->time, 0.4f, 1e-4f);
    // Another 15 frames add 0.6 s and land on the end at 1.0 s. The clip stops there and keeps
    // that time instead of rewinding.
    Step(15);
    EXPECT_FALSE(animation.IsPlaying("Sweep"));
    EXPECT_FLOAT_EQ(animation.Find("Sweep")->time, 1.0f);
    animation.Play("Spin");
    Step(25);  // 0.5 s of a looping 0.4 s clip
    EXPECT_TRUE(animation.IsPlaying("Spin"));
    EXPECT_NEAR(animation.Find("Spin")->time, 0.1f, 1e-4f);
    // Sweep had stopped at 1.0 s, so a time of 0 shows that Play starts a clip over, besides
    // ending the one in progress.
    animation.Play("Sweep");
    EXPECT_FALSE(animation.IsPlaying("Spin"));
    EXPECT_FLOAT_EQ(animation.Find("Sweep")->time, 0.0f);
}

TEST_F(StateMachines, ABooleanLeavesItsStateWhileSetAndStaysSetUntilCleared) {
    auto& animator = Create("Popup").AddComponent<engine::anim::Animator>();
    engine::anim::AnimationClip hold;
    animator.AddState("Hidden", hold);
    animator.AddState("Shown", hold);
    engine::anim::AnimationClip closing;
    closing.length = 0.1f;
    animator.AddState("Closing", closing);
    animator.SetNext("Closing", "Hidden");
    animator.AddTransition("Hidden", "Open", "Shown");
    animator.AddTransition("Shown", "Close", "Closing");
    // Set before the first frame, so that frame already takes the transition out of Hidden.
    animator.SetBool("Open", true);
    Step();
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Shown"));
    EXPECT_TRUE(animator.GetBool("Open")) << "a boolean is not used up";
    Step(3);
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Shown")) << "not re-entered";
    animator.SetBool("Close", true);
    Step();
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Closing"));
    // Cleared before the states come round again; otherwise Shown would leave for Closing once
    // more. Closing takes 0.1 s, or five frames, so seven are enough to pass through Hidden.
    animator.SetBool("Close", false);
    Step(7);
    // Closing ended and went back to Hidden, where Open still holds: shown again.
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Shown"));
    animator.SetBool("Open", false);
    // Close stays set, but no transition out of Hidden uses it, and with Open cleared the machine
    // rests there.
    animator.SetBool("Close", true);
    Step(8);
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Hidden"));
    EXPECT_FALSE(animator.GetBool("Open"));
}

}  // namespace

namespace {

// A clip shown on enabling starts over each time when asked to, and goes on where it was
// otherwise.
TEST_F(StateMachines, AnEnablingRewindsTheFirstClipOnlyWhenAskedTo) {
    for (const bool rewind : {true, false}) {
        engine::SceneObject& object = Create(rewind ? "Flyover" : "Idle");
        auto& animator = object.AddComponent<engine::anim::Animator>();
        animator.rewindOnEnable = rewind;
        engine::anim::AnimationClip flight;
        flight.length = 2.0f;
        flight.keys = {{0.0f, engine::Vector3(0.0f, 10.0f, 0.0f), engine::Vector3::zero()},
                       {2.0f, engine::Vector3(0.0f, 10.0f, 100.0f), engine::Vector3(40, 0, 0)}};
        animator.AddState("Flight", flight);
        animator.AddState("Other", flight);
        Step(50);  // 1 s
        EXPECT_NEAR(object.transform().localPosition().z, 50.0f, 1.0f) << rewind;
        // Halfway through a 2 s clip that moves z from 0 to 100 is z = 50. Both states use the
        // same clip, so the state's name is checked besides the pose.
        animator.Play("Other", 0, 0.5f);
        animator.SetEnabled(false);
        // No frame runs after this, so the state, the time and the pose must all be in place when
        // enabling returns: Flight at z = 0 with the rewind, Other at z = 50 without it.
        animator.SetEnabled(true);
        EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName(rewind ? "Flight" : "Other"))
            << rewind;
        EXPECT_NEAR(animator.normalizedTime(), rewind ? 0.0f : 0.5f, 1e-6f) << rewind;
        EXPECT_NEAR(object.transform().localPosition().z, 50.0f * (rewind ? 0.0f : 1.0f), 1e-3f)
            << "posed at once";
    }
}

}  // namespace
