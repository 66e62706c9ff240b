/*
 * Destroys objects and components in a stepped world and checks the resulting callbacks and the
 * state of Ref handles. Probes write their callback names into one shared journal, so a test can
 * step once to get creation over with, clear the journal, destroy something and step again; what
 * remains is the exact callback order of that frame. Handles are taken before the destruction and
 * must read empty once it has been carried out, whether they point at an object, a component, a
 * transform, an interface or a scene.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "tests/engine/core/Probe.h"
#include "tests/support/WorldTest.h"

using engine::Ref;
using engine::SceneObject;
using testing::ElementsAre;

namespace {

class Destroying : public testing_support::WorldTest {
protected:
    Probe::Journal journal = NewJournal();
};

TEST_F(Destroying, IsDeferredToTheEndOfTheFrameThenRefsReadEmpty) {
    SceneObject& a = Create("a");
    Ref<Probe> probe = a.AddComponent<Probe>(journal, "a");
    Ref<SceneObject> object = a;
    Ref<engine::Transform> transform = a.transform();
    Step();
    // Drops the callbacks of the first step, so the match below covers only the frame of the
    // destruction.
    journal->clear();

    engine::Destroy(a);
    EXPECT_TRUE(probe);  // still there until the frame ends
    Step();
    EXPECT_THAT(*journal, ElementsAre("a.fixed", "a.update", "a.late", "a.disable", "a.destroy"));
    EXPECT_FALSE(probe);
    EXPECT_FALSE(object);
    EXPECT_FALSE(transform);
    EXPECT_TRUE(probe == nullptr);
    // Only access through the empty handle throws; the bool test and the nullptr comparison above
    // are harmless.
    EXPECT_THROW(probe->enabled(), engine::EmptyRefError);
    EXPECT_EQ(scene().rootCount(), 0);
}

TEST_F(Destroying, ParentDestroyedInsideAnotherObjectsUpdateTakesItsChildrenAtFrameEnd) {
    SceneObject& parent = Create("parent");
    SceneObject& child = SceneObject::Create("child", parent.transform());
    Ref<Probe> childProbe = child.AddComponent<Probe>(journal, "child");
    auto& killer = Create("killer").AddComponent<Probe>(journal, "killer");
    // Order -1 puts the killer's update ahead of the child's, so Destroy has already been called
    // when the child's turn comes.
    killer.SetExecutionOrder(-1);
    Step();
    killer.onUpdate = [&] { engine::Destroy(parent); };
    journal->clear();

    Step();
    // The child still updates in the frame its parent was destroyed in.
    EXPECT_THAT(*journal,
                ElementsAre("killer.fixed", "child.fixed", "killer.update", "child.update",
                            "killer.late", "child.late", "child.disable", "child.destroy"));
    EXPECT_FALSE(childProbe);
    journal->clear();
    // The lambda holds a reference to parent, which is gone by now, so it must not run again.
    killer.onUpdate = nullptr;
    Step();
    EXPECT_THAT(*journal, ElementsAre("killer.fixed", "killer.update", "killer.late"));
}

struct Hittable {
    virtual ~Hittable() = default;
};
struct Target : engine::Component, Hittable {};

TEST_F(Destroying, RefsThroughInterfacesAndIntoAnUnloadedSceneReadEmpty) {
    engine::Scene& other = world().scenes().Create("Other");
    SceneObject& held = other.CreateObject("held");
    Ref<Hittable> byInterface = &held.AddComponent<Target>();
    // Hittable is unrelated to engine::Component, so As has to get from one base of Target back to
    // the whole component.
    Ref<Target> byType = byInterface.As<Target>();
    Ref<engine::Transform> transform = held.transform();
    Ref<engine::Scene> scene = other;
    ASSERT_TRUE(byType);
    EXPECT_TRUE(byType == byInterface.As<Target>());

    world().scenes().UnloadAsync(other);
    Step();
    EXPECT_FALSE(byInterface);
    EXPECT_FALSE(byType);
    EXPECT_FALSE(transform);
    EXPECT_FALSE(scene);
    EXPECT_FALSE(byInterface.As<Target>());
    EXPECT_TRUE(byType == Ref<Target>());  // two empty handles are equal
    EXPECT_THROW(*byInterface, engine::EmptyRefError);
}

TEST_F(Destroying, ComponentAloneLeavesItsObject) {
    SceneObject& a = Create("a");
    Ref<Probe> probe = a.AddComponent<Probe>(journal, "a");
    engine::Destroy(*probe);
    // Carries out the pending destruction without running a frame.
    world().FlushDestroyed();
    EXPECT_FALSE(probe);
    EXPECT_EQ(a.GetComponent<Probe>(), nullptr);
    EXPECT_TRUE(a.IsAlive());
}

TEST_F(Destroying, NeverCreatedComponentGetsNoDestroyCallback) {
    SceneObject& a = Create("a");
    // Deactivated before the probe is added, so the probe gets no callback at all, and no destroy
    // callback may follow either.
    a.SetActive(false);
    a.AddComponent<Probe>(journal, "a");
    engine::Destroy(a);
    Step();
    EXPECT_TRUE(journal->empty());
}

TEST_F(Destroying, DelayedDestroyWaitsOnTheScaledClock) {
    SceneObject& a = Create("a");
    Ref<SceneObject> handle = a;
    engine::Destroy(a, 0.1f);
    // Four steps must fall short of the 0.1 delay and the fifth must reach it, as with a step of
    // 0.02: 0.08, then 0.10.
    Step(4);
    EXPECT_TRUE(handle);
    Step(1);
    EXPECT_FALSE(handle);
}

TEST_F(Destroying, DestroyInOnDestroyIsProcessedInTheSameFrameEnd) {
    struct Chain : engine::Component {
        Ref<SceneObject> next;
        void OnDestroy() override {
            if (next) {
                engine::Destroy(*next);
            }
        }
    };
    SceneObject& a = Create("a");
    SceneObject& b = Create("b");
    a.AddComponent<Chain>().next = b;
    Ref<SceneObject> bRef = b;
    // Destroying a calls Destroy on b while destructions are already being processed; the single
    // Step below must finish both.
    engine::Destroy(a);
    Step();
    EXPECT_FALSE(bRef);
}

}  // namespace
