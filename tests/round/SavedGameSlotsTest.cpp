#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "account/ClubSelector.h"
#include "account/PlayerData.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneObject.h"
#include "engine/net/Record.h"
#include "platform/MenuManager.h"
#include "platform/MenuMessage.h"
#include "round/GameEvents.h"
#include "round/GameInfo.h"
#include "round/GameSaver.h"
#include "round/GameSaverUtil.h"
#include "round/GolfLoader.h"
#include "round/GolfManager.h"
#include "round/SavedGameChecker.h"
#include "round/SavedGameGC.h"
#include "round/SavedGameGeneric.h"
#include "round/SavedGameMG.h"
#include "round/SavedGameZELK.h"
#include "round/ScoreLogicGC.h"
#include "round/TurnManager.h"
#include "shot/BallSetter.h"
#include "shot/BallState.h"
#include "shot/PlayerSetter.h"
#include "shot/ServeZone.h"
#include "tests/round/SavedGameFixture.h"

namespace {

using namespace Tarsel;

// Games played through the round's entry points (the ball comes to rest where the test puts
// it), saved to the preference store's slots and offered again by the set-up screens' checks.
class SavedGameSlotsTest : public golftest::SavedGameFixture {
protected:
    // A round of `holes` par-4 holes for the local player alone.
    static std::shared_ptr<GameInfo> Course(int holes, GameMode mode = GameMode::Competition) {
        auto game = MakeGame(ScoreType::Classic, mode);
        game->numHoles = holes;
        game->holesInfo.clear();
        for (int h = 1; h <= holes; ++h) {
            HolesInfo hole;
            hole.name = "Hole " + std::to_string(h);
            hole.holeNum = h;
            hole.par = 4;
            hole.handicap = h;
            game->holesInfo.push_back(hole);
        }
        return game;
    }

    // The saved-game screens under the menu canvas (found also while hidden).
    static engine::SceneObject& Screen(const std::string& name) {
        return engine::SceneObject::Find("Canvas/SavedGames")->transform().Find(name)->gameObject();
    }
    static SavedGameChecker& Checker(const std::string& mode) {
        return *Screen("SavedGameCheck" + mode).GetComponent<SavedGameChecker>();
    }
    static MenuMessage& Message(const std::string& name) {
        return *Screen(name).GetComponent<MenuMessage>();
    }
    bool IsOpen(const std::string& name) {
        return menus().GetCurrentMenu() == &Message(name) &&
               Message(name).gameObject().activeSelf();
    }

