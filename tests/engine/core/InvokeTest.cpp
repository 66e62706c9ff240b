/*
 * Pins down the frame in which delayed and repeating calls fire, and how frame length and time
 * scale turn into fixed steps. Calls are scheduled on a host component, frames are advanced with
 * Step at 0.02 s each unless a length is given, and the recorded frame numbers are compared with
 * due time divided by 0.02. Other cases cover cancelling, exceptions, ties, and disabled or
 * destroyed hosts.
 */
#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/Time.h"
#include "tests/support/WorldTest.h"

using engine::Time;

namespace {

class Host : public engine::Component {
public:
    std::function<void()> onFixed;
    void FixedUpdate() override {
        if (onFixed) {
            onFixed();
        }
    }
};

class DelayedCalls : public testing_support::WorldTest {
protected:
    Host& host = Create("host").AddComponent<Host>();
    std::vector<std::int64_t> firedAt;
    // The returned callable notes the frame it runs in, so one recorder shows both how often and
    // when calls fired.
    std::function<void()> Record() {
        return [this] { firedAt.push_back(Time::frameCount()); };
    }
};

TEST_F(DelayedCalls, FireOnTheFrameTheirTimeIsReached) {
    host.Invoke("_notifyStopCheck", 1.0f, Record());
    EXPECT_TRUE(host.IsInvoking("_notifyStopCheck"));
    // 49 frames make 0.98 s, just short of the delay; the 50th reaches 1.0 s.
    Step(49);
    EXPECT_TRUE(firedAt.empty());
    Step(1);
    EXPECT_EQ(firedAt, std::vector<std::int64_t>{50});
    EXPECT_FALSE(host.IsInvoking("_notifyStopCheck"));
}

TEST_F(DelayedCalls, AThrowingCallIsLoggedAndTheFrameGoesOn) {
    host.InvokeRepeating("faulty", 0.02f, 0.02f, [] { throw std::runtime_error("bad call"); });
    host.Invoke("after", 0.02f, Record());
    EXPECT_NO_THROW(Step(2));
    // The faulty call was scheduled first for the same frame, so the 1 shows that its exception
    // did not hold back the next call.
    EXPECT_EQ(firedAt, std::vector<std::int64_t>{1});
    EXPECT_TRUE(log().Contains("bad call"));
    EXPECT_TRUE(host.IsInvoking("faulty"));  // a repeating call keeps its rate
}

TEST_F(DelayedCalls, ScheduledInAFixedStepCountFromThatStep) {
    host.onFixed = [this] {
        host.Invoke("later", 1.0f, Record());
        host.onFixed = nullptr;
    };
    Step(60);
    // The call is scheduled during the fixed step of frame 1, and 1.0 s is 50 frames more: 1 + 50
    // = 51.
    EXPECT_EQ(firedAt, std::vector<std::int64_t>{51});
}

TEST_F(DelayedCalls, RepeatingCallsKeepTheirRateAndCancelByName) {
    host.InvokeRepeating("tick", 0.1f, 0.2f, Record());
    host.Invoke("other", 0.3f, [] {});
    Step(25);
    // The first delay of 0.1 s is frame 5, then the rate of 0.2 s adds 10 frames each time.
    EXPECT_EQ(firedAt, (std::vector<std::int64_t>{5, 15, 25}));
    host.CancelInvoke("tick");
    EXPECT_FALSE(host.IsInvoking("tick"));
    EXPECT_FALSE(host.IsInvoking("other"));  // already fired
    Step(20);
    // Without the cancel, frames 35 and 45 would have added two more entries.
    EXPECT_EQ(firedAt.size(), 3u);
}

TEST_F(DelayedCalls, CancelAllAndZeroRateIsRefused) {
    host.Invoke("a", 0.1f, Record());
    host.Invoke("b", 0.1f, Record());
    host.CancelInvoke();
    host.InvokeRepeating("c", 0.1f, 0.0f, Record());
    Step(20);
    EXPECT_TRUE(firedAt.empty());
    EXPECT_TRUE(log().Contains("repeat rate"));
}

TEST_F(DelayedCalls, SurviveDisablingAndDeactivationButEndWithTheObject) {
    host.Invoke("a", 0.1f, Record());
    host.SetEnabled(false);
    host.gameObject().SetActive(false);
    Step(5);
    EXPECT_EQ(firedAt.size(), 1u);

    host.Invoke("b", 0.1f, Record());
    engine::Destroy(host.gameObject());
    Step(10);
    // Call b was due 5 frames after frame 5, well within these 10, so destroying the object
    // dropped it.
    EXPECT_EQ(firedAt.size(), 1u);
}

TEST_F(DelayedCalls, SameDueTimeFiresInSchedulingOrder) {
    std::string order;
    host.Invoke("x", 0.1f, [&] { order += "x"; });
    host.Invoke("y", 0.1f, [&] { order += "y"; });
    // Scheduled last but due in frame 3, ahead of the other two in frame 5: due time counts first,
    // scheduling order breaks ties.
    host.Invoke("early", 0.06f, [&] { order += "e"; });
    Step(5);
    EXPECT_EQ(order, "exy");
}

TEST_F(DelayedCalls, ACallScheduledByACallWaitsForTheNextFrame) {
    host.Invoke("first", 0.0f, [this] {
        firedAt.push_back(Time::frameCount());
        host.Invoke("second", 0.0f, Record());
    });
    Step(2);
    // Running the second call in the same frame would give 1, 1; a call that reschedules itself
    // with no delay could then hold up the frame forever.
    EXPECT_EQ(firedAt, (std::vector<std::int64_t>{1, 2}));
}

class TimeScale : public testing_support::WorldTest {};

TEST_F(TimeScale, DoublesTheFixedStepsNeverTheirLength) {
    struct Counter : engine::Component {
        int steps = 0;
        float lastDelta = 0;
        void FixedUpdate() override {
            ++steps;
            lastDelta = Time::deltaTime();
        }
    };
    auto& counter = Create("c").AddComponent<Counter>();
    Step(10, 0.02f);
    EXPECT_EQ(counter.steps, 10);
    Time::SetTimeScale(2.0f);
    Step(10, 0.02f);
    // At scale 2 a 0.02 s frame holds 0.04 s of game time, so two fixed steps: 10 + 10 * 2 = 30.
    EXPECT_EQ(counter.steps, 30);
    EXPECT_FLOAT_EQ(counter.lastDelta, 0.02f);
    Time::SetTimeScale(0.0f);
    Step(10, 0.02f);
    EXPECT_EQ(counter.steps, 30);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.02f);
}

TEST_F(TimeScale, AccumulatesUnevenFramesAndCapsALongFrame) {
    struct Counter : engine::Component {
        int steps = 0;
        void FixedUpdate() override { ++steps; }
    };
    auto& counter = Create("c").AddComponent<Counter>();
    Step(3, 0.03f);  // 0.09 s: four steps, 0.01 s carried
    EXPECT_EQ(counter.steps, 4);
    Step(1, 5.0f);  // capped at the maximum frame time
    // 17 steps cover 0.34 s, where the full 5 s plus the carried 0.01 s would need 250.
    EXPECT_EQ(counter.steps, 4 + 17);
    // Real time ignores the cap: 0.09 + 5.0 = 5.09.
    EXPECT_NEAR(Time::realtimeSinceStartup(), 5.09f, 1e-4);
}

}  // namespace
