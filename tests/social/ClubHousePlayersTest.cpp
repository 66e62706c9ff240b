/*
 * Drives the club house players screen and the mode selection through their real widgets. Most
 * tests script a service reply, give a ClubHousePlayer to the table's first row, step frames until
 * the reply has taken effect, and then read texts, buttons and icons back. Replies arrive over
 * later frames, so a script has to be in place before the call that sends the request. The
 * fixture's constructor builds the sounds and the screen that the tests share; tests that open
 * menus or create a match add their own managers first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "online/OnlineMatch.h"
#include "platform/MenuManager.h"
#include "platform/MenuMessage.h"
#include "platform/OptionSelector.h"
#include "platform/RetryMessage.h"
#include "presentation/InterfaceSound.h"
#include "scenes/ClubHouseScreens.h"
#include "social/ClubHouseManager.h"
#include "social/ClubHouseMenus.h"
#include "tests/support/ServicesFixture.h"

namespace {

using namespace Tarsel;
using golftest::LoopbackReply;

// The players screen and the mode selection as the game builds them, against scripted services.
class ClubHousePlayersTest : public golftest::ServicesFixture {
protected:
    // Builds the sounds and the players screen but does not open it, so rows are filled and read
    // while the screen is closed unless a test activates it.
    ClubHousePlayersTest() {
        engine::SceneObject& sounds = Create("InterfaceSound");
        sound = &sounds.AddComponent<InterfaceSound>();
        // Each clip holds 500 zero samples: silent, yet long enough to be still playing when the
        // sound test looks.
        sound->hover = engine::AudioClip::Create("Hover", 1, 1000, std::vector<float>(500));
        sound->click = engine::AudioClip::Create("Click", 1, 1000, std::vector<float>(500));
        sound->source = &sounds.AddComponent<engine::AudioSource>();
        // Hovers play from a source of their own, which lets a test tell a hover from a click by
        // asking which source is playing.
        sound->hoverSource = &Create("Hovers").AddComponent<engine::AudioSource>();
        canvas = &Create("Canvas");
        playersMenu = &Scenes::BuildClubHousePlayers(*canvas);
        table = playersMenu->gameObject().GetComponentInChildren<OnlinePlayersTable>(true);
        // The rows exist before any page is loaded, so tests can fill the first one directly. The
        // cast is unchecked and needs the table's rows to be PlayerTableRow.
        row = static_cast<PlayerTableRow*>(table->pageRows.front().get());
    }
    static constexpr const char* kCount = "/services/clubHouseCountPlayersInLobby.php";
    // The id U2 and the nick Bea are fixed, and checks further down rely on them. An empty
    // isFriend stands for no friendship.
    static ClubHousePlayer Player(std::string lobby, std::string room, bool active,
                                  std::string isFriend = "") {
        ClubHousePlayer p;
        p.userId = "U2";
        p.nick = "Bea";
        p.lobby = std::move(lobby);
        p.room = std::move(room);
        p.hasRecentActivity = active;
        p.isFriend = std::move(isFriend);
        return p;
    }
    // Reads the button's own flag, because under a closed screen nothing counts as active through
    // its parents.
    static bool Shown(const engine::Ref<engine::Button>& b) { return b->gameObject().activeSelf(); }

    InterfaceSound* sound = nullptr;
    engine::SceneObject* canvas = nullptr;
    ClubHousePlayersMenu* playersMenu = nullptr;
    OnlinePlayersTable* table = nullptr;
    PlayerTableRow* row = nullptr;
};

// A lobby makes the row ask the service for its count, and the reply then fills status, count and
// button. Without a lobby the status comes from the player alone: first the match room, then
// recent activity, then nothing.
TEST_F(ClubHousePlayersTest, ARowShowsWhereThePlayerIsAndWhetherHisClubHouseHasRoom) {
    struct Case {
        const char* name;
        ClubHousePlayer player;
        std::string lobbyReply;  // empty: no lobby asked
        std::string status, count, go;
        bool goShown, goInteractable;
    };
    // Eight players fill a club house: 7 gives 7/8 and Go, 8 gives 8/8 and a disabled Full. A
    // tournament lobby still shows its count, but its status no longer comes from the lobby name
    // and its button is hidden.
    const std::vector<Case> cases{
        {"a club house with room", Player("Club_House_English_1", "", true),
         R"({"numPlayers":7,"isTournamentLobby":0})", "Club House English 1", "7/8", "Go", true,
         true},
        {"a full club house", Player("Club_House_Spanish_2", "", true),
         R"({"numPlayers":8,"isTournamentLobby":0})", "Club House Spanish 2", "8/8", "Full", true,
         false},
        {"a tournament lobby", Player("Tournament12", "", true),
         R"({"numPlayers":2,"isTournamentLobby":1})", "Online tournament", "2/8", "Go", false,
         true},
        {"in a match room only", Player("", "Online_U2_5", true), "", "Playing online", "", "",
         false, true},
        {"active elsewhere", Player("", "", true), "", "In game", "", "", false, true},
        {"inactive", Player("", "", false), "", "", "", "", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same row runs through every case, and the later ones expect an empty, interactable
        // button after one case disabled it and another labelled it Go, so old state has to be
        // wiped.
        row->Clean();
        if (!c.lobbyReply.empty()) {
            server().Script(kCount, LoopbackReply::Json(Ok(c.lobbyReply)));
        }
        // The server's request record grows over the cases, so the cases without a lobby compare
        // against this count and not against zero.
        const std::size_t asked = server().RequestsTo(kCount).size();
        row->SetData(c.player);
        if (!c.lobbyReply.empty()) {
            // The three expected counts differ, so text left from an earlier case could not end
            // this wait.
            StepUntil([&] { return row->rPlayerNum->text() == c.count; });
            EXPECT_EQ(server().RequestsTo(kCount).back().Field("lobby"), c.player.lobby);
        } else {
            // A request that must not happen cannot be waited for; ten frames give a stray one
            // time to show up.
            Step(10);
            EXPECT_EQ(server().RequestsTo(kCount).size(), asked) << "no lobby, nothing asked";
        }
        EXPECT_EQ(row->rNick->text(), "Bea");
        EXPECT_EQ(row->rStatus->text(), c.status);
        EXPECT_EQ(row->txtGo->text(), c.go);
        EXPECT_EQ(Shown(row->bGo), c.goShown);
        EXPECT_EQ(row->bGo->interactable(), c.goInteractable);
        EXPECT_EQ(row->rPlayerNum->gameObject().activeSelf(), !c.player.lobby.empty());
        EXPECT_FALSE(Shown(row->bCallPlay)) << "outside a club house nobody is called to play";
        EXPECT_EQ(row->rConnection->text(), c.player.hasRecentActivity ? "Brindle" : "Off");
        EXPECT_EQ(row->imgConnection->sprite()->name(),
                  c.player.hasRecentActivity ? "Online" : "Offline");
    }
}

TEST_F(ClubHousePlayersTest, TheFriendshipButtonsFollowTheFriendMark) {
    struct Case {
        const char* isFriend;
        bool invite, pending, remove;
    };
    // Exactly one of the three buttons shows for each mark: invite for none, pending for "1",
    // delete for "2". The friend mark itself appears only with "2".
    for (const Case& c : std::vector<Case>{
             {"", true, false, false}, {"1", false, true, false}, {"2", false, false, true}}) {
        row->Clean();
        row->SetData(Player("", "", false, c.isFriend));
        EXPECT_EQ(Shown(row->bInvite), c.invite) << c.isFriend;
        EXPECT_EQ(Shown(row->bPending), c.pending) << c.isFriend;
        EXPECT_EQ(Shown(row->bDelete), c.remove) << c.isFriend;
        EXPECT_EQ(row->friendMark->activeSelf(), c.remove) << c.isFriend;
    }
    // Ending a friendship asks the service and gives the invitation back.
    server().Script("/services/onlineDeleteFriend.php", LoopbackReply::Json(Ok("true")));
    // The row still holds the last case's player with mark "2", so there is a friendship to end
    // and the request names U2.
    row->DeleteFriend(false);
    StepUntil([&] { return Shown(row->bInvite); });
    EXPECT_FALSE(Shown(row->bDelete));
    EXPECT_FALSE(row->friendMark->activeSelf());
    EXPECT_EQ(server().RequestsTo("/services/onlineDeleteFriend.php").back().Field("friend"), "U2");
}

TEST_F(ClubHousePlayersTest, AFailedLobbyCountLeavesTheStatusAsItWas) {
    server().Script(kCount, LoopbackReply::Json(Refused("no lobby")));
    row->SetData(Player("Club_House_English_1", "", true));
    // A refused count changes no widget, so the log line is the only sign that the reply has been
    // handled. Checking earlier would pass without testing anything.
    StepUntil([&] { return Logged("GETPLAYERSINLOBBY: THERE WAS AN ERROR GETTING LOBBY INFO."); });
    EXPECT_EQ(row->rStatus->text(), "");
    EXPECT_FALSE(Shown(row->bGo));
}

TEST_F(ClubHousePlayersTest, ARowsButtonsSoundOnceWhenPointedAtAndClicked) {
    row->SetData(Player("", "", true, "2"));
    // Filling the row twice is deliberate: the listener count below must still be 1, or one hover
    // would sound twice.
    row->SetData(Player("", "", true, "2"));
    engine::SceneObject& remove = row->bDelete->gameObject();
    ASSERT_TRUE(InterfaceSound::HasHoverSound(remove));
    ASSERT_TRUE(InterfaceSound::HasClickSound(remove));
    EXPECT_FALSE(InterfaceSound::HasHoverSound(row->bInvite->gameObject())) << "hidden: no sound";
    EXPECT_TRUE(InterfaceSound::HasHoverSound(row->bPlayer->gameObject()));
    EXPECT_EQ(remove.GetComponent<engine::EventTrigger>()->onPointerEnter.listenerCount(), 1u)
        << "a row filled again adds no second sound";

    // The screen is closed in this test: the pointer's handlers are called as the event system
    // calls them on a shown row.
    engine::PointerEventData pointer(nullptr);
    remove.GetComponent<engine::EventTrigger>()->OnPointerEnter(pointer);
    EXPECT_TRUE(sound->hoverSource->isPlaying());
    EXPECT_EQ(sound->hoverSource->clip, sound->hover);
    EXPECT_FALSE(sound->source->isPlaying()) << "a hover is no click";
    // The click sound comes beside the button's own action, which still runs.
    server().Script("/services/onlineDeleteFriend.php", LoopbackReply::Json(Ok("true")));
    // The click sound hangs on a ClickTrigger and the action on the button's onClick. No event
    // system reaches a closed screen, so the test calls both, as one real click would.
    remove.GetComponent<engine::ClickTrigger>()->OnPointerClick(pointer);
    row->bDelete->onClick.Invoke();
    EXPECT_TRUE(sound->source->isPlaying());
    EXPECT_EQ(sound->source->clip, sound->click);
    // The request reaching the server proves that the button's own action survived the added
    // sound.
    StepUntil([&] { return !server().RequestsTo("/services/onlineDeleteFriend.php").empty(); });

    // A cleaned row gives up its sounds, since the next player may show other buttons.
    row->Clean();
    EXPECT_FALSE(InterfaceSound::HasHoverSound(remove));
    EXPECT_FALSE(InterfaceSound::HasClickSound(remove));
}

TEST_F(ClubHousePlayersTest, TheTablesRowsAreFilledFromThePlayersPage) {
    server().Script("/services/clubHouseGetOnlinePlayers.php",
                    LoopbackReply::Json(Ok(R"({"rows":[{"userId":"U7","nick":"Cid"},)"
                                           R"({"userId":"U8","nick":"Dee","isFriend":"1"}],)"
                                           R"("nextUpdate":0,"numRows":2})")));
    // This test has no MenuManager to open the screen, so it is activated by hand before the table
    // loads.
    playersMenu->gameObject().SetActive(true);
    table->LoadData("0", 0);
    // Only the first row is waited for. The second is read straight after, so one reply has to
    // fill the whole page in the same frame.
    StepUntil([&] { return row->rNick->text() == "Cid"; });
    auto* second = static_cast<PlayerTableRow*>(table->pageRows[1].get());
    EXPECT_EQ(second->rNick->text(), "Dee");
    EXPECT_TRUE(Shown(second->bPending));
    // The row identifies its player by user id, not by the nick it shows.
    EXPECT_EQ(row->Player(), "U7");
}

TEST_F(ClubHousePlayersTest, TheModeSelectionStartsAtTheDefaultModeAndCreatesTheChosenOne) {
    engine::SceneObject& managers = Create("Managers");
    managers.AddComponent<MenuManager>();
    auto& manager = managers.AddComponent<ClubHouseManager>();
    manager.defaultGameMode = ScoreType::Distance;
    ModeSelectionMenu& modes = Scenes::BuildModeSelection(*canvas);
    auto& selector = static_cast<OptionSelector&>(*modes.options.front());
    // Moves the option off the default first, so that opening the menu has something to reset. It
    // also takes the changed colour, which opening must clear again.
    modes.SetValue(0, "3", true, true);
    EXPECT_EQ(selector.text->color(), ModeSelectionMenu::kChangedColor);
    modes.OpenModeSelection();
    EXPECT_TRUE(modes.gameObject().activeSelf());
    // The manager's default, Distance, arrives as option "2" in the selector and as 2 in
    // gameModeId; the two have to agree.
    EXPECT_EQ(selector.GetString(), "2");
    EXPECT_EQ(modes.gameModeId, 2);
    EXPECT_EQ(selector.text->color(), ModeSelectionMenu::kFixedColor) << "a change is no highlight";
    // One step on from Distance is PuttingGreen. The selector has to pass the change to the menu,
    // because CreateMatch is expected to use the mode chosen here and not the manager's default.
    selector.OnNextClicked();
    EXPECT_EQ(modes.gameModeId, static_cast<int>(ScoreType::PuttingGreen));
    modes.CreateMatch();
    EXPECT_TRUE(manager.IsCreatingMatch());
    EXPECT_EQ(manager.GetCurrentMatchInfo().scoreType, ScoreType::PuttingGreen);
}

TEST_F(ClubHousePlayersTest, ThePlayersScreenLeadsIntoAClubHouseOnlyFromOutsideOne) {
    engine::SceneObject& managers = Create("Managers");
    auto& menus = managers.AddComponent<MenuManager>();
    menus.Open(*playersMenu);
    EXPECT_TRUE(playersMenu->btnClubHouse->activeSelf());
    // Closes the screen so that the same object can be opened a second time, now from inside a
    // club house.
    menus.Back();
    engine::SceneObject& house = Create("House");
    auto& clubMenu = house.AddComponent<ClubMenuV2>();
    // The club menu is a bare component with only this field set, which is all that Switch needs
    // here to reach the players screen.
    clubMenu.playersMenu = playersMenu;
    menus.Open(clubMenu);
    clubMenu.Switch();
    EXPECT_TRUE(playersMenu->gameObject().activeSelf());
    // The first opening left this button visible, so the screen has to decide again on every
    // opening.
    EXPECT_FALSE(playersMenu->btnClubHouse->activeSelf());
    EXPECT_TRUE(playersMenu->PreBack());
    EXPECT_TRUE(Logged("Already in a Club House"));
}

}  // namespace
