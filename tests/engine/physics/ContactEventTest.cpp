/*
 * Checks which contact and trigger callbacks are heard, and in what order, when colliders are
 * switched off, destroyed, replaced or brought back between or during steps. Listeners on the
 * ground, the balls and a trigger zone write into one list held by the fixture, as text naming
 * listener, phase and other object. A test usually sets up a change, clears the list and steps, so
 * that the counts cover just the steps after the change.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CollisionListener.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TriggerListener.h"
#include "tests/support/WorldTest.h"

namespace engine::test {
namespace {

using testing_support::WorldTest;

// Every callback as "<listener>:<phase>:<other>", in the order heard, into one shared list.
class Heard : public Component, public ICollisionListener, public ITriggerListener {
public:
    void OnCollisionEnter(const Collision& c) override { Add("enter", c.gameObject()->name()); }
    void OnCollisionStay(const Collision& c) override { Add("stay", c.gameObject()->name()); }
    void OnCollisionExit(const Collision& c) override { Add("exit", c.gameObject()->name()); }
    void OnTriggerEnter(Collider& o) override { Add("trigger enter", o.gameObject().name()); }
    void OnTriggerStay(Collider& o) override { Add("trigger stay", o.gameObject().name()); }
    void OnTriggerExit(Collider& o) override { Add("trigger exit", o.gameObject().name()); }

    // Must be set before the first callback, since Add writes through it without a check. Listen
    // points it at the fixture's list.
    std::vector<std::string>* out = nullptr;
    // Runs once, on the first enter this listener hears.
    std::function<void()> onFirstEnter;

private:
    void Add(const char* phase, const std::string& other) {
        out->push_back(gameObject().name() + ":" + phase + ":" + other);
        // The test on the ending takes in "trigger enter" as well as "enter".
        if (std::string(phase).ends_with("enter") && onFirstEnter) {
            // The function is moved out and the member emptied before the call, so a callback that
            // causes another enter cannot start it a second time. The null is set by hand because
            // a moved-from std::function may still hold something.
            auto run = std::move(onFirstEnter);
            onFirstEnter = nullptr;
            run();
        }
    }
};

class ContactEvents : public WorldTest {
protected:
    SceneObject& Ground() {
        SceneObject& ground = Create("Ground");
        ground.transform().SetPosition(Vector3(0, -0.5f, 0));
        ground.AddComponent<BoxCollider>().SetSize(Vector3(20, 1, 20));
        Listen(ground);
        return ground;
    }
    SceneObject& Ball(const std::string& name, const Vector3& position) {
        SceneObject& ball = Create(name);
        ball.transform().SetPosition(position);
        ball.AddComponent<SphereCollider>().SetRadius(0.1f);
        ball.AddComponent<Rigidbody>();
        Listen(ball);
        return ball;
    }
    // Each listener shares the fixture's one list, which is what makes the order between different
    // objects comparable.
    Heard& Listen(SceneObject& object) {
        auto& heard = object.AddComponent<Heard>();
        heard.out = &events;
        return heard;
    }
    int Count(const std::string& entry) const {
        int n = 0;
        for (const std::string& e : events) {
            n += e == entry ? 1 : 0;
        }
        return n;
    }

    std::vector<std::string> events;
};

TEST_F(ContactEvents, ColliderDisabledInACallbackHearsNothingMoreOfThatStep) {
    Ground();
    SceneObject& first = Ball("First", Vector3(-1, 0.1f, 0));
    SceneObject& second = Ball("Second", Vector3(1, 0.1f, 0));
    // Both land in the first step; whoever hears first turns the second ball's collider off.
    first.GetComponent<Heard>()->onFirstEnter = [&] {
        second.GetComponent<SphereCollider>()->SetEnabled(false);
    };
    // Both balls start with their centres at 0.1, just touching the ground. First is created and
    // told first, so Second's collider is already off when its own enter would be due, and that
    // enter must be dropped.
    Step(1);
    EXPECT_EQ(Count("First:enter:Ground"), 1);
    EXPECT_EQ(Count("Second:enter:Ground"), 0);
    events.clear();
    Step(20);
    EXPECT_EQ(Count("Second:exit:Ground"), 0);
    EXPECT_EQ(Count("Ground:exit:Second"), 0);
    // Without a collider the ball falls freely: 20 steps are 0.003924 * 210 = 0.82 m, down from
    // 0.1 to about -0.72.
    EXPECT_LT(second.transform().position().y, -0.5f);
    // Back on and above the ground: a fresh contact.
    second.GetComponent<Rigidbody>()->SetPosition(Vector3(1, 0.1f, 0));
    // Clears the speed of nearly 4 m/s gathered in the fall, so the ball meets the ground again as
    // it did at first.
    second.GetComponent<Rigidbody>()->SetVelocity(Vector3::zero());
    second.GetComponent<SphereCollider>()->SetEnabled(true);
    events.clear();
    Step(1);
    EXPECT_EQ(Count("Second:enter:Ground"), 1);
    EXPECT_EQ(Count("Ground:enter:Second"), 1);
    EXPECT_EQ(Count("Second:stay:Ground"), 0);
}

TEST_F(ContactEvents, NewColliderInADestroyedOnesPlaceStartsWithAnEnter) {
    Ground();
    SceneObject& old = Ball("Old", Vector3(0, 0.1f, 0));
    Step(5);
    ASSERT_EQ(Count("Old:enter:Ground"), 1);
    ASSERT_GT(Count("Old:stay:Ground"), 0);
    Destroy(old);
    Step(1);
    // Made after the destroy, it takes the freed place in the simulation.
    Ball("New", Vector3(0, 0.1f, 0));
    events.clear();
    Step(1);
    // The whole list is compared, so order counts and nothing else may appear: no stay carried
    // over from the old ball and no late exit for it. The ground, made first, hears first.
    EXPECT_EQ(events, (std::vector<std::string>{"Ground:enter:New", "New:enter:Ground"}));
}

TEST_F(ContactEvents, DeactivatedSleeperWakesWithAnEnterWhenBack) {
    Ground();
    SceneObject& ball = Ball("Ball", Vector3(0, 0.1f, 0));
    auto& body = *ball.GetComponent<Rigidbody>();
    body.SetSleepThreshold(0.1f);
    ASSERT_TRUE(RunUntil([&] { return body.IsSleeping(); }));
    ball.SetActive(false);
    Step(2);
    ball.SetActive(true);
    // Cleared after the ball is back, so the counts below tell of the one step that follows. The
    // contact held before the ball was switched off must not go on as a stay.
    events.clear();
    Step(1);
    EXPECT_FALSE(body.IsSleeping());
    EXPECT_EQ(Count("Ball:enter:Ground"), 1);
    EXPECT_EQ(Count("Ball:exit:Ground"), 0);
}

TEST_F(ContactEvents, TriggerLeftAndSolidHitInOneStepAreBothHeard) {
    Ground();
    SceneObject& zone = Create("Zone");
    zone.transform().SetPosition(Vector3(0, 0.6f, 0));
    zone.AddComponent<BoxCollider>().SetSize(Vector3(1, 0.6f, 1));
    zone.GetComponent<BoxCollider>()->SetIsTrigger(true);
    Listen(zone);
    SceneObject& ball = Ball("Ball", Vector3(0, 0.5f, 0));
    // The zone reaches from y 0.3 to 0.9, so the ball at 0.5 is inside it from the first step.
    Step(1);
    ASSERT_EQ(Count("Ball:trigger enter:Zone"), 1);
    // Straight down out of the zone and onto the ground within one step.
    ball.GetComponent<Rigidbody>()->SetVelocity(Vector3(0, -25, 0));
    events.clear();
    // The speed would carry the ball (25 + 0.196) * 0.02 = 0.504 m, more than the 0.396 m left to
    // the ground. It stops with its centre at 0.1 and its top at 0.2, below the zone's floor at
    // 0.3, so both events belong to this step.
    Step(1);
    EXPECT_EQ(Count("Ball:trigger exit:Zone"), 1);
    EXPECT_EQ(Count("Zone:trigger exit:Ball"), 1);
    EXPECT_EQ(Count("Ball:enter:Ground"), 1);
    EXPECT_NEAR(ball.transform().position().y, 0.1f, 1e-3);
}

}  // namespace
}  // namespace engine::test
