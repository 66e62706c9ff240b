/*
 * Checks coroutines run by a component: which frame each kind of wait ends on, how a nested
 * routine hands control back, and what stops a routine and frees what it holds. Step(n) advances
 * the world n frames, and Note stamps each journal entry with the frame count, so one comparison
 * checks both order and timing. StartRoutine runs the body up to its first wait at once; later
 * parts run while the world steps. Several tests end a routine by force and then keep stepping to
 * show that nothing resumes.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "tests/support/WorldTest.h"

using engine::FixedStep;
using engine::NextFrame;
using engine::RealSeconds;
using engine::Routine;
using engine::Seconds;
using engine::Time;
using engine::Until;

namespace {

class Host : public engine::Component {};

class Routines : public testing_support::WorldTest {
protected:
    Host& host = Create("host").AddComponent<Host>();
    std::vector<std::string> journal;

    void Note(const std::string& what) {
        journal.push_back(what + "@" + std::to_string(Time::frameCount()));
    }
};

TEST_F(Routines, FirstStepRunsInsideStartThenEachWaitEndsOnItsFrame) {
    // The lambda is kept in a variable because the coroutine reads its captures through the lambda
    // object, which must outlive each resumption.
    auto routine = [this]() -> Routine {
        Note("begin");
        co_await NextFrame{};
        Note("next");
        co_await Seconds{0.1f};  // 5 frames of 0.02 s
        Note("seconds");
        co_await Until{[] { return Time::frameCount() >= 10; }};
        Note("until");
    };
    host.StartRoutine(routine());
    EXPECT_EQ(journal, std::vector<std::string>{"begin@0"});
    Step(12);
    EXPECT_EQ(journal, (std::vector<std::string>{"begin@0", "next@1", "seconds@6", "until@10"}));
}

TEST_F(Routines, SecondsFollowTheTimeScaleAndRealSecondsDoNot) {
    auto scaled = [this]() -> Routine {
        co_await Seconds{0.2f};
        Note("scaled");
    };
    auto real = [this]() -> Routine {
        co_await RealSeconds{0.2f};
        Note("real");
    };
    // At double speed a frame counts as 0.04 s, so 0.2 s are over after 5 frames; in real time
    // they take 10.
    Time::SetTimeScale(2.0f);
    host.StartRoutine(scaled());
    host.StartRoutine(real());
    Step(10);
    EXPECT_EQ(journal, (std::vector<std::string>{"scaled@5", "real@10"}));
}

TEST_F(Routines, NestedRoutineResumesItsParentWhenItEnds) {
    auto child = [this]() -> Routine {
        Note("child");
        co_await NextFrame{};
        co_await NextFrame{};
        Note("child done");
    };
    auto instant = [this]() -> Routine {
        Note("instant");
        co_return;
    };
    auto parent = [&, this]() -> Routine {
        // This one ends without waiting, so the parent moves on to child within the same frame 0.
        co_await instant();
        co_await child();
        Note("parent");
    };
    host.StartRoutine(parent());
    Step(3);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"instant@0", "child@0", "child done@2", "parent@2"}));
}

TEST_F(Routines, FixedStepWaitResumesAfterTheNextFixedStep) {
    Time::SetFixedDeltaTime(0.01f);  // two fixed steps per frame
    int steps = 0;
    auto routine = [&]() -> Routine {
        for (int i = 0; i < 3; ++i) {
            co_await FixedStep{};
            ++steps;
        }
    };
    host.StartRoutine(routine());
    Step(1);
    // The first frame has two fixed steps, so the loop advances twice; the third wait ends in the
    // next frame and finishes the routine.
    EXPECT_EQ(steps, 2);
    Step(1);
    EXPECT_EQ(steps, 3);
}

TEST_F(Routines, StopEndsOneAndStopAllEndsEvery) {
    int a = 0;
    int b = 0;
    auto counter = [](int& n) -> Routine {
        while (true) {
            ++n;
            co_await NextFrame{};
        }
    };
    auto handleA = host.StartRoutine(counter(a));
    host.StartRoutine(counter(b));
    Step(2);
    host.StopRoutine(handleA);
    EXPECT_TRUE(handleA.isDone());
    Step(2);
    // One count at the start and one per frame: a stops at 1 + 2 = 3, b goes on to 1 + 4 = 5.
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 5);
    host.StopAllRoutines();
    Step(2);
    EXPECT_EQ(b, 5);
}

TEST_F(Routines, EndOnDeactivationAndOnDestroyAndCannotStartWhenInactive) {
    int n = 0;
    auto counter = [&]() -> Routine {
        while (true) {
            ++n;
            co_await NextFrame{};
        }
    };
    host.StartRoutine(counter());
    Step(1);
    host.gameObject().SetActive(false);
    host.gameObject().SetActive(true);
    Step(3);
    // Counted at the start and in one frame; reactivating the object doesn't revive the routine.
    EXPECT_EQ(n, 2);

    host.gameObject().SetActive(false);
    EXPECT_FALSE(host.StartRoutine(counter()).valid());
    EXPECT_TRUE(log().Contains("couldn't be started"));

    host.gameObject().SetActive(true);
    host.StartRoutine(counter());
    engine::Destroy(host.gameObject());
    Step(3);
    // From 2, the new start adds one and the frame of the destruction another; the refused start
    // added none.
    EXPECT_EQ(n, 4);  // it still runs in the frame its object is destroyed in
}

// Ending a routine frees its frame and every nested routine it waits in, at once: what they hold
// (here a shared token) is released, and nothing of them runs again.
TEST_F(Routines, EndingARoutineFreesItsNestedRoutinesToo) {
    struct Case {
        const char* name;
        std::function<void(Host&, engine::RoutineHandle&)> end;
    };
    const std::vector<Case> cases = {
        {"deactivated", [](Host& h, engine::RoutineHandle&) { h.gameObject().SetActive(false); }},
        {"stopped", [](Host& h, engine::RoutineHandle& r) { h.StopRoutine(r); }},
        {"destroyed",
         [this](Host& h, engine::RoutineHandle&) {
             // Destroy alone takes effect later, so the flush carries it out now, before the
             // counts are checked.
             engine::Destroy(h.gameObject());
             world().FlushDestroyed();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Host& owner = Create(c.name).AddComponent<Host>();
        auto token = std::make_shared<int>(0);
        int resumed = 0;
        // The token comes in as a parameter, so it is copied into the coroutine's frame, and the
        // use count shows when that frame is freed.
        auto inner = [&resumed](std::shared_ptr<int> held) -> Routine {
            co_await Seconds{10.0f};
            ++resumed;
            ++*held;
        };
        auto outer = [&inner, &resumed](std::shared_ptr<int> held) -> Routine {
            co_await inner(held);
            ++resumed;
        };
        engine::RoutineHandle handle = owner.StartRoutine(outer(token));
        Step(2);
        EXPECT_EQ(token.use_count(), 3);  // the test, the outer and the inner routine
        c.end(owner, handle);
        EXPECT_EQ(token.use_count(), 1);
        EXPECT_TRUE(handle.isDone());
        // 600 frames of 0.02 s are 12 s, past the 10 s wait, so a routine left behind would have
        // resumed by now.
        Step(600);
        EXPECT_EQ(resumed, 0);
    }
}

TEST_F(Routines, RoutineStoppingItselfEndsAtItsNextWait) {
    int after = 0;
    engine::RoutineHandle self;
    auto routine = [&]() -> Routine {
        // Waiting a frame first lets StartRoutine return and fill self before it is used.
        co_await NextFrame{};
        host.StopRoutine(self);
        ++after;  // the current step finishes
        co_await NextFrame{};
        ++after;
    };
    self = host.StartRoutine(routine());
    Step(3);
    EXPECT_EQ(after, 1);
}

TEST_F(Routines, ExceptionEndsTheRoutineWithALogLine) {
    auto routine = []() -> Routine {
        co_await NextFrame{};
        throw std::runtime_error("bad step");
    };
    auto handle = host.StartRoutine(routine());
    Step(2);
    EXPECT_TRUE(handle.isDone());
    EXPECT_TRUE(log().Contains("bad step"));
}

TEST_F(Routines, AThrowingWaitConditionEndsOnlyItsRoutineWithALogLine) {
    engine::Ref<Host> gone;
    {
        auto& target = Create("target").AddComponent<Host>();
        gone = &target;
        engine::Destroy(target.gameObject());
        world().FlushDestroyed();
    }
    auto faulty = [&gone]() -> Routine {
        co_await Until{[&gone] { return gone->isActiveAndEnabled(); }};  // an empty Ref throws
    };
    auto healthy = [this]() -> Routine {
        co_await NextFrame{};
        Note("healthy");
    };
    auto handle = host.StartRoutine(faulty());
    // Started after the faulty one, so it shows that the exception doesn't keep later routines
    // from running.
    host.StartRoutine(healthy());
    EXPECT_NO_THROW(Step(2));
    EXPECT_TRUE(handle.isDone());
    EXPECT_EQ(journal, std::vector<std::string>{"healthy@1"});
    EXPECT_TRUE(log().Contains("empty or destroyed reference"));
}

}  // namespace

namespace {

// Waits built from lambdas that own heap storage (captures beyond a small buffer, or captured
// owners) must live exactly as long as the wait.
TEST_F(Routines, WaitConditionsWithLargeAndOwningCapturesLiveThroughTheWait) {
    auto owner = std::make_shared<int>(3);
    int a = 1;
    int b = 2;
    int c = 3;
    auto routine = [&](std::shared_ptr<int> held) -> Routine {
        // The sum is 3 + 1 + 2 + 3 = 9, so the wait goes on; c is captured by reference, and
        // setting it to 5 gives 11.
        co_await Until{[held, &a, &b, &c] { return *held + a + b + c > 10; }};
        Note("big capture");
        co_await Until{[held] { return *held > 2; }};
        Note("owning capture");
    };
    host.StartRoutine(routine(owner));
    Step(1);
    EXPECT_TRUE(journal.empty());
    c = 5;
    Step(3);
    // The second condition is true from the start, yet its wait ends a frame later, at 3.
    EXPECT_EQ(journal, (std::vector<std::string>{"big capture@2", "owning capture@3"}));
    // Back to one owner: the coroutine's frame and both conditions have given up their copies.
    EXPECT_EQ(owner.use_count(), 1);
}

}  // namespace
