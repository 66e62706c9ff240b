/*
 * Checks how a scene object's pose combines with its parents' and how changes to it are tracked.
 * The tests build small hierarchies in the fixture's world, move, turn or re-parent an object,
 * then read the world-space result back through the transform. The later tests turn to the change
 * counters: a move raises the global epoch, the moved object takes that value as its own stamp,
 * and the hierarchy stamp reports the newest stamp from the object up through its parents.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "engine/core/SceneObject.h"
#include "engine/math/Mathf.h"
#include "tests/support/WorldTest.h"

using engine::Quaternion;
using engine::SceneObject;
using engine::Vector3;

namespace {

// Compares each component separately, so a failure shows which axis is off. The tolerance absorbs
// the rounding left by quaternion rotation.
void ExpectNear(const Vector3& a, const Vector3& b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

class Transforms : public testing_support::WorldTest {};

TEST_F(Transforms, ChildWorldPoseComposesTranslationRotationAndScale) {
    SceneObject& parent = Create("parent");
    parent.transform().SetPosition({10, 0, 0});
    parent.transform().SetRotation(Quaternion::Euler(0, 90, 0));  // forward turns to the right
    parent.transform().SetLocalScale({2, 2, 2});
    SceneObject& child = SceneObject::Create("child", parent.transform());
    child.transform().SetLocalPosition({0, 0, 1});

    // Scale applies first, then rotation, then translation: (0, 0, 1) becomes (0, 0, 2), turns to
    // (2, 0, 0) and lands on (12, 0, 0).
    ExpectNear(child.transform().position(), {12, 0, 0});
    ExpectNear(child.transform().forward(), {1, 0, 0});
    // The same order for a free point: (0, 1, 1) scales to (0, 2, 2), turns to (2, 2, 0) and
    // shifts by 10 along x. The inverse below must undo these steps in reverse.
    ExpectNear(parent.transform().TransformPoint({0, 1, 1}), {12, 2, 0});
    ExpectNear(parent.transform().InverseTransformPoint({12, 2, 0}), {0, 1, 1});
    // A direction is rotated only. With the parent's scale applied it would come out as (2, 0, 0).
    ExpectNear(parent.transform().TransformDirection({0, 0, 1}), {1, 0, 0});
    ExpectNear(child.transform().lossyScale(), {2, 2, 2});
}

TEST_F(Transforms, ChildFollowsAParentMovedLater) {
    SceneObject& parent = Create("parent");
    SceneObject& child = SceneObject::Create("child", parent.transform());
    child.transform().SetLocalPosition({1, 0, 0});
    // The parent moves after the child's local position was set, so a world position fixed at that
    // moment would still read (1, 0, 0).
    parent.transform().SetPosition({0, 5, 0});
    ExpectNear(child.transform().position(), {1, 5, 0});
}

TEST_F(Transforms, ReparentingKeepsTheWorldPoseOrTheLocalValues) {
    SceneObject& a = Create("a");
    a.transform().SetPosition({1, 2, 3});
    SceneObject& b = Create("b");
    b.transform().SetPosition({5, 0, 0});
    b.transform().SetRotation(Quaternion::Euler(0, 180, 0));

    // Keeping the world pose means new local values: the offset from b is (-4, 2, 3), which b's
    // half turn makes (4, 2, -3) locally.
    a.transform().SetParent(&b.transform(), true);
    ExpectNear(a.transform().position(), {1, 2, 3});
    EXPECT_EQ(a.transform().parent(), &b.transform());
    // Both objects began as roots; once a hangs under b, only b is left at the top of the scene.
    EXPECT_EQ(scene().rootCount(), 1);

    a.transform().SetParent(nullptr, true);
    a.transform().SetLocalPosition({1, 0, 0});
    // With false the local (1, 0, 0) is kept and read in b's space. The half turn makes it (-1, 0,
    // 0), and b's position of 5 gives 4.
    a.transform().SetParent(&b.transform(), false);
    ExpectNear(a.transform().position(), {4, 0, 0});
}

TEST_F(Transforms, RefusesACycle) {
    SceneObject& a = Create("a");
    SceneObject& b = SceneObject::Create("b", a.transform());
    // a is already b's parent, so accepting this would close a loop and a walk up the parents
    // would never end. The call leaves a at the root and logs an error.
    a.transform().SetParent(&b.transform());
    EXPECT_EQ(a.transform().parent(), nullptr);
    EXPECT_FALSE(log().errors().empty());
}

TEST_F(Transforms, LookAtFacesTheTargetAndSiblingOrderCanChange) {
    SceneObject& a = Create("a");
    a.transform().LookAt(Vector3{-3, 0, 0});
    // The direction is normalised, so the target's distance of 3 does not show in it.
    ExpectNear(a.transform().forward(), {-1, 0, 0});

    SceneObject& first = SceneObject::Create("first", a.transform());
    SceneObject& second = SceneObject::Create("second", a.transform());
    second.transform().SetAsFirstSibling();
    EXPECT_EQ(a.transform().GetChild(0), &second.transform());
    EXPECT_EQ(a.transform().GetChild(1), &first.transform());
    // An index past the last child gives null, so callers can probe without checking the count
    // first.
    EXPECT_EQ(a.transform().GetChild(2), nullptr);
}

TEST_F(Transforms, EpochChangesWithEveryMove) {
    SceneObject& a = Create("a");
    const auto before = engine::TransformEpoch();
    a.transform().SetPosition({1, 0, 0});
    EXPECT_GT(engine::TransformEpoch(), before);
}

// Caches of world poses (the physics sync) skip objects whose chain kept its stamps, so every
// change that moves an object in the world must raise the stamp of that object or a parent, and
// nothing else may.
TEST_F(Transforms, ChangeStampsFollowTheObjectAndItsParents) {
    // The chain under test is root, arm, hand. The sibling shares only the root with it, and other
    // shares nothing.
    SceneObject& root = Create("root");
    SceneObject& arm = SceneObject::Create("arm", root.transform());
    SceneObject& hand = SceneObject::Create("hand", arm.transform());
    SceneObject& other = Create("other");
    SceneObject& sibling = SceneObject::Create("sibling", root.transform());

    // A child moved through a parent: its own stamp stays, its hierarchy's rises.
    std::uint64_t handOwn = hand.transform().changeStamp();
    std::uint64_t handChain = hand.transform().hierarchyChangeStamp();
    std::uint64_t siblingChain = sibling.transform().hierarchyChangeStamp();
    arm.transform().SetLocalRotation(Quaternion::Euler(0, 30, 0));
    EXPECT_EQ(hand.transform().changeStamp(), handOwn);
    EXPECT_GT(hand.transform().hierarchyChangeStamp(), handChain);
    // The arm's turn was the latest change, so the newest stamp in the hand's chain is the current
    // epoch.
    EXPECT_EQ(hand.transform().hierarchyChangeStamp(), engine::TransformEpoch());
    // The sibling of the moved branch is left alone.
    EXPECT_EQ(sibling.transform().hierarchyChangeStamp(), siblingChain);

    // Moves elsewhere leave an unchanged chain's stamp as it was.
    handChain = hand.transform().hierarchyChangeStamp();
    // These moves raise the epoch but touch neither the hand, the arm nor the root, so a chain
    // stamp taken straight from the epoch would fail here.
    other.transform().SetPosition({0, 5, 0});
    other.transform().SetLocalScale({2, 2, 2});
    sibling.transform().SetLocalPosition({1, 0, 0});
    EXPECT_EQ(hand.transform().hierarchyChangeStamp(), handChain);

    // Every change of the object's place, layer, parent or activation raises its stamp.
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    // The order matters, since each case starts from the state the one before it left. The hand
    // goes from arm to other, to root, to no parent, and it must be deactivated before activating
    // it is a change.
    const Case cases[] = {
        {"layer", [&] { hand.SetLayer(5); }},
        {"re-parented", [&] { hand.transform().SetParent(&other.transform()); }},
        {"re-parented in place", [&] { hand.transform().SetParent(&root.transform(), false); }},
        {"to the root", [&] { hand.transform().SetParent(nullptr); }},
        {"deactivated", [&] { hand.SetActive(false); }},
        {"activated", [&] { hand.SetActive(true); }},
        {"scaled",
         [&] {
             hand.transform().SetLocalScale({3, 1, 1});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        handOwn = hand.transform().changeStamp();
        c.change();
        EXPECT_GT(hand.transform().changeStamp(), handOwn);
        // The hand's own change must also be the last one counted; equality fails if anything
        // takes a later stamp during the call.
        EXPECT_EQ(hand.transform().changeStamp(), engine::TransformEpoch());
    }

    // Re-parented under a parent moved long ago, the chain reports the newest stamp.
    other.transform().SetPosition({0, 6, 0});
    SceneObject& late = Create("late");
    late.transform().SetParent(&other.transform());
    // Late was parented after other's last move, so its own stamp is the newer one. The next move
    // of other reverses that, which shows the chain takes the maximum and not always the parent's
    // or the child's stamp.
    EXPECT_EQ(late.transform().hierarchyChangeStamp(), late.transform().changeStamp());
    other.transform().SetPosition({0, 7, 0});
    EXPECT_EQ(late.transform().hierarchyChangeStamp(), other.transform().changeStamp());
}

}  // namespace
