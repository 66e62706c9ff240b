/*
 * Checks the club house menus at three levels. ClubMenuV2's two static decisions run through
 * tables of plain values with no scene, a MatchRow is wired by hand and refilled case after case,
 * and a ClubSelectionMenu comes from its scene builder and takes two lobby lists in turn. Each
 * test hands data to one method and reads the result from returned values or from the widgets'
 * public fields. In the last two tests the order matters, because later data must also undo what
 * earlier data left on the same object.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "presentation/InterfaceSound.h"
#include "scenes/ClubHouseScreens.h"
#include "social/ClubHouseMenus.h"
#include "tests/support/WorldTest.h"

namespace {

using namespace Tarsel;

class ClubHouseMenusTest : public testing_support::WorldTest {};

// The table amounts to three rules. Creating hides the buttons only when matches exist, so
// creating with an empty list still shows them. While they show, tournament picks which of the two
// create buttons appears, never both. The message depends on hasMatches alone.
TEST_F(ClubHouseMenusTest, TheScreensControlsFollowTheMatchesAndTheClubHouseKind) {
    struct Case {
        bool hasMatches, creating, tournament;
        bool create, tournamentButton, friends, message;
    };
    // All eight combinations of the three flags, so a new condition in Controls cannot slip past
    // untested.
    const std::vector<Case> cases{
        {false, false, false, true, false, true, true},
        {false, true, false, true, false, true, true},
        {false, false, true, false, true, true, true},
        {false, true, true, false, true, true, true},
        {true, false, false, true, false, true, false},
        {true, true, false, false, false, false, false},
        {true, false, true, false, true, true, false},
        {true, true, true, false, false, false, false},
    };
    for (const Case& c : cases) {
        const ClubLobbyControls shown =
            ClubMenuV2::Controls(c.hasMatches, c.creating, c.tournament);
        // to_string turns a bool into 0 or 1, so a failure labelled 101 means matches, not
        // creating, tournament.
        const std::string name = std::to_string(c.hasMatches) + std::to_string(c.creating) +
                                 std::to_string(c.tournament);
        EXPECT_EQ(shown.create, c.create) << name;
        EXPECT_EQ(shown.tournament, c.tournamentButton) << name;
        EXPECT_EQ(shown.friendsOnly, c.friends) << name;
        EXPECT_EQ(shown.noMatchMessage, c.message) << name;
    }
}

TEST_F(ClubHouseMenusTest, AFriendsOnlyMatchIsOpenToItsCreatorAndHisFriends) {
    struct Case {
        const char* name;
        bool friendsOnly;
        std::string creator;
        std::vector<std::string> friends;
        bool canJoin;
    };
    // The viewer is "me". His own match passes with an empty friend list, so ownership counts by
    // itself, and the stranger's case has a non-empty list to show that the creator must be in it.
    const std::vector<Case> cases{
        {"open match", false, "other", {}, true},
        {"own friends-only match", true, "me", {}, true},
        {"a stranger's friends-only match", true, "other", {"third"}, false},
        {"a friend's friends-only match", true, "other", {"other"}, true},
    };
    for (const Case& c : cases) {
        ClubHouseRoom room;
        room.friends = c.friendsOnly;
        room.creator = c.creator;
        EXPECT_EQ(ClubMenuV2::CanPlayFriend(room, "me", c.friends), c.canJoin) << c.name;
    }
}

TEST_F(ClubHouseMenusTest, AMatchRowShowsItsRoomAndOffersToJoinIt) {
    engine::SceneObject& object = Create("Row");
    auto& row = object.AddComponent<MatchRow>();
    // Puts each text on its own child of the row, while the join button sits on the row object
    // itself.
    auto label = [&](const char* name) {
        return &engine::SceneObject::Create(name, object.transform())
                    .AddComponent<engine::RichText>("");
    };
    row.txtTimeLeft = label("TimeLeft");
    row.txtCreator = label("Creator");
    row.txtGameMode = label("Mode");
    row.txtPlayers = label("Players");
    row.txtButtonJoin = label("Join");
    row.btnJoin = &object.AddComponent<engine::Button>();
    struct Case {
        const char* name;
        std::string mode;
        int players;
        int timeLeft;
        bool playing;
        bool canPlay;
        std::string shownMode, countdown, join;
        bool interactable;
    };
    // The countdown needs an empty room: the second case also has 40 seconds left but shows none
    // because one player is in. A started match or a refused viewer changes the join text and
    // disables the button, while an unknown mode only falls back to a general name and stays
    // joinable.
    const std::vector<Case> cases{
        {"empty room", "Minigolf", 0, 40, false, true, "Mini Golf", "Deleted in 40 s", "JOIN",
         true},
        {"room with a player", "Points", 1, 40, false, true, "ZELK", "", "JOIN", true},
        {"started match", "Distance", 2, 0, true, true, "Driving Range", "", "PLAYING", false},
        {"friends only", "PuttingGreen", 1, 0, false, false, "Putting Green", "", "FRIENDS", false},
        {"unknown mode", "Croquet", 1, 0, false, true, "Golf Course", "", "JOIN", true},
    };
    // One row serves all cases, so SetData must overwrite everything: the second case has to clear
    // the first one's countdown, and the last has to enable the button that the two before it
    // disabled.
    for (const Case& c : cases) {
        ClubHouseRoom room;
        room.room = "U1_17";
        room.gameMode = c.mode;
        room.playerNum = c.players;
        room.timeLeft = c.timeLeft;
        room.playing = c.playing;
        room.creator = "U1";
        room.creatorNick = "Ann";
        room.tournamendId = 4;
        row.SetData(room, c.canPlay);
        EXPECT_EQ(row.txtGameMode->text(), c.shownMode) << c.name;
        EXPECT_EQ(row.txtTimeLeft->text(), c.countdown) << c.name;
        EXPECT_EQ(row.txtButtonJoin->text(), c.join) << c.name;
        EXPECT_EQ(row.btnJoin->interactable(), c.interactable) << c.name;
        EXPECT_EQ(row.txtPlayers->text(), std::to_string(c.players) + " / 4") << c.name;
        EXPECT_EQ(row.txtCreator->text(), "By Ann") << c.name;
    }
    // The offer reflects the last SetData. It carries the creator's id U1, whereas the label shows
    // the nick Ann, and tournamendId 4 marks it as a tournament.
    EXPECT_EQ(row.Offer().roomName, "U1_17");
    EXPECT_EQ(row.Offer().host, "U1");
    EXPECT_TRUE(row.Offer().isTournament);
}

TEST_F(ClubHouseMenusTest, TheLobbyButtonsFollowTheListInTheirLanguagesColumn) {
    engine::SceneObject& canvas = Create("Canvas");
    // The cast is unchecked, so it relies on the builder putting a ClubSelectionMenu on the
    // screen.
    auto& menu = static_cast<ClubSelectionMenu&>(Scenes::BuildClubSelection(canvas));
    auto lobbies = [](std::vector<ClubHouseLobby> rows) {
        ClubHouseLobbyList list;
        list.rows = std::move(rows);
        return list;
    };
    menu.UpdateLobbies(lobbies({{"Club_House_English_1", "English", 3},
                                {"Club_House_Spanish_1", "Spanish", 8},
                                {"Club_House_Other_1", "Klingon", 0},
                                {"Club_House_English_2", "", 1}}));
    ASSERT_EQ(menu.availableLobbiesInfo.size(), 4u);
    EXPECT_EQ(menu.columns[0]->transform().childCount(), 3) << "unknown languages go with English";
    EXPECT_EQ(menu.columns[1]->transform().childCount(), 1);
    // The height follows the tallest column, not the number of lobbies: four buttons, but three in
    // the first column, give 68 * 3 + 100 = 304.
    EXPECT_FLOAT_EQ(menu.content->sizeDelta.y, 68.0f * 3 + 100.0f);
    // availableLobbiesInfo keeps the order of the list, whichever column a button went to.
    EXPECT_EQ(menu.availableLobbiesInfo[1]->gameObject().name(), "btnClubHouseSpanish");
    EXPECT_EQ(menu.availableLobbiesInfo[1]->txtPlayers->text(), "8/8");
    EXPECT_EQ(menu.availableLobbiesInfo[0]->txtName->text(), "Club House English 1");
    for (const auto& button : menu.availableLobbiesInfo) {
        EXPECT_TRUE(InterfaceSound::HasHoverSound(button->gameObject()));
        EXPECT_TRUE(InterfaceSound::HasClickSound(button->gameObject()));
    }

    // The second list keeps one lobby with a new count, drops three and adds one, so the menu has
    // to update, remove and create in a single call.
    menu.UpdateLobbies(
        lobbies({{"Club_House_Spanish_1", "Spanish", 5}, {"Club_House_French_1", "French", 2}}));
    Step(1);
    ASSERT_EQ(menu.availableLobbiesInfo.size(), 2u);
    // The button keeps the raw lobby name with its underscores; only the label replaces them with
    // spaces.
    EXPECT_EQ(menu.availableLobbiesInfo[0]->GetLobbyName(), "Club_House_Spanish_1");
    EXPECT_EQ(menu.availableLobbiesInfo[0]->txtPlayers->text(), "5/8");
    EXPECT_EQ(menu.availableLobbiesInfo[1]->gameObject().name(), "btnClubHouseFrench");
    EXPECT_EQ(menu.columns[0]->transform().childCount(), 0);
    // Two buttons but one row's height, 168, so French and Spanish stand in different columns.
    EXPECT_FLOAT_EQ(menu.content->sizeDelta.y, 68.0f + 100.0f);
}

}  // namespace