    // A saved course game as a slot holds it, without playing one.
    static std::string SavedCourse(bool valuable, int fee) {
        SavedGameGC sg;
        sg.description = "Golf Course";
        sg.gameInfo = *Course(3);
        sg.gameInfo.valuable = valuable;
        sg.gameInfo.tournamentFee = fee;
        sg.currentHole = 1;
        sg.score.Reset(3);
        SavedGameGeneric envelope;
        envelope.scoreType = ScoreType::Classic;
        envelope.savedGame = engine::ToJsonText(sg);
        return engine::ToJsonText(envelope);
    }
};

TEST_F(SavedGameSlotsTest, ACountedRoundKeepsOneSlotThatSaveAndExitMovesToItsMode) {
    // A course game saved long ago; the new one takes its place at its first stop.
    world().prefs().SetString("SavedGameClassic", SavedCourse(false, 0));
    ASSERT_TRUE(StartGame(Course(3)));
    EXPECT_EQ(Slots(), (std::vector<std::string>{"Classic"})) << "nothing is saved before a stop";

    Stroke(true, 30.0f);
    EXPECT_TRUE(autoAtStop_) << "saved before the stop event is raised";
    EXPECT_EQ(Slots(), (std::vector<std::string>{"Auto"}));
    const std::string afterFirst = GameSaverUtil::GetSavedGameEncoded("Auto");
    Stroke(true, 5.0f);
    EXPECT_EQ(Slots(), (std::vector<std::string>{"Auto"}));
    EXPECT_NE(GameSaverUtil::GetSavedGameEncoded("Auto"), afterFirst) << "rewritten at each stop";
    EXPECT_EQ(GameSaverUtil::GetScoreType("Auto"), ScoreType::Classic);
    EXPECT_EQ(GameSaverUtil::GetScoreType("Online"), ScoreType::None);

    const std::string saved = GameSaverUtil::GetSavedGameEncoded("Auto");
    saver().OnSaveGameAndExitClicked();
    ASSERT_TRUE(AtMenu());
    EXPECT_EQ(loader().CurrentScene(), "Forest");
    EXPECT_EQ(Slots(), (std::vector<std::string>{"Classic"}));
    EXPECT_EQ(GameSaverUtil::GetSavedGameEncoded("Classic"), saved);
}

TEST_F(SavedGameSlotsTest, WhatAStopLeavesByKindOfGame) {
    struct Case {
        ScoreType mode;
        GameMode gameMode;
        std::vector<std::string> slots;
    };
    const std::vector<Case> cases = {
        {ScoreType::Classic, GameMode::Individual, {"Auto"}},
        {ScoreType::Classic, GameMode::Practice, {}},
        {ScoreType::Distance, GameMode::Competition, {"Auto"}},
        {ScoreType::Distance, GameMode::Practice, {}},
        {ScoreType::Minigolf, GameMode::Tournament, {"Auto"}},
        // A lesson has no saver: its stop goes on to the panels and the stop event.
        {ScoreType::Learning, GameMode::Learning, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::EnumName(c.mode) + " " + engine::EnumName(c.gameMode));
        ASSERT_TRUE(StartGame(c.mode == ScoreType::Classic ? Course(3, c.gameMode)
                                                           : MakeGame(c.mode, c.gameMode)));
        const int stopsBefore = stopCount_;
        Stroke(true, 20.0f);
        EXPECT_EQ(stopCount_, stopsBefore + 1);
        EXPECT_EQ(Slots(), c.slots);
        if (!c.slots.empty()) {
            EXPECT_EQ(GameSaverUtil::GetScoreType("Auto"), c.mode);
        }
        saver().OnExitClicked();
        ASSERT_TRUE(AtMenu());
        EXPECT_EQ(Slots(), std::vector<std::string>{}) << "exit without saving keeps nothing";
    }
}

TEST_F(SavedGameSlotsTest, TheEnvelopeOfAMiniGolfGameHoldsItsRecord) {
    ASSERT_TRUE(StartGame(MakeGame(ScoreType::Minigolf, GameMode::Competition)));
    Stroke(true, 3.0f);
    SavedGameGeneric envelope;
    ASSERT_FALSE(engine::FromJsonText(GameSaverUtil::GetSavedGameEncoded("Auto"), envelope));
    EXPECT_EQ(static_cast<int>(envelope.scoreType), 4);
    SavedGameMG record;
    ASSERT_FALSE(engine::FromJsonText(envelope.savedGame, record));
    EXPECT_EQ(record.gameInfo.scoreType, ScoreType::Minigolf);
    // The stroke rests off every mini-golf course: the stroke and its out-of-course penalty.
    EXPECT_EQ(record.score.strokesPerHole[0], 2);
}

TEST_F(SavedGameSlotsTest, AFinishedRoundLeavesNoSlot) {
    world().prefs().SetString("SavedGameClassic", SavedCourse(false, 0));
    ASSERT_TRUE(StartGame(Course(1)));
    Stroke(true, 30.0f);
    EXPECT_EQ(Slots(), (std::vector<std::string>{"Auto"}));
    Stroke(true, 0.0f, true);
    ASSERT_TRUE(gm().IsFinished());
    EXPECT_EQ(Slots(), std::vector<std::string>{});
}

TEST_F(SavedGameSlotsTest, AbandoningAsksByHandicapAndFeeAndPenalisesOnlyACountedGame) {
    struct Case {
        bool valuable;
        int fee;
        const char* screen;  // none: abandoned at once
        float handicapAfter;
    };
    const std::vector<Case> cases = {
        {true, 0, "MenuAbandonValuable", 18.1f},
        {true, 5, "MenuAbandonValuableAndFee", 18.1f},
        {false, 5, "MenuAbandonFee", 18.0f},
        {false, 0, nullptr, 18.0f},
    };
    // The run's first menu start passes the version gate and logs the player in, whose reply
    // is the record the cases then set up.
    gm().GoMainMenu();
    ASSERT_TRUE(AtMenu());
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.screen ? c.screen : "at once"));
        player().Handicap = 18.0f;
        player().ZelkFees = 100;
        server().ClearRequests();
        auto game = Course(3);
        game->valuable = c.valuable;
        game->tournamentFee = c.fee;
        ASSERT_TRUE(StartGame(game));
        Stroke(true, 30.0f);
        ASSERT_TRUE(GameSaverUtil::HasAutoSave());

        saver().OnAbandonAndExitClicked();
        if (c.screen != nullptr) {
            MenuBase* top = menus().GetCurrentMenu();
            ASSERT_NE(top, nullptr);
            EXPECT_EQ(top->gameObject().name(), c.screen);
            EXPECT_TRUE(GameSaverUtil::HasAutoSave()) << "nothing happens before the confirm";
            saver().OnAbandonConfirm();
        }
        ASSERT_TRUE(AtMenu());
        EXPECT_EQ(Slots(), std::vector<std::string>{});
        EXPECT_FLOAT_EQ(player().Handicap, c.handicapAfter);
        const std::string setHandicap = "/services/playerSetHandicap.php";
        if (c.valuable) {
            ASSERT_TRUE(RunUntil([&] { return !server().RequestsTo(setHandicap).empty(); }, 200));
            ASSERT_EQ(server().RequestsTo(setHandicap).size(), 1u);
            EXPECT_EQ(server().RequestsTo(setHandicap).front().Field("handicap"), "18.1");
        } else {
            Step(20);
            EXPECT_TRUE(server().RequestsTo(setHandicap).empty());
        }
    }
}

