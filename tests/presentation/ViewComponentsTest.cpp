/*
 * Checks three components that place or turn their object: one stands off a target at an angle,
 * one restores a local position and one faces a target. Where the result is read without a step,
 * the component's fields are set while the object is inactive, and activating it does the work.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "presentation/ViewComponents.h"
#include "tests/support/WorldTest.h"

namespace {

using namespace Tarsel;
using engine::Vector3;

class ViewComponentsTest : public testing_support::WorldTest {};

// The follower's side: 0 degrees beside the target, 90 or more in front of it.
TEST_F(ViewComponentsTest, FollowTargetStandsBesideOrInFrontByItsAngle) {
    engine::SceneObject& target = Create("Target");
    target.transform().SetPosition(Vector3(0.0f, 0.0f, 10.0f));
    // With the target at z 10 and a distance of 2, 0 degrees gives x = 0 - 2 and 90 gives z = 10 +
    // 2. 180 has the same goal as 90, so the angle stops counting there.
    struct Case {
        float degrees;
        Vector3 goal;
    };
    for (const Case& c :
         {Case{0.0f, Vector3(-2.0f, 1.0f, 10.0f)}, Case{90.0f, Vector3(0.0f, 1.0f, 12.0f)},
          Case{180.0f, Vector3(0.0f, 1.0f, 12.0f)}}) {
        engine::SceneObject& object = Create("Follower");
        object.SetActive(false);
        auto& follow = object.AddComponent<FollowTarget>();
        follow.target = &target.transform();
        follow.degrees = c.degrees;
        follow.distance = 2.0f;
        follow.yOffset = 1.0f;
        object.SetActive(true);
        const Vector3 p = object.transform().position();
        EXPECT_NEAR(p.x, c.goal.x, 1e-4f) << c.degrees;
        EXPECT_NEAR(p.y, c.goal.y, 1e-4f) << c.degrees;
        EXPECT_NEAR(p.z, c.goal.z, 1e-4f) << c.degrees;
    }
}

TEST_F(ViewComponentsTest, KeepFixedWritesBackWhereItStarted) {
    engine::SceneObject& parent = Create("Parent");
    engine::SceneObject& object = engine::SceneObject::Create("Held", parent.transform());
    object.transform().SetLocalPosition(Vector3(1.0f, 2.0f, 3.0f));
    object.AddComponent<KeepFixed>();
    // Lets the component run once at the start position before the object is moved away.
    Step();
    object.transform().SetLocalPosition(Vector3(9.0f, 9.0f, 9.0f));
    Step();
    EXPECT_EQ(object.transform().localPosition(), Vector3(1.0f, 2.0f, 3.0f));
}

TEST_F(ViewComponentsTest, LookTargetFacesItsTargetAtOnceWhenEnabled) {
    engine::SceneObject& target = Create("Target");
    target.transform().SetPosition(Vector3(10.0f, 0.0f, 0.0f));
    engine::SceneObject& object = Create("Looker");
    object.SetActive(false);
    object.AddComponent<LookTarget>().target = &target.transform();
    object.SetActive(true);
    // The dot product of two unit vectors is the cosine between them; 0.9999 allows about 0.8
    // degrees.
    EXPECT_GT(Vector3::Dot(object.transform().forward(), Vector3(1.0f, 0.0f, 0.0f)), 0.9999f);
}

}  // namespace
