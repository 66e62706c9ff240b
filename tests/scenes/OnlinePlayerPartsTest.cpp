/*
 * Checks the parts that another player's body brings into GameLogic, along with the one-line
 * notice on the message canvas. Set-up loads the scene, and the tests that need a second player
 * copy the template whose name the online manager holds, then activate the copy and step once. No
 * online game is joined, so the networked club has to stay off and a test that needs an owning
 * actor sets the number itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "account/ClubSelector.h"
#include "account/PlayerData.h"
#include "engine/core/Find.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/net/realtime/NetworkView.h"
#include "engine/ui/RichText.h"
#include "online/AvatarColliders.h"
#include "online/ChangeName.h"
#include "online/MessagePanel.h"
#include "online/OnlineManager.h"
#include "online/OnlinePlayerNoAvatar.h"
#include "round/GolfLoader.h"
#include "round/GolfManager.h"
#include "shot/ClubType.h"
#include "tests/support/GameProgram.h"

namespace {

using engine::SceneObject;
using engine::Vector3;

// "GameLogic" as the program loads it, with another player's body made from the template the
// room creates players from.
class OnlinePlayerParts : public golftest::GameProgram {
protected:
    void SetUp() override {
        GameProgram::SetUp();
        world().scenes().LoadAsync("GameLogic", engine::LoadSceneMode::Single);
        ASSERT_TRUE(RunUntil([] { return Tarsel::GolfLoader::instance() != nullptr; }, 20, kFrame));
    }

    // The body is looked up among the scene's templates, not among its root objects. A scene that
    // is not loaded gives an empty list and so null. The name is read from the OnlineManager
    // instance, so this can be called only once the scene is in.
    SceneObject* PlayerTemplate() {
        engine::Scene* scene = world().scenes().GetByName("GameLogic");
        const std::string name = Tarsel::OnlineManager::instance()->playerTemplate;
        for (SceneObject* object :
             scene != nullptr ? scene->GetTemplates() : std::vector<SceneObject*>{}) {
            if (object->name() == name) {
                return object;
            }
        }
        return nullptr;
    }

    // Makes a new body on each call. The step after activation gives its components a frame to
    // start before a test reads them.
    SceneObject& OtherPlayer() {
        SceneObject* original = PlayerTemplate();
        EXPECT_NE(original, nullptr);
        SceneObject& body = engine::Instantiate(*original);
        body.SetActive(true);
        Step();
        return body;
    }

    // Adds up the level names of the four classic club types. A rig has to carry one collider set
    // for each level, so this sum is the number of sets expected under one club selector.
    static std::size_t ClassicLevels() {
        std::size_t levels = 0;
        for (auto type : {Tarsel::ClubType::ClassicWood, Tarsel::ClubType::ClassicIron,
                          Tarsel::ClubType::ClassicPitch, Tarsel::ClubType::ClassicPutt}) {
            levels += Tarsel::PlayerData::LevelNames(type).size();
        }
        return levels;
    }
};

TEST_F(OnlinePlayerParts, EveryClassicClubLevelCarriesTheOtherPlayersCollidersSwitchedOff) {
    SceneObject& other = OtherPlayer();
    struct Case {
        const char* rig;
        Tarsel::ClubSelector* selector;
    };
    // The same checks run on two rigs, the local player's clubs and those of the copied player,
    // and the trace names the one that failed.
    for (const Case& c :
         {Case{"local", Tarsel::GolfManager::instance()->clubSelector.get()},
          Case{"other", other.GetComponent<Tarsel::OnlinePlayerNoAvatar>()->clubSelector.get()}}) {
        SCOPED_TRACE(c.rig);
        ASSERT_NE(c.selector, nullptr);
        // The argument true also finds sets on inactive objects; without it, levels that are not
        // shown would be missing from the count.
        const auto colliders =
            c.selector->gameObject().GetComponentsInChildren<Tarsel::AvatarColliders>(true);
        EXPECT_EQ(colliders.size(), ClassicLevels());
        for (Tarsel::AvatarColliders* set : colliders) {
            EXPECT_FALSE(set->enabled());
            // Asserted together because both references are followed in the next lines.
            ASSERT_TRUE(set->colliderForwards && set->colliderBackwards);
            EXPECT_FALSE(set->colliderForwards->activeSelf());
            EXPECT_FALSE(set->colliderBackwards->activeSelf());
            EXPECT_TRUE(set->clubEnd);
        }
    }
}

TEST_F(OnlinePlayerParts, AnotherPlayersClubShowsTheColliderOnTheSideItsHeadMovesTo) {
    SceneObject& other = OtherPlayer();
    auto* player = other.GetComponent<Tarsel::OnlinePlayerNoAvatar>();
    Tarsel::ClubSelector& selector = *player->clubSelector;
    // The list of holders is indexed by the numeric value of the club type.
    auto& holder = *selector.clubTypes[static_cast<int>(Tarsel::ClubType::ClassicWood)];
    holder.SetActive(true);
    Tarsel::AvatarColliders* set = holder.GetComponentInChildren<Tarsel::AvatarColliders>(true);
    ASSERT_NE(set, nullptr);
    // The club as shown in the other player's hand.
    for (engine::Transform* t = &set->transform(); t != nullptr; t = t->parent()) {
        // An object is active in the hierarchy only when its parents are too, so the whole chain
        // up to the root is switched on.
        t->gameObject().SetActive(true);
    }
    for (auto* collider : set->gameObject().GetComponentsInChildren<Tarsel::AvatarCollider>(true)) {
        EXPECT_EQ(collider->avatar.get(), player) << "marked as this player's body";
    }
    selector.EnableAvatarColliders(true);
    EXPECT_TRUE(set->enabled());
    // A frame at the starting position comes first, so the first move below is a change from a
    // place the set has already seen.
    Step();
    struct Move {
        const char* name;
        // A signed distance along the set's right axis: negative moves go towards the face and
        // expect the forward collider.
        float towardsRight;
        bool forwards;
    };
    for (const Move& m :
         {Move{"towards the face", -0.2f, true}, Move{"back behind the face", 0.2f, false},
          Move{"towards the face again", -0.1f, true}}) {
        SCOPED_TRACE(m.name);
        // The moves add up. Measured from the start, the club's end goes to -0.2, back to 0 and
        // then to -0.1. The last place lies between the other two, so the direction of the latest
        // move decides which collider shows, not the place reached.
        set->clubEnd->SetPosition(set->clubEnd->position() +
                                  set->transform().right() * m.towardsRight);
        Step();
        EXPECT_EQ(set->colliderForwards->activeSelf(), m.forwards);
        EXPECT_EQ(set->colliderBackwards->activeSelf(), !m.forwards);
    }
    // The last move left the forward collider active, so switching off has to clear it as well as
    // disable the component.
    selector.EnableAvatarColliders(false);
    EXPECT_FALSE(set->enabled());
    EXPECT_FALSE(set->colliderForwards->activeSelf());
    EXPECT_FALSE(set->colliderBackwards->activeSelf());
}

TEST_F(OnlinePlayerParts, OfflineTheNetworkedClubRestsAndTheDevelopersNamingWaitsToBeSwitchedOn) {
    SceneObject& other = OtherPlayer();
    auto* club = other.GetComponent<Tarsel::AvatarClub>();
    ASSERT_NE(club, nullptr);
    EXPECT_FALSE(club->enabled()) << "no online game: the club follows nothing";
    auto* naming = other.GetComponent<Tarsel::ChangeName>();
    ASSERT_NE(naming, nullptr);
    const std::string name = other.name();
    // A search that may start only at position 0 matches a prefix alone, so npos means that the
    // name does not begin with this word.
    EXPECT_EQ(name.rfind("ActorNumber", 0), std::string::npos);
    // The actor number is set before the component is switched on, because the new name is built
    // from it: actor 3 gives "ActorNumber 3".
    other.GetComponent<engine::NetworkView>()->ownerActor = 3;
    naming->SetEnabled(true);
    Step();
    EXPECT_EQ(other.name(), "ActorNumber 3");
}

TEST_F(OnlinePlayerParts, TheOneLineNoticeShowsBesideTheMessageWindowAndHides) {
    // The notice starts hidden, so the search has to include inactive objects.
    auto* panel = engine::FindObjectOfType<Tarsel::MessagePanel>(true);
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->gameObject().activeSelf());
    EXPECT_EQ(panel->transform().parent()->gameObject().name(), "UserMessageCanvas");
    panel->Show("Bea left the game");
    // This asks about the whole hierarchy, so the notice also fails the check if the canvas above
    // it is switched off.
    EXPECT_TRUE(panel->gameObject().activeInHierarchy());
    EXPECT_EQ(panel->txtMessage->text(), "Bea left the game");
    panel->Hide();
    EXPECT_FALSE(panel->gameObject().activeSelf());
}

}  // namespace
