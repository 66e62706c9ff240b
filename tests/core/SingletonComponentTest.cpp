/*
 * Tests that SingletonComponent keeps one instance per world: the first component to be created
 * registers itself, and a later one removes its whole object. The helper classes count starts,
 * updates and routine steps, to show that a duplicate never gets to run. Objects are often built
 * inactive, because registration happens on activation and the counters must be attached before
 * that. PlainSingleton covers the separate Singleton template, which creates its object on first
 * use.
 */
#include <gtest/gtest.h>

#include "core/Singleton.h"
#include "core/SingletonComponent.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "tests/support/WorldTest.h"

namespace {

class Manager : public Tarsel::SingletonComponent<Manager> {};

// Overrides the creation step and calls the base first, as the player manager does.
class ManagerWithOwnStep : public Tarsel::SingletonComponent<ManagerWithOwnStep> {
public:
    int ownSteps = 0;
    void OnCreate() override {
        SingletonComponent::OnCreate();
        ++ownSteps;
    }
};

// Counts what a manager's object lives through.
struct Lifetime {
    // Several components may share one Lifetime, so a zero proves that none of them ran.
    int starts = 0;
    int updates = 0;
    int routineSteps = 0;
};

class CountingManager : public Tarsel::SingletonComponent<CountingManager> {
public:
    // Must be set before the object becomes active, since Start and Update use it without a check.
    Lifetime* lifetime = nullptr;
    void Start() override {
        ++lifetime->starts;
        StartRoutine(Steps());
    }
    void Update() override { ++lifetime->updates; }

private:
    // Counts one step per frame and has no end of its own; it runs on until something stops it.
    engine::Routine Steps() {
        for (;;) {
            ++lifetime->routineSteps;
            co_await engine::NextFrame{};
        }
    }
};

// Another component on the manager's object.
class Helper : public engine::Component {
public:
    Lifetime* lifetime = nullptr;
    void Start() override { ++lifetime->starts; }
    void Update() override { ++lifetime->updates; }
};

class Singletons : public testing_support::WorldTest {};

// The duplicate takes its object and the children with it, and the log stays empty.
TEST_F(Singletons, FirstInstanceWinsAndADuplicateRemovesItsObject) {
    Manager& first = Create("first").AddComponent<Manager>();
    engine::SceneObject& second = Create("second");
    engine::SceneObject& child = engine::SceneObject::Create("child", second.transform());
    engine::Ref<engine::SceneObject> secondRef = second;
    engine::Ref<engine::SceneObject> childRef = child;
    second.AddComponent<Manager>();
    // The duplicate's object is gone after a frame has been stepped, so the Refs are read only
    // then.
    Step();
    EXPECT_EQ(Manager::instance(), &first);
    EXPECT_FALSE(secondRef);
    EXPECT_FALSE(childRef);
    EXPECT_TRUE(log().entries().empty());  // silently
}

// The duplicates share their object with a Helper that counts into the same Lifetime, so other
// components on a removed object must stay idle too.
TEST_F(Singletons, ADuplicateNeverStartsNorUpdates) {
    Lifetime first;
    Lifetime duplicate;
    engine::SceneObject& firstObject = Create("first");
    firstObject.SetActive(false);
    firstObject.AddComponent<CountingManager>().lifetime = &first;
    firstObject.SetActive(true);
    Step();

    // Between frames, and inside a frame through a scene load.
    engine::SceneObject& between = Create("between");
    between.SetActive(false);
    between.AddComponent<CountingManager>().lifetime = &duplicate;
    between.AddComponent<Helper>().lifetime = &duplicate;
    between.SetActive(true);
    // The function captures the counter by reference and runs when the scene is loaded below,
    // while the counter is still alive.
    world().scenes().Register("Later", [&duplicate](engine::Scene& scene) {
        engine::SceneObject& object = scene.CreateObject("loaded");
        object.SetActive(false);
        object.AddComponent<CountingManager>().lifetime = &duplicate;
        object.AddComponent<Helper>().lifetime = &duplicate;
        object.SetActive(true);
    });
    world().scenes().LoadAsync("Later", engine::LoadSceneMode::Additive);
    Step(3);
    const engine::Scene* later = world().scenes().GetByName("Later");
    ASSERT_NE(later, nullptr);
    EXPECT_TRUE(later->isLoaded());

    EXPECT_EQ(CountingManager::instance(), firstObject.GetComponent<CountingManager>());
    EXPECT_EQ(first.starts, 1);
    // One frame before the duplicates and three after them make four updates, so the first
    // instance goes on undisturbed.
    EXPECT_EQ(first.updates, 4);
    EXPECT_EQ(duplicate.starts, 0);
    EXPECT_EQ(duplicate.updates, 0);
    EXPECT_EQ(duplicate.routineSteps, 0);
    EXPECT_EQ(engine::SceneObject::Find("between"), nullptr);
    EXPECT_EQ(engine::SceneObject::Find("loaded"), nullptr);
}

// Once the instance is destroyed, the place is free and the next component registers as if it were
// the first.
TEST_F(Singletons, DestroyedInstanceReadsEmptyAndTheNextOneTakesItsPlace) {
    Manager& first = Create("first").AddComponent<Manager>();
    EXPECT_EQ(Manager::instance(), &first);
    engine::Destroy(first.gameObject());
    Step();
    EXPECT_EQ(Manager::instance(), nullptr);
    Manager& next = Create("next").AddComponent<Manager>();
    EXPECT_EQ(Manager::instance(), &next);
}

// Adding the component to an inactive object does not register it, so instance() stays null until
// the first activation.
TEST_F(Singletons, AnInactiveObjectRegistersWhenFirstActivated) {
    engine::SceneObject& hidden = Create("hidden");
    hidden.SetActive(false);
    Manager& m = hidden.AddComponent<Manager>();
    EXPECT_EQ(Manager::instance(), nullptr);
    hidden.SetActive(true);
    EXPECT_EQ(Manager::instance(), &m);
}

// The override must call the base step, which does the registering and removes a duplicate. The
// count of 1 belongs to the first object alone, since the duplicate has its own counter.
TEST_F(Singletons, OverridingStepThatCallsTheBaseBehavesTheSame) {
    auto& first = Create("first").AddComponent<ManagerWithOwnStep>();
    engine::Ref<engine::SceneObject> second = Create("second");
    second->AddComponent<ManagerWithOwnStep>();
    Step();
    EXPECT_EQ(ManagerWithOwnStep::instance(), &first);
    EXPECT_EQ(first.ownSteps, 1);
    EXPECT_FALSE(second);
}

TEST(SingletonsPerWorld, EachWorldHasItsOwnInstance) {
    engine::World a;
    engine::World b;
    Manager* inA = nullptr;
    {
        // The Scope makes this world the current one until the block ends. instance() looks in the
        // current world, so the manager made here cannot be seen from the other.
        engine::World::Scope scope(a);
        inA = &a.scenes().Create("A").CreateObject("m").AddComponent<Manager>();
    }
    engine::World::Scope scope(b);
    EXPECT_EQ(Manager::instance(), nullptr);
    Manager& inB = b.scenes().Create("B").CreateObject("m").AddComponent<Manager>();
    EXPECT_EQ(Manager::instance(), &inB);
    EXPECT_NE(inA, &inB);
}

TEST(PlainSingleton, CreatesOneObjectOnFirstRead) {
    // The type is local to this test, so no other code can have changed the count. Going from 41
    // to 42 over two reads shows that both reached the same object.
    struct Counter {
        int value = 41;
    };
    Tarsel::Singleton<Counter>::Instance().value++;
    EXPECT_EQ(Tarsel::Singleton<Counter>::Instance().value, 42);
    EXPECT_EQ(&Tarsel::Singleton<Counter>::Instance(), &Tarsel::Singleton<Counter>::Instance());
}

}  // namespace
