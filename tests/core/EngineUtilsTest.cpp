/*
 * Builds small scene trees and checks three searches over them: a child by name, components by
 * type and objects by layer. The searches differ in what they leave out. The component search
 * keeps inactive objects but stays in the active scene, while the layer search drops inactive
 * objects and crosses scenes. Results are compared as lists of names, so their order is checked
 * too.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/EngineUtils.h"
#include "core/TransformUtil.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "tests/support/WorldTest.h"

namespace {

using Tarsel::TransformUtil;
using Tarsel::Vantor::EngineUtils;

// A plain interface that is not a component, used to search by something other than a component
// class. Its virtual destructor makes it polymorphic, which dynamic_cast needs.
struct Listener {
    virtual ~Listener() = default;
};
struct Marker : engine::Component, Listener {};

class SceneSearches : public testing_support::WorldTest {
protected:
    engine::SceneObject& Child(const std::string& name, engine::SceneObject& parent) {
        return engine::SceneObject::Create(name, parent.transform());
    }
    static std::vector<std::string> Names(const std::vector<engine::SceneObject*>& objects) {
        std::vector<std::string> names;
        for (const engine::SceneObject* o : objects) {
            names.push_back(o->name());
        }
        return names;
    }
    // T may be an interface with no link to Component, so the owner is reached by a dynamic_cast
    // across the object's bases.
    template <class T>
    static std::vector<std::string> OwnerNames(const std::vector<T*>& components) {
        std::vector<std::string> names;
        for (const T* c : components) {
            names.push_back(dynamic_cast<const engine::Component*>(c)->gameObject().name());
        }
        return names;
    }
};

TEST_F(SceneSearches, RecursiveFindChildIsDepthFirstAndSkipsTheParent) {
    engine::SceneObject& root = Create("target");
    engine::SceneObject& a = Child("a", root);
    // This target lies three levels down but under the first child, so a depth-first search meets
    // it before the one directly under the root. A breadth-first search would return the other.
    engine::SceneObject& deep = Child("target", Child("b", a));
    Child("target", root);  // shallower, but under a later child
    EXPECT_EQ(TransformUtil::RecursiveFindChild(root.transform(), "target"), &deep.transform());
    EXPECT_EQ(TransformUtil::RecursiveFindChild(root.transform(), "a"), &a.transform());
    EXPECT_EQ(TransformUtil::RecursiveFindChild(root.transform(), "Target"), nullptr);
    // The start object bears the name itself but has no children, so nothing is found.
    EXPECT_EQ(TransformUtil::RecursiveFindChild(deep.transform(), "target"), nullptr);
}

TEST_F(SceneSearches, FindAllObjectsCoversTheActiveSceneInactiveObjectsIncluded) {
    engine::SceneObject& first = Create("first");
    first.AddComponent<Marker>();
    engine::SceneObject& hidden = Child("hidden", first);
    hidden.AddComponent<Marker>();
    Child("deeper", hidden).AddComponent<Marker>();
    hidden.SetActive(false);
    engine::SceneObject& second = Create("second");
    // Both the component and its object are switched off, and it must still be found.
    second.AddComponent<Marker>().SetEnabled(false);
    second.SetActive(false);
    Create("plain");

    // Creating a scene does not make it the active one, so its marker stays out of the results
    // until SetActive below.
    engine::Scene& other = world().scenes().Create("Other");
    other.CreateObject("elsewhere").AddComponent<Marker>();

    const std::vector<std::string> expected{"first", "hidden", "deeper", "second"};
    EXPECT_EQ(OwnerNames(EngineUtils::FindAllObjects<Marker>()), expected);
    EXPECT_EQ(OwnerNames(EngineUtils::FindAllObjects<Listener>()), expected);

    world().scenes().SetActive(other);
    EXPECT_EQ(OwnerNames(EngineUtils::FindAllObjects<Marker>()),
              std::vector<std::string>{"elsewhere"});
}

TEST_F(SceneSearches, LayerSearchFindsActiveObjectsOnly) {
    constexpr int kLayer = 5;
    engine::SceneObject& a = Create("a");
    a.SetLayer(kLayer);
    engine::SceneObject& hiddenParent = Create("hiddenParent");
    // This object is active itself; its switched-off parent is what keeps it out.
    Child("underHidden", hiddenParent).SetLayer(kLayer);
    hiddenParent.SetActive(false);
    engine::SceneObject& off = Create("off");
    off.SetLayer(kLayer);
    off.SetActive(false);
    Child("b", a).SetLayer(kLayer);
    Child("otherLayer", a);
    // The layer search finds this object although its scene is not the active one.
    world().scenes().Create("Other").CreateObject("c").SetLayer(kLayer);

    EXPECT_EQ(Names(EngineUtils::FindGameObjectsWithLayer(kLayer)),
              (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_TRUE(EngineUtils::FindGameObjectsWithLayer(7).empty());
}

}  // namespace
