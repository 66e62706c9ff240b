/*
 * Drives a lesson state machine built from table text and checks it through its state and its log.
 * An input picks a row of the current state, its condition is evaluated as Lua, and its behaviour
 * text then queues steps. Once those are done the machine changes state and sends itself
 * sequence_end, which may fire the next row at once. Tests build the machine first, send inputs
 * and step the world, where 50 steps make one second. The log is shared and is cleared between
 * checks, so the order of the calls that read it matters.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Find.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/script/LuaEnv.h"
#include "lessons/BehaviourFunctions.h"
#include "lessons/BehaviourQueue.h"
#include "lessons/BehaviourTimerControllerTest.h"
#include "lessons/CSVParser.h"
#include "lessons/FSM.h"
#include "lessons/LearningReferenceClassContainer.h"
#include "scenes/LessonScene.h"
#include "tests/support/WorldTest.h"

namespace {

using Tarsel::EInput;
using Tarsel::ESMState;
using Tarsel::FSM;

// A lesson machine over the lesson scene's own references, built from a lesson text's rows.
class LessonMachine : public testing_support::WorldTest {
protected:
    // Adds the scene references before looking up their container, which the machine needs by
    // reference. Tests begin in the state of the first row they pass.
    FSM& Build(const std::string& rows) {
        Tarsel::Scenes::AddLessonReferences(scene());
        auto* references = engine::FindObjectOfType<Tarsel::LearningReferenceClassContainer>();
        // Copies the rows, because the parser returns its one shared list and the next parse would
        // overwrite it.
        const std::vector<Tarsel::CSVInstruction> parsed =
            Tarsel::CSVParser::ParseFromString("header\nheader\n" + rows);
        fsm = std::make_unique<FSM>(nullptr, *references, nullptr, parsed, true);
        // Drops whatever the setup logged, so that tests can compare complete message lists.
        log().Clear();
        return *fsm;
    }
    // The default "()" is the form for an input without parameters. The returned value tells
    // whether a row fired, not whether its behaviour has finished or succeeded.
    bool Send(EInput input, const std::string& condition = "()") {
        return fsm->SendInput(input, condition, ESMState::none);
    }
    // What the lesson logged since the last call.
    std::vector<std::string> Logged() {
        // The copy has to come before the clear, which would otherwise empty what is returned.
        std::vector<std::string> out = log().messages();
        log().Clear();
        return out;
    }
    // For names the lesson scene is known to hold: both the object and its camera are dereferenced
    // without a test.
    engine::Camera& Camera(const char* name) {
        return *engine::SceneObject::Find(name)->GetComponent<engine::Camera>();
    }

    // Owned by the fixture, so it is destroyed before the base class, whose scene the machine
    // refers to.
    std::unique_ptr<FSM> fsm;
};

// The exercise state has two rows, told apart by their input. The retries row leads back to its
// own state.
const std::string kLesson =
    "welcome1#scene_start##delay_seconds(1); enable_interaction()#lesson1_1_description#\n"
    "lesson1_1_description#sequence_end##play_teacher(Teacher, Teacher_trigger_Swing)#"
    "lesson1_1_exercise#\n"
    "lesson1_1_exercise#player_swing_ok##enable_interaction()#lesson1_end#\n"
    "lesson1_1_exercise#player_swing_retries#(3)##lesson1_1_exercise";

TEST_F(LessonMachine, ALessonPlaysItsDescriptionsAndWaitsForTheSwingsInItsExercise) {
    Build(kLesson);
    EXPECT_EQ(fsm->CurrentState(), ESMState::welcome1);
    ASSERT_TRUE(Send(EInput::scene_start));
    EXPECT_EQ(Logged(), (std::vector<std::string>{
                            "Input without parameters", "Input condition scene_start passed",
                            "Executing behaviourString: delay_seconds(1); enable_interaction()"}));
    // The one-second delay takes 50 steps: 49 pass in silence and the next one lets the queued
    // enable_interaction() run.
    Step(49);
    EXPECT_TRUE(Logged().empty());
    Step(1);
    EXPECT_EQ(Logged(), std::vector<std::string>{"Interaction enabled"});
    // The state change comes one step after the last behaviour step. Entering the description then
    // sends sequence_end without help from the test, which starts the teacher in the same step.
    Step(1);
    EXPECT_EQ(Logged(),
              (std::vector<std::string>{
                  "State before: welcome1", "State after: lesson1_1_description",
                  "Input without parameters", "Input condition sequence_end passed",
                  "Executing behaviourString: play_teacher(Teacher, Teacher_trigger_Swing)",
                  "Playing teacher video Swing"}));

    // The teacher's demonstration keeps the machine busy: a swing now is refused and lost.
    EXPECT_FALSE(Send(EInput::player_swing_ok));
    EXPECT_TRUE(log().ContainsExactly(
        "Tried to execute a behaviour when another one was still in progress"));
    // Waits on the state instead of a step count, so the test does not depend on the length of the
    // video.
    ASSERT_TRUE(RunUntil([&] { return fsm->CurrentState() == ESMState::lesson1_1_exercise; }));
    std::vector<std::string> end = Logged();
    ASSERT_GE(end.size(), 4u);
    // Only the last four messages are compared, as others may come before them. The exercise has
    // no sequence_end row, so the automatic input is logged as not found and the machine waits
    // there.
    EXPECT_EQ(std::vector<std::string>(end.end() - 4, end.end()),
              (std::vector<std::string>{
                  "Video finished", "State before: lesson1_1_description",
                  "State after: lesson1_1_exercise",
                  "Input [sequence_end] not found on the current state [lesson1_1_exercise] of "
                  "the FSM"}));

    // A bad swing: no row for it, so the retries row fires with the count of tries.
    EXPECT_FALSE(Send(EInput::player_swing_bad));
    EXPECT_TRUE(Send(EInput::player_swing_retries, "(3)"));
    // The empty behaviour leaves nothing to wait for, so the state change happens within the call
    // that sent the input. Although the row leads to the same state, it counts as a fresh entry
    // and sends sequence_end again.
    EXPECT_EQ(Logged(),
              (std::vector<std::string>{
                  "Input [player_swing_bad] not found on the current state [lesson1_1_exercise] "
                  "of the FSM",
                  "3", "Input return was boolean: True",
                  "Input condition player_swing_retries passed", "Executing behaviourString: ",
                  "State before: lesson1_1_exercise", "State after: lesson1_1_exercise",
                  "Input [sequence_end] not found on the current state [lesson1_1_exercise] of "
                  "the FSM"}));
    EXPECT_TRUE(Send(EInput::player_swing_ok));
    Step(2);
    EXPECT_EQ(fsm->CurrentState(), ESMState::lesson1_end);
    // No row starts from lesson1_end, so the lesson is over and any further input finds nothing to
    // fire.
    EXPECT_TRUE(fsm->CurrentRows().empty());
    EXPECT_FALSE(Send(EInput::player_any_swing));
}

TEST_F(LessonMachine, ConditionsPassOnlyOnATrueBoolean) {
    Build("lesson1_1_exercise#player_swing_retries#(1)##lesson1_1_exercise");
    struct Case {
        const char* condition;
        bool fires;
        const char* logged;
    };
    // The text sent is what gets evaluated, not the row's own (1), which is why (3) can fire. It
    // yields True rather than the number 3, so it acts as the argument list of a call, and the
    // rest is ordinary Lua: true and 7 gives 7, a number. Being truthy is not enough. Text that
    // fails to compile or run is refused in the same way.
    for (const Case& c : {Case{"(3)", true, "Input return was boolean: True"},
                          Case{"(3) and false", false, "Input return was boolean: False"},
                          Case{"(3) and 7", false, "Input was not boolean: number"},
                          Case{"(3) and 'x'", false, "Input was not boolean: string"},
                          Case{"(", false, "Incorrect LUA input string"},
                          Case{"(3); os.exit(1)", false, "Incorrect LUA input string"},
                          Case{"(nosuch.x)", false, "Incorrect LUA input string"}}) {
        log().Clear();
        EXPECT_EQ(Send(EInput::player_swing_retries, c.condition), c.fires) << c.condition;
        EXPECT_TRUE(log().ContainsExactly(c.logged)) << c.condition;
        // Refusals of either kind, a wrong value or broken Lua, add this line as well, and a
        // passing condition must not.
        EXPECT_EQ(log().ContainsExactly("Input condition player_swing_retries not passed"),
                  !c.fires)
            << c.condition;
    }
}

TEST_F(LessonMachine, OnlyTheFirstRowOfAnInputEverFires) {
    Build(
        "lesson1_1_exercise#player_swing_ok#(1)#delay_seconds(1)#lesson1_2_description#\n"
        "lesson1_1_exercise#player_swing_ok#(2)##lesson1_end");
    // Neither row's condition matches the "()" sent, yet the first one fires: rows are chosen by
    // input alone. Its one-second delay holds back the state change, so the chosen row can still
    // be read.
    EXPECT_TRUE(Send(EInput::player_swing_ok));
    EXPECT_EQ(fsm->CurrentAction().m_nextState, ESMState::lesson1_2_description);
    EXPECT_EQ(fsm->CurrentAction().GetInputAndConditionString(), "player_swing_ok(1)");
}

TEST_F(LessonMachine, ABehaviourErrorIsLoggedWithItsLineAndTheLessonGoesOn) {
    struct Case {
        const char* behaviour;
        const char* error;
        bool delayed;
    };
    // The flag marks texts that queue a delay before they fail. Steps queued before the error
    // still run, while the text after it is never reached. Endless loops and floods of steps are
    // cut off by an instruction budget and a cap of 10000 waiting steps. The names os, io and
    // require do not exist for lesson text.
    for (const Case& c :
         {Case{"delay_seconds(1)\nnosuch()\nenable_interaction()", "lesson behaviour:2:", true},
          Case{"delay_seconds(1) delay_seconds('x')",
               "bad argument #1 to 'delay_seconds' (number expected, got string)", true},
          Case{"camera_set_zoom_impl(FrontCamera, 0.5, 1, 1)", "(boolean expected, got number)",
               false},
          Case{"camera_follow_path_impl(FrontCamera, Teacher, 1, true)",
               "(CameraPath expected, got Animator)", false},
          Case{"while true do end", "instruction budget exceeded", false},
          Case{"os.exit(1)", "global 'os'", false},
          Case{"io.open('/etc/passwd')", "global 'io'", false},
          Case{"require('os')", "global 'require'", false},
          Case{"for i = 1, 20000 do anim_play_imp(nil, 'x') end",
               "too many lesson steps waiting (10000)", false}}) {
        // Destroys the old machine before the new one is built; assigning alone would have both
        // alive during construction.
        fsm.reset();
        Build(std::string("welcome1#scene_start##") + c.behaviour + "#lesson1_1_exercise");
        // The row has fired even though its behaviour fails, so the input counts as accepted.
        EXPECT_TRUE(Send(EInput::scene_start)) << c.behaviour;
        const auto errors = log().errors();
        ASSERT_FALSE(errors.empty()) << c.behaviour;
        EXPECT_NE(errors.front().find(c.error), std::string::npos) << errors.front();
        EXPECT_NE(
            errors.front().find(std::string("\nIncorrect LUA behaviour string: ") + c.behaviour),
            std::string::npos)
            << errors.front();
        if (c.delayed) {
            EXPECT_EQ(fsm->CurrentState(), ESMState::welcome1);
            // Fifty steps for the delay and one more for the state change. The other cases have
            // already moved on within the call above.
            Step(51);
        }
        EXPECT_EQ(fsm->CurrentState(), ESMState::lesson1_1_exercise) << c.behaviour;
        EXPECT_FALSE(log().ContainsExactly("Interaction enabled")) << c.behaviour;
    }
}

// Downloaded lessons may chain states in a circle with nothing to wait for; the chain is cut
// after a bounded number of state changes per call and goes on next frame, in the same order.
TEST_F(LessonMachine, ACycleOfImmediateStateChangesGoesOnNextFrame) {
    // After the first input, two states lead to each other on sequence_end. Since entering a state
    // sends that input, the chain would never end by itself.
    Build(
        "welcome1#scene_start###lesson1_1_description#\n"
        "lesson1_1_description#sequence_end###lesson1_1_exercise#\n"
        "lesson1_1_exercise#sequence_end###lesson1_1_description");
    ASSERT_TRUE(Send(EInput::scene_start));
    const auto afters = [&] {
        std::vector<std::string> states;
        for (const std::string& m : log().messages()) {
            if (m.rfind("State after: ", 0) == 0) {
                // 13 is the length of "State after: ", which leaves just the state's name.
                states.push_back(m.substr(13));
            }
        }
        return states;
    };
    // The single call that sent the input makes exactly as many changes as the limit allows, then
    // returns.
    EXPECT_EQ(afters().size(),
              static_cast<std::size_t>(Tarsel::BehaviourQueue::kMaxImmediateTransitions));
    EXPECT_EQ(log().Count("Lesson changed state 64 times without waiting for a frame; it goes on "
                          "next frame"),
              1);
    // A cut chain still counts as work in progress, so inputs from outside are refused until it
    // ends.
    EXPECT_FALSE(Send(EInput::player_swing_ok));
    Step(1);
    Step(1);
    const std::vector<std::string> states = afters();
    // The first call and the two steps each make one full batch, which gives 3 * 64 = 192 changes.
    ASSERT_EQ(states.size(), 3u * Tarsel::BehaviourQueue::kMaxImmediateTransitions);
    for (std::size_t i = 0; i < states.size(); ++i) {
        // Even positions are the description, odd ones the exercise. The pattern runs across the
        // cuts, so a change lost or repeated at a resume would shift it and fail.
        EXPECT_EQ(states[i], i % 2 == 0 ? "lesson1_1_description" : "lesson1_1_exercise") << i;
    }
    // Each resumed part runs as the uncut chain would: input, behaviour, state change.
    const std::vector<std::string> all = log().messages();
    // Comparing i + 1 with the size keeps the look at the next message in range, and also holds
    // for an empty list.
    for (std::size_t i = 0; i + 1 < all.size(); ++i) {
        if (all[i].rfind("State before: ", 0) == 0) {
            EXPECT_EQ(all[i + 1].rfind("State after: ", 0), 0u) << i;
        }
    }
}

// Setting a timer is a queued step, while cancelling and asking for the time act as soon as the
// Lua text reaches them. That is why timer 7 outlives a cancel written after its set.
TEST_F(LessonMachine, TimersActAtOnceAndRunTheirCallbackOnce) {
    Build(
        "welcome1#scene_start##timer_set(7, 1, function() fired = (fired or 0) + 1 end);"
        " timer_cancel(7); t = timer_get_time(8)#lesson1_1_exercise#\n"
        "lesson1_1_exercise#player_swing_ok##timer_set(2, 0.5, function() error('boom') end)#"
        "lesson1_1_exercise");
    auto& timers = *fsm->BehaviourFunctionsDebug()->Timers();
    ASSERT_TRUE(Send(EInput::scene_start));
    // The cancel acted while the text ran, before the timer's own step.
    EXPECT_TRUE(log().ContainsExactly("Trying to cancel timer [7] that is not initiated"));
    EXPECT_TRUE(log().ContainsExactly("Trying to get time for timer [8] that is not initiated"));
    // A timer that does not exist reports -1 as its time.
    EXPECT_EQ(fsm->BehaviourScript().Evaluate("return t", "t").number, -1);
    ASSERT_EQ(timers.Timers().count(7), 1u);
    // One second is 50 steps, so after 49 the callback has not run and its global is still nil.
    // Two more steps carry the timer past its end.
    Step(49);
    EXPECT_EQ(fsm->BehaviourScript().GlobalType("fired"), "nil");
    Step(2);
    EXPECT_EQ(fsm->BehaviourScript().Evaluate("return fired", "t").number, 1);
    // The finished timer stays in the map until a later step removes it, so its absence is checked
    // only after one more step.
    Step(1);
    EXPECT_EQ(timers.Timers().count(7), 0u);
    // More than another full second, enough to show that the timer does not start over.
    Step(60);
    EXPECT_EQ(fsm->BehaviourScript().Evaluate("return fired", "t").number, 1);

    // A failing callback is logged, counts as run and goes.
    ASSERT_TRUE(Send(EInput::player_swing_ok));
    // Half a second is 25 steps; the remaining five leave room for the callback to fail and the
    // timer to be removed.
    Step(30);
    EXPECT_TRUE(log().Contains("Timer [2] callback failed:"));
    EXPECT_TRUE(log().Contains("boom"));
    EXPECT_EQ(timers.Timers().count(2), 0u);
    // Callbacks are held on the Lua side while their timer exists. Zero means that both the
    // finished one and the failed one were released.
    EXPECT_EQ(fsm->BehaviourScript().HeldFunctions(), 0);
}

TEST_F(LessonMachine, CamerasZoomMoveAndTurnAsTheirStepsSay) {
    Build(
        "lesson1_1_exercise#player_swing_ok##camera_set_zoom_impl(FrontCamera, 0.5, 1, true)#"
        "lesson1_1_exercise#\n"
        "lesson1_1_exercise#player_swing_bad##camera_set_zoom_impl(SideCamera, 1.2, 0, false)#"
        "lesson1_1_exercise#\n"
        "lesson1_1_exercise#player_any_swing##camera_set_from_to_impl(FrontCamera, Teacher,"
        " SideCamera, 0, true); camera_set_from_to_impl(SideCamera, nil, Teacher, 0, true)#"
        "lesson1_1_exercise");
    ASSERT_TRUE(Send(EInput::player_swing_ok));
    // This zoom takes a second, so it has to finish before its result is read. The cases below use
    // a duration of 0 and act within the call that sends the input.
    EXPECT_TRUE(RunUntil([&] { return !fsm->Queue().BehaviourInProgress(); }));
    EXPECT_FLOAT_EQ(Camera("FrontCamera").transform().localPosition().z, 0.5f);
    // With the last argument true only the camera's local z moves. With false, as for the side
    // camera below, the field of view changes too.
    EXPECT_FLOAT_EQ(Camera("FrontCamera").fieldOfView, 60.0f);

    ASSERT_TRUE(Send(EInput::player_swing_bad));
    // The warning does not stop the zoom: 1.2 is applied unclamped.
    EXPECT_TRUE(log().ContainsExactly(
        "Zoom should be between 0 and 1, numbers outside this range won't behave as expected"));
    EXPECT_FLOAT_EQ(Camera("SideCamera").transform().localPosition().z, 1.2f);
    EXPECT_FLOAT_EQ(Camera("SideCamera").fieldOfView, 32.0f);

    // Both positions are taken before the input is sent, because the move overwrites the front
    // camera's.
    const engine::Vector3 side = Camera("SideCamera").transform().position();
    const engine::Vector3 start = Camera("FrontCamera").transform().position();
    ASSERT_TRUE(Send(EInput::player_any_swing));
    const engine::Vector3 teacher = engine::SceneObject::Find("Teacher")->transform().position();
    EXPECT_LT(engine::Vector3::Distance(Camera("FrontCamera").transform().position(), teacher),
              1e-5f);
    const engine::Vector3 forward = Camera("FrontCamera").transform().forward();
    // The camera ends up at Teacher, but its direction runs from where it stood before the move to
    // the side camera. Measuring from the new position would give a different vector.
    const engine::Vector3 expected = (side - start).normalized();
    EXPECT_NEAR(forward.x, expected.x, 1e-4f);
    EXPECT_NEAR(forward.y, expected.y, 1e-4f);
    EXPECT_NEAR(forward.z, expected.z, 1e-4f);
    // A missing object queues nothing: the side camera stays.
    EXPECT_EQ(Camera("SideCamera").transform().position(), side);
}

}  // namespace
