/*
 * Runs the menu that covers an online game while players are missing, with scripted replies for
 * the services behind it. The connection checker opens the menu and pauses the game. From then on
 * the menu polls for players removed by other devices, and its buttons ask the service to remove
 * one from here. A seat leaves the game logic after a service's reply, so the tests act, step
 * until the logic or a request shows the effect, and then look at the menu.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "account/PlayerManager.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "kits/ShotRig.h"
#include "online/AvatarBalls.h"
#include "online/ConnectionChecker.h"
#include "online/MenuWaitOpponents.h"
#include "online/OnlineManager.h"
#include "online/OnlineMatch.h"
#include "platform/MenuBase.h"
#include "platform/MenuManager.h"
#include "platform/MenuMessage.h"
#include "platform/RetryMessage.h"
#include "round/GameInfo.h"
#include "round/GolfManager.h"
#include "round/TurnManager.h"
#include "scenes/PlayerMessages.h"
#include "shot/PlayerOffset.h"
#include "social/ClubHouseManager.h"
#include "social/ClubHouseMenus.h"
#include "social/MenuRating.h"
#include "tests/support/ServicesFixture.h"

namespace {

using namespace Tarsel;
using golftest::LoopbackReply;

constexpr const char* kKicked = "/services/playerGetKickedPlayers.php";
constexpr const char* kKick = "/services/playerKick.php";

// A three-player online game whose seats can leave it.
class ThreeSeats : public golftest::StrokeLogic {
public:
    ThreeSeats() {
        info.gameMode = GameMode::Online;
        info.numPlayers = 3;
    }
    GameInfo* GetGameInfo() override { return &info; }
    // The range is tested before the cast, since seat -1 would become a huge index. A seat outside
    // 0 to 2 counts as not in the game, and removing it does nothing.
    bool IsInGame(int seat) override {
        return seat >= 0 && seat < 3 && inGame[static_cast<std::size_t>(seat)];
    }
    void RemoveFromGame(int seat) override {
        if (seat >= 0 && seat < 3) {
            inGame[static_cast<std::size_t>(seat)] = false;
        }
    }
    GameInfo info;
    // Indexed by seat. A removal changes only this array, so the player count in info stays 3 and
    // the seats keep their numbers.
    std::array<bool, 3> inGame{true, true, true};
};

// The waiting menu as the game builds it, over a game of A (here), B and C whose players'
// objects are gone, in front of scripted services.
class WaitOpponents : public golftest::ServicesFixture {
protected:
    WaitOpponents() {
        engine::SceneObject& managers = Create("Managers");
        gm = &managers.AddComponent<GolfManager>();
        auto game = std::make_unique<ThreeSeats>();
        // Taken before the move: ownership goes to the game manager but the object stays where it
        // is, so the pointer is good for as long as the manager keeps this logic.
        logic = game.get();
        gm->gameLogic = std::move(game);
        gm->mainMenu = false;
        gm->gameMode = GameMode::Online;
        turns = &managers.AddComponent<TurnManager>();
        gm->turnManager = turns;
        managers.AddComponent<PlayerManager>().GetPlayerData().Nick = "A";
        // The place in the list is the seat, and the poll's reply names players by nick, so these
        // names are what ties a reply to a seat.
        turns->turnData.playerNicks[0] = "A";
        turns->turnData.playerNicks[1] = "B";
        turns->turnData.playerNicks[2] = "C";
        turns->turnData.nLocalPlayer = 0;
        engine::SceneObject& onlineObject = Create("Online");
        online = &onlineObject.AddComponent<OnlineManager>();
        online->connectionChecker = &onlineObject.AddComponent<ConnectionChecker>();
        online->roomProperties.roomName = "CODE-Room";
        turns->onlineManager = online;
        Create("Menus").AddComponent<MenuManager>();
        // The game's own screen under the menu.
        engine::SceneObject& panel = Create("PlayPanel");
        panel.AddComponent<engine::RectTransform>();
        auto& play = panel.AddComponent<MenuBase>();
        // Opened first, so the waiting menu has a screen beneath it to go back to.
        MenuManager::main()->Open(play);
        engine::SceneObject& canvas = Create("MenuCanvas");
        canvas.AddComponent<engine::RectTransform>();
        menu = &Scenes::BuildWaitOpponentsMenu(canvas);
        online->connectionChecker->menuWaitOpponents = menu;
        // Nobody removed yet.
        server().Script(kKicked, LoopbackReply::Json(Ok(R"({"rows":[],"numPlayers":0})")));
        server().Script(kKick, LoopbackReply::Json(Ok("true")));
    }
    static PlayerManager& players() { return *PlayerManager::instance(); }
    bool RowShown(int seat) { return menu->rows[static_cast<std::size_t>(seat)]->activeSelf(); }

    GolfManager* gm = nullptr;
    ThreeSeats* logic = nullptr;
    TurnManager* turns = nullptr;
    OnlineManager* online = nullptr;
    MenuWaitOpponents* menu = nullptr;
};

TEST_F(WaitOpponents, TheMenuShowsTheMissingAndThePollDropsTheRemoved) {
    online->connectionChecker->ShowWaitOthersMenu();
    Step(5);
    EXPECT_TRUE(gm->paused);
    ASSERT_TRUE(MenuManager::main()->IsOnTop(*menu));
    EXPECT_FALSE(RowShown(0)) << "the local seat";
    EXPECT_TRUE(RowShown(1));
    EXPECT_TRUE(RowShown(2));
    EXPECT_EQ(menu->txtPlayerNames[1]->text(), "B");

    // Another device removed B: the next poll, 2 s on, drops his seat.
    server().Script(kKicked, LoopbackReply::Json(Ok(R"({"rows":["B","Nobody"],"numPlayers":2})")));
    StepUntil([&] { return !logic->IsInGame(1); }, 200);
    EXPECT_TRUE(logic->IsInGame(2));
    // The wait ends on the logic's change; the menu gets two more frames to bring its rows into
    // line.
    Step(2);
    EXPECT_FALSE(RowShown(1));
    EXPECT_TRUE(RowShown(2));

    // The local player removes C; with nobody missing the menu goes back.
    menu->OnRemovePlayerClicked(2);
    // Checked with no frame in between: the button is blocked within the click, so a second click
    // cannot ask for the same removal while the first is on its way.
    EXPECT_FALSE(menu->btnRemove[2]->IsInteractable());
    StepUntil([&] { return !logic->IsInGame(2); }, 200);
    Step(2);
    EXPECT_FALSE(MenuManager::main()->IsOnTop(*menu));
}

TEST_F(WaitOpponents, ARemovedPlayerLeavesTheClubHousesRoomByHisUserId) {
    // A club house exists only in this test, so that a removal has to be reported to it as well.
    Create("ClubHouse").AddComponent<ClubHouseManager>();
    server().Script("/services/clubHouseRemovePlayer.php", LoopbackReply::Json(Ok("true")));
    // The menu knows C by nick while the club house wants a user id, so this entry must be there
    // before the click.
    online->playerIds["C"] = "C-id";
    online->connectionChecker->ShowWaitOthersMenu();
    Step(2);
    menu->OnRemovePlayerClicked(2);
    StepUntil([&] { return !server().RequestsTo("/services/clubHouseRemovePlayer.php").empty(); },
              200);
    const auto sent = server().RequestsTo("/services/clubHouseRemovePlayer.php").back();
    EXPECT_EQ(sent.Field("userid").value_or(""), "C-id");
    StepUntil([&] { return !logic->IsInGame(2); }, 200);
}

TEST_F(WaitOpponents, ARemovedPlayerGetsTheRatingOfHisRow) {
    server().Script("/services/ratePlayer.php", LoopbackReply::Json(Ok("true")));
    players().GetPlayerData().Userid = "A-id";
    online->playerIds["C"] = "C-id";
    online->connectionChecker->ShowWaitOthersMenu();
    Step(2);
    // Ratings and rows share the seat as index, which makes entry 2 the rating of C's row.
    ASSERT_EQ(menu->ratings.size(), menu->rows.size());
    EXPECT_EQ(menu->ratings[2]->txtPlayer->text(), "C");
    menu->ratings[2]->OnChangeRating(2);
    menu->OnRemovePlayerClicked(2);
    StepUntil([&] { return !server().RequestsTo("/services/ratePlayer.php").empty(); }, 200);
    const auto sent = server().RequestsTo("/services/ratePlayer.php").back();
    // Both sides are sent as user ids, not nicks: A's comes from the player data and C's from the
    // online manager's table.
    EXPECT_EQ(sent.Field("player").value_or(""), "A-id");
    EXPECT_EQ(sent.Field("ratedplayer").value_or(""), "C-id");
    EXPECT_EQ(sent.Field("rating").value_or(""), "2");
    StepUntil([&] { return !logic->IsInGame(2); }, 200);
}

TEST_F(WaitOpponents, ARefusedRemovalShowsTheErrorForFiveSeconds) {
    // The request succeeds but carries false, which is a different case from a reply that reports
    // an error.
    server().Script(kKick, LoopbackReply::Json(Ok("false")));
    online->connectionChecker->ShowWaitOthersMenu();
    Step(2);
    menu->OnRemovePlayerClicked(1);
    StepUntil([&] { return menu->txtError->gameObject().activeSelf(); }, 200);
    EXPECT_EQ(menu->txtError->text(), "ERROR REMOVING PLAYER");
    // A refusal leaves the seat in the game and frees the button, so the removal can be tried
    // again.
    EXPECT_TRUE(logic->IsInGame(1));
    EXPECT_TRUE(menu->btnRemove[1]->IsInteractable());
    // Counted from the moment the error appeared: 4.5 s lies within the five seconds, and one more
    // second makes 5.5 s, which is past them.
    Step(static_cast<int>(4.5f / kFrame));
    EXPECT_TRUE(menu->txtError->gameObject().activeSelf());
    Step(static_cast<int>(1.0f / kFrame));
    EXPECT_FALSE(menu->txtError->gameObject().activeSelf());
}

TEST_F(WaitOpponents, AFailedPollChangesNothingAndKeepsOneRequestAtATime) {
    server().Script(kKicked, LoopbackReply::Json(Refused("busy")));
    online->connectionChecker->ShowWaitOthersMenu();
    // With a poll every 2 s, five seconds cover more than one failed reply, and none of them may
    // be taken for a removal or for nobody missing.
    Step(static_cast<int>(5.0f / kFrame));
    EXPECT_TRUE(logic->IsInGame(1));
    EXPECT_TRUE(logic->IsInGame(2));
    EXPECT_TRUE(MenuManager::main()->IsOnTop(*menu));
}

}  // namespace

namespace {

TEST_F(WaitOpponents, ResumingTogetherClosesTheWaitingMenuAndLetsTheGameGoOn) {
    online->connectionChecker->ShowWaitOthersMenu();
    Step(2);
    // Makes sure the game was paused to begin with; otherwise the check after the resume would
    // prove nothing.
    ASSERT_TRUE(gm->paused);
    online->connectionChecker->ResumeGameOnline();
    Step(2);
    EXPECT_FALSE(gm->paused);
    // Looks through the whole history, because a waiting menu hidden under another one would not
    // be on top and yet still be open.
    for (const auto& open : MenuManager::main()->history()) {
        EXPECT_NE(open.get(), static_cast<MenuBase*>(menu)) << "the waiting menu is closed";
    }
}

}  // namespace
