// An object keeps what it found per component type until its components change: every change
// must show in the next lookup, however the earlier lookups went.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "tests/support/WorldTest.h"

using engine::SceneObject;
using testing::ElementsAreArray;

namespace {

class Named : public engine::Component {
public:
    explicit Named(std::string name) : name(std::move(name)) {}
    std::string name;
};

// Is also a Named, so adding or destroying one has to change the answers for both types, not just
// for its own.
class Special : public Named {
public:
    using Named::Named;
};

// Writes what its object holds of its own kind while it is destroyed.
class Witness : public Named {
public:
    // Keeps a plain pointer, so the vector must outlive the frame in which the component is
    // destroyed.
    explicit Witness(std::vector<std::string>* seen) : Named("witness"), seen_(seen) {}
    void OnDestroy() override {
        // Looks up its exact type first, then the base type. A remembered answer that still held
        // this component would show as "self" or "witness".
        seen_->push_back(GetComponent<Witness>() == nullptr ? "none" : "self");
        const Named* named = GetComponent<Named>();
        seen_->push_back(named == nullptr ? "none" : named->name);
    }

private:
    std::vector<std::string>* seen_;
};

// Gives the names in the order the components were added, derived types included; the tests
// compare that order too.
std::vector<std::string> NamesOf(const SceneObject& object) {
    std::vector<std::string> names;
    for (const Named* n : object.GetComponents<Named>()) {
        names.push_back(n->name);
    }
    return names;
}

// The first Special's name, or an empty string when there is none, which is how a Change states
// that no Special is expected.
std::string SpecialOf(const SceneObject& object) {
    const Special* special = object.GetComponent<Special>();
    return special == nullptr ? "" : special->name;
}

class ComponentLookup : public testing_support::WorldTest {};

// One way to alter an object that starts with Named "a" and Special "b", with the answers expected
// afterwards. apply also receives the fixture, so that a change can step the frame when a
// destruction has to take effect.
struct Change {
    // Becomes the end of the test's name, so it must be unique among the cases and hold only
    // letters, digits and underscores.
    const char* name;
    std::function<void(SceneObject&, ComponentLookup&)> apply;
    std::vector<std::string> named;
    std::string special;
};

class ComponentLookupChanges : public ComponentLookup,
                               public testing::WithParamInterface<Change> {};

TEST_P(ComponentLookupChanges, TheNextLookupSeesTheChange) {
    SceneObject& object = Create("object");
    object.AddComponent<Named>("a");
    object.AddComponent<Special>("b");
    // Every kind of lookup once before the change, found or not.
    ASSERT_THAT(NamesOf(object), ElementsAreArray({"a", "b"}));
    ASSERT_EQ(SpecialOf(object), "b");
    ASSERT_EQ(object.GetComponent<Witness>(), nullptr);
    std::vector<Named*> kept;
    object.GetComponents(kept);
    ASSERT_EQ(kept.size(), 2u);

    GetParam().apply(object, *this);

    EXPECT_THAT(NamesOf(object), ElementsAreArray(GetParam().named));
    EXPECT_EQ(SpecialOf(object), GetParam().special);
    // The vector still holds the two components found earlier. The call must replace them, not
    // append: after "AnotherAdded" the size is 3, not 5.
    object.GetComponents(kept);
    EXPECT_EQ(kept.size(), GetParam().named.size());
    // The single lookup must agree with the list: it gives the component added first among those
    // left.
    const Named* first = object.GetComponent<Named>();
    EXPECT_EQ(first == nullptr ? "" : first->name,
              GetParam().named.empty() ? "" : GetParam().named.front());
}

// Destroy takes effect when the frame ends. The cases that step therefore lose the component,
// while "DestroyedButTheFrameNotOver" still finds both "a" and "b".
INSTANTIATE_TEST_SUITE_P(
    Changes, ComponentLookupChanges,
    testing::Values(
        Change{"NothingChanged", [](SceneObject&, ComponentLookup&) {}, {"a", "b"}, "b"},
        Change{"AnotherAdded",
               [](SceneObject& o, ComponentLookup&) { o.AddComponent<Special>("c"); },
               {"a", "b", "c"},
               "b"},
        Change{"TheFirstDestroyed",
               [](SceneObject& o, ComponentLookup& t) {
                   engine::Destroy(*o.GetComponent<Named>());
                   t.Step();
               },
               {"b"},
               "b"},
        Change{"TheSpecialDestroyedAndAnotherAdded",
               [](SceneObject& o, ComponentLookup& t) {
                   engine::Destroy(*o.GetComponent<Special>());
                   // Ends the frame before adding, so "b" is gone and the new Special "d" becomes
                   // the one found.
                   t.Step();
                   o.AddComponent<Special>("d");
               },
               {"a", "d"},
               "d"},
        Change{"DestroyedButTheFrameNotOver",
               [](SceneObject& o, ComponentLookup&) { engine::Destroy(*o.GetComponent<Named>()); },
               {"a", "b"},
               "b"},
        Change{"BothDestroyed",
               [](SceneObject& o, ComponentLookup& t) {
                   // Destroying while walking the list works because the components stay on the
                   // object until the step below.
                   for (Named* n : o.GetComponents<Named>()) {
                       engine::Destroy(*n);
                   }
                   t.Step();
               },
               {},
               ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ComponentLookup, AComponentBeingDestroyedNoLongerFindsItself) {
    std::vector<std::string> seen;
    for (const bool withObject : {false, true}) {
        SCOPED_TRACE(withObject ? "with its object" : "alone");
        seen.clear();
        SceneObject& object = Create("object");
        Witness& witness = object.AddComponent<Witness>(&seen);
        object.AddComponent<Named>("after");
        // These two lookups also make the object remember the witness under both types, so the
        // destruction has something stale to clear. The witness answers for Named because it was
        // added before "after".
        ASSERT_EQ(object.GetComponent<Witness>(), &witness);
        ASSERT_EQ(object.GetComponent<Named>(), &witness);
        if (withObject) {
            engine::Destroy(object);
        } else {
            engine::Destroy(witness);
        }
        Step();
        // Alone, the other component is still there; with the object, the witness goes first.
        EXPECT_THAT(seen, ElementsAreArray({"none", "after"}));
    }
}

TEST_F(ComponentLookup, ACopyFindsItsOwnComponents) {
    SceneObject& original = Create("original");
    original.AddComponent<Special>("s");
    // Looks up on the original before copying, so that the object being copied already has a
    // remembered answer. A copy that took it over would return the original's component.
    ASSERT_EQ(SpecialOf(original), "s");
    SceneObject& copy = engine::Instantiate(original);
    Special* copied = copy.GetComponent<Special>();
    ASSERT_NE(copied, nullptr);
    EXPECT_NE(copied, original.GetComponent<Special>());
    EXPECT_EQ(&copied->gameObject(), &copy);
}

}  // namespace
