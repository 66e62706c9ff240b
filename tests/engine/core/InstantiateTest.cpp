/*
 * Checks that cloning a template builds a separate, live hierarchy with the same components,
 * values and children. Handles that pointed inside the template must point at the matching part of
 * the copy, while handles to outside objects keep their target. The later tests cover callbacks,
 * placement and a component type that has no copy.
 */
#include <gtest/gtest.h>

#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "tests/engine/core/Probe.h"
#include "tests/support/WorldTest.h"

using engine::Ref;
using engine::SceneObject;

namespace {

struct Ball : engine::Component {
    int value = 0;
};
struct Holder : engine::Component {
    Ref<Ball> inside;   // points into its own hierarchy
    Ref<Ball> outside;  // points elsewhere
    std::vector<Ref<engine::Transform>> marks;
};

class Instantiating : public testing_support::WorldTest {};

TEST_F(Instantiating, CopiesComponentsAndChildrenAndRemapsInnerHandles) {
    SceneObject& prefab = scene().CreateTemplate("Ball");
    SceneObject& child = SceneObject::Create("Mesh", prefab.transform());
    Ball& ball = child.AddComponent<Ball>();
    ball.value = 7;
    Holder& holder = prefab.AddComponent<Holder>();
    holder.inside = ball;
    Ball& elsewhere = Create("other").AddComponent<Ball>();
    holder.outside = elsewhere;
    // The child comes before the root, so the checks on the copied list also show that remapping
    // keeps each element's position.
    holder.marks = {child.transform(), prefab.transform()};

    SceneObject& copy = engine::Instantiate(prefab);
    EXPECT_EQ(copy.name(), "Ball(Clone)");
    EXPECT_TRUE(copy.activeInHierarchy());
    EXPECT_FALSE(prefab.activeInHierarchy());  // templates stay out of the scene
    Holder* copied = copy.GetComponent<Holder>();
    ASSERT_NE(copied, nullptr);
    Ball* copiedBall = copy.GetComponentInChildren<Ball>();
    ASSERT_NE(copiedBall, nullptr);
    // A new address together with the value 7 shows that the child's component was duplicated, not
    // shared with the template.
    EXPECT_NE(copiedBall, &ball);
    EXPECT_EQ(copiedBall->value, 7);
    EXPECT_EQ(copied->inside.get(), copiedBall);
    EXPECT_EQ(copied->outside.get(), &elsewhere);
    ASSERT_EQ(copied->marks.size(), 2u);
    EXPECT_EQ(copied->marks[0].get(), copy.transform().GetChild(0));
    EXPECT_EQ(copied->marks[1].get(), &copy.transform());
}

TEST_F(Instantiating, CopyGetsCallbacksAndLandsWhereAsked) {
    auto journal = NewJournal();
    SceneObject& prefab = scene().CreateTemplate("P");
    prefab.AddComponent<Probe>(journal, "p");
    // The template is not active in the scene, so its probe stays silent and the entries checked
    // below come from the copy.
    EXPECT_TRUE(journal->empty());
    SceneObject& parent = Create("parent");
    parent.transform().SetPosition({0, 1, 0});
    SceneObject& copy = engine::Instantiate(prefab, parent.transform());
    EXPECT_EQ(copy.transform().parent(), &parent.transform());
    // The template was not moved, so the 1 comes from the parent's position.
    EXPECT_FLOAT_EQ(copy.transform().position().y, 1.0f);
    EXPECT_EQ(*journal, (std::vector<std::string>{"p.create", "p.enable"}));

    SceneObject& placed = engine::Instantiate(prefab, {3, 0, 0}, engine::Quaternion::identity());
    EXPECT_FLOAT_EQ(placed.transform().position().x, 3.0f);
}

TEST_F(Instantiating, ComponentWithoutCopyIsLeftOutWithALogLine) {
    struct Unique : engine::Component {
        // The unique_ptr member deletes the copy constructor. Instantiate still returns an object,
        // just without this component.
        std::unique_ptr<int> data = std::make_unique<int>(1);
    };
    SceneObject& prefab = scene().CreateTemplate("U");
    prefab.AddComponent<Unique>();
    SceneObject& copy = engine::Instantiate(prefab);
    EXPECT_EQ(copy.GetComponent<Unique>(), nullptr);
    EXPECT_TRUE(log().Contains("cannot be copied"));
}

}  // namespace
