/*
 * Checks that the component names its object after the owner's actor number, read from the
 * NetworkView beside it, and leaves the name alone without one.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/net/realtime/NetworkView.h"
#include "online/ChangeName.h"
#include "tests/support/WorldTest.h"

namespace {

class ChangeNameTest : public testing_support::WorldTest {};

TEST_F(ChangeNameTest, ANetworkedObjectIsNamedAfterItsOwner) {
    struct Case {
        int owner;
        const char* name;
    };
    for (const Case c : {Case{1, "ActorNumber 1"}, Case{3, "ActorNumber 3"}}) {
        engine::SceneObject& object = Create("OnlinePlayer(Clone)");
        // The owner is set before the component is added and stepped, so the number is there when
        // the name is built.
        object.AddComponent<engine::NetworkView>().ownerActor = c.owner;
        object.AddComponent<Tarsel::ChangeName>();
        Step(1);
        EXPECT_EQ(object.name(), c.name);
    }
    // Without a network view the name stays.
    engine::SceneObject& plain = Create("Plain");
    plain.AddComponent<Tarsel::ChangeName>();
    Step(1);
    EXPECT_EQ(plain.name(), "Plain");
}

}  // namespace
