#include <gtest/gtest.h>

#include "core/Singleton.h"
#include "core/SingletonComponent.h"
#include "engine/core/Ref.h"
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

class Singletons : public testing_support::WorldTest {};

TEST_F(Singletons, FirstInstanceWinsAndADuplicateRemovesItsObject) {
    Manager& first = Create("first").AddComponent<Manager>();
    engine::SceneObject& second = Create("second");
    engine::SceneObject& child = engine::SceneObject::Create("child", second.transform());
    engine::Ref<engine::SceneObject> secondRef = second;
    engine::Ref<engine::SceneObject> childRef = child;
    second.AddComponent<Manager>();
    Step();
    EXPECT_EQ(Manager::instance(), &first);
    EXPECT_FALSE(secondRef);
    EXPECT_FALSE(childRef);
    EXPECT_TRUE(log().entries().empty());  // silently
}

TEST_F(Singletons, DestroyedInstanceReadsEmptyAndTheNextOneTakesItsPlace) {
    Manager& first = Create("first").AddComponent<Manager>();
    EXPECT_EQ(Manager::instance(), &first);
    engine::Destroy(first.gameObject());
    Step();
    EXPECT_EQ(Manager::instance(), nullptr);
    Manager& next = Create("next").AddComponent<Manager>();
    EXPECT_EQ(Manager::instance(), &next);
}

TEST_F(Singletons, AnInactiveObjectRegistersWhenFirstActivated) {
    engine::SceneObject& hidden = Create("hidden");
    hidden.SetActive(false);
    Manager& m = hidden.AddComponent<Manager>();
    EXPECT_EQ(Manager::instance(), nullptr);
    hidden.SetActive(true);
    EXPECT_EQ(Manager::instance(), &m);
}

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
    struct Counter {
        int value = 41;
    };
    Tarsel::Singleton<Counter>::Instance().value++;
    EXPECT_EQ(Tarsel::Singleton<Counter>::Instance().value, 42);
    EXPECT_EQ(&Tarsel::Singleton<Counter>::Instance(), &Tarsel::Singleton<Counter>::Instance());
}

}  // namespace