TEST_F(SavedGameSlotsTest, WithNothingToOfferTheNewGameStartsAtOnce) {
    struct Case {
        const char* what;
        bool saving;
        std::string slot;  // written to "SavedGameClassic" when not empty
        bool badge;
    };
    const std::vector<Case> cases = {
        {"no saved game", true, "", false},
        {"saving switched off", false, SavedCourse(false, 0), false},
        {"a damaged saved game", true, "{\"scoreType\":0,\"savedGame\":\"{\\\"cur", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        world().prefs().DeleteAll();
        if (!c.slot.empty()) {
            world().prefs().SetString("SavedGameClassic", c.slot);
        }
        saver().enableSaveGame = c.saving;
        SavedGameChecker& check = Checker("Classic");
        engine::SceneObject& badge = Create("Badge");
        check.activateObject = &badge;
        check.gameObject().SetActive(false);
        check.gameObject().SetActive(true);
        EXPECT_EQ(badge.activeSelf(), c.badge);
        int started = 0;
        engine::Subscription start = check.OnStartNew.Subscribe([&] { ++started; });
        check.Check();
        EXPECT_EQ(started, 1);
        EXPECT_FALSE(Message("MenuResumeGame").gameObject().activeSelf());
    }
    // The damaged one was set aside, whole, and is offered to no one.
    EXPECT_FALSE(GameSaverUtil::Exists("Classic"));
    EXPECT_EQ(world().prefs().GetString("DamagedSavedGameClassic"),
              "{\"scoreType\":0,\"savedGame\":\"{\\\"cur");
    EXPECT_TRUE(log().Contains("is unfit"));
    saver().enableSaveGame = true;
}

TEST_F(SavedGameSlotsTest, AScreenThatChecksOnItsOwnOffersTheGameWhenItStarts) {
    world().prefs().SetString("SavedGameClassic", SavedCourse(false, 0));
    for (bool autoSaved : {false, true}) {
        SCOPED_TRACE(autoSaved);
        engine::SceneObject& screen = Create("CourseSetUp");
        screen.SetActive(false);
        auto& check = screen.AddComponent<SavedGameChecker>();
        check.gameName = "Classic";
        check.loadMenu = &Message("MenuResumeGame");
        check.autoSaved = autoSaved;
        screen.SetActive(true);
        Step();
        EXPECT_EQ(IsOpen("MenuResumeGame"), autoSaved);
    }
}

TEST_F(SavedGameSlotsTest, DiscardingACountedGameIsConfirmedAndPenalisedOnce) {
    player().Handicap = 12.5f;
    world().prefs().SetString("SavedGameClassic", SavedCourse(true, 0));
    menus().Open(*engine::SceneObject::Find("Canvas")
                      ->transform()
                      .Find("PlayMenu")
                      ->gameObject()
                      .GetComponent<MenuBase>());
    SavedGameChecker& check = Checker("Classic");
    int started = 0;
    engine::Subscription start = check.OnStartNew.Subscribe([&] { ++started; });

    // The resume message shows the game; Cancel asks to confirm; cancelling goes back to the
    // offer and keeps the game.
    check.Check();
    ASSERT_TRUE(IsOpen("MenuResumeGame"));
    EXPECT_EQ(Message("MenuResumeGame").Text(), "Golf Course");
    Message("MenuResumeGame").OnCancelClicked();
    ASSERT_TRUE(IsOpen("MenuDiscardValuable"));
    Message("MenuDiscardValuable").OnCancelClicked();
    EXPECT_TRUE(IsOpen("MenuResumeGame"));
    EXPECT_TRUE(GameSaverUtil::Exists("Classic"));
    EXPECT_FLOAT_EQ(player().Handicap, 12.5f);
    EXPECT_EQ(started, 0);

    // Confirmed: the game is gone, the penalty counted once, and the new game starts from the
    // screen that asked.
    Message("MenuResumeGame").OnCancelClicked();
    Message("MenuDiscardValuable").OnOKClicked();
    EXPECT_FALSE(GameSaverUtil::Exists("Classic"));
    EXPECT_FLOAT_EQ(player().Handicap, 12.6f);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(menus().GetCurrentMenu()->gameObject().name(), "PlayMenu");
    const std::string setHandicap = "/services/playerSetHandicap.php";
    ASSERT_TRUE(RunUntil([&] { return !server().RequestsTo(setHandicap).empty(); }, 200));
    EXPECT_EQ(server().RequestsTo(setHandicap).size(), 1u);
    EXPECT_EQ(server().RequestsTo(setHandicap).front().Field("handicap"), "12.6");

    // A game with a fee asks with its own message; one that does not count is dropped at once.
    world().prefs().SetString("SavedGameClassic", SavedCourse(true, 20));
    check.Check();
    Message("MenuResumeGame").OnCancelClicked();
    EXPECT_TRUE(IsOpen("MenuDiscardFeeValuable"));
    Message("MenuDiscardFeeValuable").OnOKClicked();
    EXPECT_EQ(started, 2);
    EXPECT_FLOAT_EQ(player().Handicap, 12.7f);
    world().prefs().SetString("SavedGameClassic", SavedCourse(false, 0));
    check.Check();
    Message("MenuResumeGame").OnCancelClicked();
    EXPECT_FALSE(GameSaverUtil::Exists("Classic"));
    EXPECT_EQ(started, 3);
    EXPECT_FLOAT_EQ(player().Handicap, 12.7f);
    EXPECT_EQ(menus().GetCurrentMenu()->gameObject().name(), "PlayMenu");
}

TEST_F(SavedGameSlotsTest, ASavedOnlineTournamentMatchIsOfferedByTheCheckOfItsMode) {
    SavedGameZELK sg;
    sg.description = "ZELK";
    sg.gameInfo = *MakeGame(ScoreType::Points, GameMode::Online);
    sg.currentEvent = 1;
    sg.matchInfo = {{"isTournament", true}};
    SavedGameGeneric envelope;
    envelope.scoreType = ScoreType::Points;
    envelope.savedGame = engine::ToJsonText(sg);
    world().prefs().SetString("SavedGameOnline", engine::ToJsonText(envelope));

    int startedClassic = 0;
    engine::Subscription start = Checker("Classic").OnStartNew.Subscribe([&] { ++startedClassic; });
    Checker("Classic").Check();
    EXPECT_EQ(startedClassic, 1) << "not a course game";
    Checker("Points").Check();
    ASSERT_TRUE(IsOpen("MenuResumeGame"));
    EXPECT_EQ(Message("MenuResumeGame").Text(), "ZELK");

    // Not a tournament match: only the online screens offer it.
    sg.matchInfo = engine::Json::object();
    envelope.savedGame = engine::ToJsonText(sg);
    world().prefs().SetString("SavedGameOnline", engine::ToJsonText(envelope));
    int startedPoints = 0;
    engine::Subscription startPoints =
        Checker("Points").OnStartNew.Subscribe([&] { ++startedPoints; });
    Checker("Points").Check();
    EXPECT_EQ(startedPoints, 1);
}

// A saved online match is resumed only after the kick service says the player was not removed
// from its room; a removed player may go on offline or give the game up, which records his own
// removal from the saved room.
TEST_F(SavedGameSlotsTest, AnOnlineMatchAsksWhetherThePlayerWasRemovedBeforeItResumes) {
    const std::string isKicked = "/services/playerIsKicked.php";
    const std::string kick = "/services/playerKick.php";
    SavedGameZELK sg;
    sg.description = "ZELK";
    sg.room = "Room_saved";
    sg.gameInfo = *MakeGame(ScoreType::Points, GameMode::Online);
    sg.currentEvent = 1;
    sg.matchInfo = {{"isTournament", true}, {"roomName", "Room_saved"}};
    SavedGameGeneric envelope;
    envelope.scoreType = ScoreType::Points;
    envelope.savedGame = engine::ToJsonText(sg);
    world().prefs().SetString("SavedGameOnline", engine::ToJsonText(envelope));
    server().Script(isKicked, golftest::LoopbackReply::Json(R"({"status":"ok","msg":"true"})"));
    server().Script(kick, golftest::LoopbackReply::Json(R"({"status":"ok","msg":"true"})"));
    int started = 0;
    engine::Subscription start = Checker("Points").OnStartNew.Subscribe([&] { ++started; });

    Checker("Points").Check();
    ASSERT_TRUE(IsOpen("MenuResumeGame"));
    Message("MenuResumeGame").OnOKClicked();
    ASSERT_TRUE(RunUntil([&] { return IsOpen("MenuPlayerKicked"); }, 200));
    ASSERT_EQ(server().RequestsTo(isKicked).size(), 1u);
    EXPECT_EQ(server().RequestsTo(isKicked).front().Field("room"), "Room_saved");
    EXPECT_EQ(server().RequestsTo(isKicked).front().Field("id"), player().Nick);
    EXPECT_TRUE(gm().IsMainMenu()) << "nothing resumed yet";

    // Giving it up drops the slot and records the removal from the saved room.
    Message("MenuPlayerKicked").OnCancelClicked();
    EXPECT_FALSE(GameSaverUtil::Exists("Online"));
    EXPECT_EQ(started, 1);
    ASSERT_TRUE(RunUntil([&] { return !server().RequestsTo(kick).empty(); }, 200));
    EXPECT_EQ(server().RequestsTo(kick).front().Field("room"), "Room_saved");
    EXPECT_EQ(server().RequestsTo(kick).front().Field("id"), player().Nick);
}

// The program is ended after save and exit and started again over the same data folder.
TEST_F(SavedGameSlotsTest, ARoundSavedOnItsFifthHoleResumesThereAfterARestart) {
    player().ZelkFees = 100;
    auto game = Course(6);
    game->tournamentFee = 10;
    PointAtPanel();
    ASSERT_TRUE(StartGame(game));
    EXPECT_EQ(player().ZelkFees, 90);
    for (int hole = 0; hole < 4; ++hole) {
        SCOPED_TRACE(hole);
        Stroke(true, 0.0f, true);  // a hole in one
        ASSERT_TRUE(NextHole());
    }
    ASSERT_EQ(loader().CurrentScene(), "ForestClassic5");
    Stroke(true, 30.0f);
    Stroke(true, 4.0f);
    ScoreLogicGC& before = *gm().GetScoreLogic<ScoreLogicGC>();
    ASSERT_EQ(before.currentHole, 4);
    const std::vector<int> card = before.GetPlayerScore(0)->strokesPerHole;
    ASSERT_EQ(card, (std::vector<int>{1, 1, 1, 1, 2, 0}));
    const engine::Vector3 ballAt = ball().transform().position();
    const engine::Vector3 rigAt = rig().transform().position();
    const float ballDistance = rig().ballDistance;
    const engine::Vector3 zoneAt = serveZone().transform().position();
    const TurnData turnsBefore = turns().turnData;

    saver().OnSaveGameAndExitClicked();
    ASSERT_TRUE(AtMenu());
    ASSERT_EQ(Slots(), (std::vector<std::string>{"Classic"}));

    Restart();
    // The ground the ball rested on again, which the serve zone drops onto at the ball.
    GroundUnder(ballAt);
    player().ZelkFees = 90;
    ASSERT_TRUE(gm().IsMainMenu());
    SavedGameChecker& check = Checker("Classic");
    int started = 0;
    engine::Subscription start = check.OnStartNew.Subscribe([&] { ++started; });
    check.Check();
    ASSERT_TRUE(IsOpen("MenuResumeGame"));
    // The saved game's description: a competition round (no kind of its own) of medal play
    // over all holes.
    EXPECT_EQ(Message("MenuResumeGame").Text(), " MEDAL 18 holes");
    const int turnsBeforeResume = nextTurns();
    Message("MenuResumeGame").OnOKClicked();
    ASSERT_TRUE(RunUntil([&] { return nextTurns() > turnsBeforeResume; }, 300));

    EXPECT_EQ(started, 0);
    EXPECT_EQ(loader().CurrentScene(), "ForestClassic5");
    ScoreLogicGC& after = *gm().GetScoreLogic<ScoreLogicGC>();
    EXPECT_EQ(after.currentHole, 4);
    EXPECT_EQ(after.GetPlayerScore(0)->strokesPerHole, card);
    EXPECT_EQ(after.GetPlayerScore(0)->holesDone, 4);
    EXPECT_EQ(turns().turnData.turnOrder, turnsBefore.turnOrder);
    EXPECT_EQ(turns().GetCurrentTurn(), turnsBefore.nCurrentPlayer);
    EXPECT_FALSE(turns().turnData.isLoadedData);
    EXPECT_TRUE(ball().IsStopped());
    EXPECT_EQ(ball().transform().position(), ballAt);
    EXPECT_FLOAT_EQ(rig().ballDistance, ballDistance);
    // The play panel resumes the round with the next stroke: the serve zone and the player
    // move from where they stood at the save to the ball.
    auto flat = [](engine::Vector3 v) { return engine::Vector3(v.x, 0.0f, v.z); };
    EXPECT_GT((flat(zoneAt) - flat(ballAt)).magnitude(), 10.0f) << "saved before the walk";
    EXPECT_LT((flat(serveZone().transform().position()) - flat(ballAt)).magnitude(), 1.0f);
    EXPECT_LT((flat(rig().transform().position()) - flat(ballAt)).magnitude(), 1.0f);
    EXPECT_NE(rig().transform().position(), rigAt);
    EXPECT_EQ(player().ZelkFees, 90) << "the fee was paid when the round began";

    // The round goes on from where the ball lies, and its next stop saves it as before.
    Stroke(true, 0.0f, true);
    EXPECT_EQ(gm().GetScoreLogic<ScoreLogicGC>()->GetPlayerScore(0)->strokesPerHole[4], 3);
    EXPECT_EQ(Slots(), (std::vector<std::string>{"Auto"}));
}

TEST_F(SavedGameSlotsTest, TheClubInHandComesBackWithTheSavedGame) {
    // The rig's own club hand and inventory panel, and a course set to choose from.
    ASSERT_NE(gm().clubSelector, nullptr);
    ASSERT_NE(gm().inventoryPanel, nullptr);
    for (const char* level : {"Drive", "Iron7"}) {
        player().Inventory.items.emplace_back(level[0] == 'D' ? "ClassicWood" : "ClassicIron",
                                              level, "Basic", "");
    }
    PointAtPanel();
    ASSERT_TRUE(StartGame(Course(3)));
    const std::optional<Item> iron = player().GetBestClub(ClubType::ClassicIron, "Iron7");
    ASSERT_TRUE(iron);
    player().Equip(*iron, false, false);
    ClubSelector& hand = *gm().clubSelector;
    ASSERT_TRUE(hand.GetSelectedItem() && hand.GetSelectedItem()->SameClub(*iron));
    ASSERT_TRUE(hand.clubSelected);
    const ClubId club = hand.GetSelectedClub()->clubId;
    // The game is saved when the ball stops.
    Stroke(true, 120.0f);

    ASSERT_TRUE(SaveExitAndResume("Classic"));
    // The hole's start hands the player the driver; the saved game gives the iron back.
    ASSERT_TRUE(hand.GetSelectedItem());
    EXPECT_TRUE(hand.GetSelectedItem()->SameClub(*iron)) << hand.GetSelectedItem()->level;
    EXPECT_TRUE(hand.clubSelected);
    EXPECT_EQ(gm().clubType, ClubType::Iron);
    EXPECT_EQ(hand.GetSelectedClub()->clubId, club);

    // Saved before the player chose a club: none is chosen after it either.
    hand.clubSelected = false;
    Stroke(true, 60.0f);
    ASSERT_FALSE(hand.clubSelected);
    ASSERT_TRUE(SaveExitAndResume("Classic"));
    EXPECT_FALSE(hand.clubSelected);
}

}  // namespace
