/*
 * Fixes the order in which components receive their callbacks and the rules for finding objects.
 * Probes write each callback into a shared journal, which the tests clear after setup so that the
 * next comparison shows just the frame or change under test. Creation and enabling happen at once
 * on an active object, while start waits for the next frame and comes before that frame's fixed,
 * update and late passes. The remaining tests cover lookups, exceptions in callbacks and the layer
 * range.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Find.h"
#include "engine/core/SceneObject.h"
#include "tests/engine/core/Probe.h"
#include "tests/support/WorldTest.h"

using engine::SceneObject;
using testing::ElementsAre;

namespace {

class Lifecycle : public testing_support::WorldTest {
protected:
    Probe::Journal journal = NewJournal();
};

TEST_F(Lifecycle, CreationEnableAtOnceThenStartBeforeFirstUpdate) {
    SceneObject& a = Create("a");
    a.AddComponent<Probe>(journal, "a");
    EXPECT_THAT(*journal, ElementsAre("a.create", "a.enable"));
    journal->clear();

    Step();  // 0.02 s: one fixed step
    EXPECT_THAT(*journal, ElementsAre("a.start", "a.fixed", "a.update", "a.late"));
}

TEST_F(Lifecycle, FrameOrderAcrossObjectsFollowsCreationAndExecutionOrder) {
    Create("first").AddComponent<Probe>(journal, "first");
    Create("second").AddComponent<Probe>(journal, "second");
    auto& early = Create("early").AddComponent<Probe>(journal, "early");
    // Set after creation, so it affects the start and the later passes. The lower number goes
    // first, and the two probes left at the default keep creation order.
    early.SetExecutionOrder(-100);
    journal->clear();

    Step();
    // Each pass finishes for all three objects before the next one begins, so no component updates
    // before the others have started.
    EXPECT_THAT(*journal, ElementsAre("early.start", "first.start", "second.start", "early.fixed",
                                      "first.fixed", "second.fixed", "early.update", "first.update",
                                      "second.update", "early.late", "first.late", "second.late"));
}

TEST_F(Lifecycle, StartOrderHoldsWhenAQueuedComponentIsDestroyedFirst) {
    Create("late").AddComponent<Probe>(journal, "late").SetExecutionOrder(10);
    SceneObject& gone = Create("gone");
    gone.AddComponent<Probe>(journal, "gone");
    Destroy(gone);
    // Completes the destruction while the start of "gone" is still pending. The probe added next
    // must still be sorted ahead of "late", because -10 is below 10, although an entry has dropped
    // out in between.
    world().FlushDestroyed();
    Create("early").AddComponent<Probe>(journal, "early").SetExecutionOrder(-10);
    journal->clear();

    Step();
    EXPECT_THAT(*journal, ElementsAre("early.start", "late.start", "early.fixed", "late.fixed",
                                      "early.update", "late.update", "early.late", "late.late"));
}

TEST_F(Lifecycle, InactiveObjectGetsCreationOnlyWhenFirstActivated) {
    SceneObject& parent = Create("parent");
    parent.SetActive(false);
    SceneObject& child = SceneObject::Create("child", parent.transform());
    // The child itself is not switched off; its inactive parent is enough to hold back even the
    // creation callback.
    child.AddComponent<Probe>(journal, "child");
    Step();
    EXPECT_TRUE(journal->empty());

    parent.SetActive(true);
    EXPECT_THAT(*journal, ElementsAre("child.create", "child.enable"));
    journal->clear();
    parent.SetActive(false);
    parent.SetActive(true);
    // Creation happens once per component. Later activations bring just the disable and enable
    // pair.
    EXPECT_THAT(*journal, ElementsAre("child.disable", "child.enable"));
}

TEST_F(Lifecycle, DisabledComponentIsCreatedButNotStartedOrUpdated) {
    SceneObject& a = Create("a");
    auto& probe = a.AddComponent<Probe>(journal, "a");
    probe.SetEnabled(false);
    Step();
    // The first two entries date from AddComponent, before the switch-off. The frame itself adds
    // nothing, and the start stays due until the component is enabled again.
    EXPECT_THAT(*journal, ElementsAre("a.create", "a.enable", "a.disable"));
    journal->clear();

    probe.SetEnabled(true);
    Step();
    EXPECT_THAT(*journal, ElementsAre("a.enable", "a.start", "a.fixed", "a.update", "a.late"));
}

TEST_F(Lifecycle, ComponentAddedDuringUpdateStartsNextFrame) {
    SceneObject& a = Create("a");
    auto& probe = a.AddComponent<Probe>(journal, "a");
    Step();
    probe.onUpdate = [&] {
        // Adds a component in the middle of the update pass. It is created and enabled on the
        // spot, between a.update and a.late, but joins the passes in the next frame, after its
        // start.
        Create("late").AddComponent<Probe>(journal, "b");
        probe.onUpdate = nullptr;
    };
    journal->clear();
    Step();
    EXPECT_THAT(*journal, ElementsAre("a.fixed", "a.update", "b.create", "b.enable", "a.late"));
    journal->clear();
    Step();
    EXPECT_THAT(*journal, ElementsAre("b.start", "a.fixed", "b.fixed", "a.update", "b.update",
                                      "a.late", "b.late"));
}

// Unrelated to Component, so a search for this type can succeed just through a class such as
// Tagged that inherits from both.
struct Marker {
    virtual ~Marker() = default;
};
class Tagged : public engine::Component, public Marker {};

TEST_F(Lifecycle, FindsByTypeInterfaceAndTagWithInactiveOnlyWhenAsked) {
    SceneObject& shown = Create("shown");
    shown.AddComponent<Tagged>();
    shown.SetTag("hole");
    SceneObject& hidden = Create("hidden");
    hidden.AddComponent<Tagged>();
    hidden.SetTag("hole");
    hidden.SetActive(false);

    EXPECT_EQ(engine::FindObjectsOfType<Tagged>().size(), 1u);
    EXPECT_EQ(engine::FindObjectsOfType<Tagged>(true).size(), 2u);
    EXPECT_EQ(engine::FindObjectsOfType<Marker>(true).size(), 2u);
    EXPECT_EQ(SceneObject::FindWithTag("hole"), &shown);
    // Both objects carry the tag, but the tag search leaves out the inactive one.
    EXPECT_EQ(SceneObject::FindGameObjectsWithTag("hole").size(), 1u);
    EXPECT_EQ(SceneObject::Find("hidden"), nullptr);
    EXPECT_EQ(SceneObject::Find("shown"), &shown);
}

TEST_F(Lifecycle, FindsByPathFromARoot) {
    SceneObject& canvas = Create("Canvas");
    SceneObject& panel = SceneObject::Create("Panel", canvas.transform());
    SceneObject& label = SceneObject::Create("Label", panel.transform());
    EXPECT_EQ(SceneObject::Find("Canvas/Panel/Label"), &label);
    EXPECT_EQ(SceneObject::Find("Label"), &label);
    EXPECT_EQ(SceneObject::Find("Panel/Label"), nullptr);  // a path starts at a root
    // The same path that failed from the scene works here, because Transform::Find starts below
    // the transform it is called on.
    EXPECT_EQ(canvas.transform().Find("Panel/Label"), &label.transform());
}

TEST_F(Lifecycle, ThrowingCallbackIsLoggedAndOthersStillRun) {
    struct Faulty : engine::Component {
        void Update() override { throw std::runtime_error("boom"); }
    };
    Create("bad").AddComponent<Faulty>();
    Create("good").AddComponent<Probe>(journal, "good");
    Step();
    EXPECT_TRUE(log().Contains("Update of bad: boom"));
    // The faulty object was created first, so its exception comes before this update and must not
    // end the pass.
    EXPECT_NE(std::find(journal->begin(), journal->end(), "good.update"), journal->end());
}

TEST_F(Lifecycle, LayerOutsideRangeIsRefused) {
    SceneObject& a = Create("a");
    a.SetLayer(31);
    a.SetLayer(32);
    // 31 is the highest layer. The call with 32 logs an error and leaves the earlier value in
    // place.
    EXPECT_EQ(a.layer(), 31);
    EXPECT_FALSE(log().errors().empty());
}

}  // namespace
