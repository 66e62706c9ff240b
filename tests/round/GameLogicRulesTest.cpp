/*
 * Plays whole strokes in started games and checks the rules that follow a stop: what the main
 * action does next, who plays next, when hole and game end, and which club is in hand. A typical
 * test starts a game, calls PlaceAndHit(), then Rest(), which moves the ball to its lie and waits
 * for the stop event. Rest() needs a ball already hit, so the two are called in that order. The
 * fixture counts stop events to know when the round has dealt with a stroke. The last two tests
 * build a club hand and check the start of games and holes instead.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "account/ClubSelector.h"
#include "account/InventoryPanel.h"
#include "account/PlayerData.h"
#include "competition/GolfAchievements.h"
#include "core/DistanceUnits.h"
#include "core/SystemConfig.h"
#include "displays/PlayPanel.h"
#include "engine/core/EnumNames.h"
#include "engine/core/SceneObject.h"
#include "kits/CourseKit.h"
#include "round/EventManager.h"
#include "round/GameEvents.h"
#include "round/GameInfo.h"
#include "round/GameLogicPG.h"
#include "round/GolfManager.h"
#include "round/ScoreLogicPG.h"
#include "round/TurnManager.h"
#include "scenes/ClubAssembly.h"
#include "shot/BallSetter.h"
#include "shot/BallState.h"
#include "shot/Club.h"
#include "shot/ControllerSelector.h"
#include "shot/PlayerSetter.h"
#include "tests/support/ClubAim.h"
#include "tests/support/FakeAchievementsDB.h"
#include "tests/support/GameFixture.h"

namespace {

using namespace Tarsel;

// Shots played through the round's entry points; the ball is put where it comes to rest, over a
// patch of course that gives its lie (and a cup when it is holed).
class GameLogicRulesTest : public golftest::GameFixture {
protected:
    // A failed ASSERT leaves this helper only, not the test that called it. The two checks
    // separate a ball that was not placed from a hit that did not count.
    void PlaceAndHit() {
        golftest::SetTheBallAtServeZone(*this);
        ASSERT_TRUE(ball().IsPlaced());
        gm().OnClubHit();
        ASSERT_TRUE(ball().IsHit());
    }
    // The ball rests `distance` metres short of the main hole (or out on an open range), or in
    // the cup numbered `cup` (-1: a cup without a number).
    void Rest(float distance, bool holed = false, int cup = -1) {
        // An open range has no hole, so a point 300 along z stands in for it.
        const engine::Vector3 hole =
            gm().hole ? gm().hole->transform().position() : engine::Vector3(0.0f, 0.0f, 300.0f);
        // The ball lies short of the hole along z by the distance plus 0.055. Rest(3.0f) therefore
        // puts it 3.055 from the hole's position and Rest(0.0f) 0.055 from it; when holed, the cup
        // is laid at that same resting point.
        const engine::Vector3 rest = hole - engine::Vector3(0.0f, 0.0f, distance + 0.055f);
        golftest::CourseKit::SetMasks(ball());
        // The ground has to match the game: a green for putting, rough1 elsewhere, since the stop
        // reads the lie under the ball.
        kit_.Ground(gm().IsPuttingGreen() ? "green" : "rough1", rest, 2.0f);
        if (holed) {
            golftest::CourseKit::CupCollider(rest, cup);
        }
        ball().transform().SetPosition(rest + engine::Vector3(0.0f, 0.0213f, 0.0f));
        ball().SetStateStop(false);
        // Waits for a stop event newer than the last one handled. Remembering the count afterwards
        // lets a test call Rest() again for a second stroke without being satisfied by the first
        // stop.
        ASSERT_TRUE(RunUntil([&] { return stops_ > stopsBefore_; }, 100));
        stopsBefore_ = stops_;
    }
    void SetUp() override {
        // The base fixture is set up before the event is subscribed to, and every test here relies
        // on that subscription through Rest().
        GameFixture::SetUp();
        subscription_ = GameEvents::instance()->onStopBall.Subscribe([this] { ++stops_; });
    }
    // Dereferences the logic as GameLogicPG without a check, so it is meant for games started with
    // ScoreType::PuttingGreen.
    GameLogicPG& pg() { return *gm().GetGameLogic<GameLogicPG>(); }

    // A member rather than a local of Rest(), so the kit lasts as long as the test that plays on
    // its ground.
    golftest::CourseKit kit_;
    engine::Subscription subscription_;
    int stops_ = 0;
    int stopsBefore_ = 0;
};

TEST_F(GameLogicRulesTest, AfterAStrokeTheMainActionTakesThePlayerToHisBall) {
    ASSERT_TRUE(StartGame(MakeGame(ScoreType::PuttingGreen, GameMode::Competition)));
    PlaceAndHit();
    Rest(3.0f);
    ASSERT_TRUE(pg().isNextStroke);

    // The first action uses up the pending stroke: isNextStroke is cleared, the ball keeps its
    // place and the panel announces the player. Only the second action looks at the distance, and
    // 3 m is beyond the limit of 2.0.
    EXPECT_TRUE(gm().OnMainAction(false));
    EXPECT_FALSE(pg().isNextStroke);
    EXPECT_TRUE(ball().IsStopped()) << "the ball is played where it lies";
    EXPECT_EQ(playPanel().TurnLine(), "Tester IS READY");

    // No stroke pending: 2.0 or more from the hole the ball is set again.
    EXPECT_TRUE(gm().OnMainAction(false));
    EXPECT_TRUE(ball().IsWait());
}

TEST_F(GameLogicRulesTest, CloseToTheHoleWithoutAStrokeTheMainActionDoesNothing) {
    ASSERT_TRUE(StartGame(MakeGame(ScoreType::PuttingGreen, GameMode::Competition)));
    PlaceAndHit();
    // 1.5 m is about 1.64 yards, below the limit of 2.0 in either unit, so this test needs no unit
    // setting.
    Rest(1.5f);
    gm().OnMainAction(false);  // to the ball
    // True means the action was accepted, not that something moved; the ball's state tells the two
    // apart.
    EXPECT_TRUE(gm().OnMainAction(false));
    EXPECT_TRUE(ball().IsStopped()) << "1.5 from the hole: no new placing";
}

// 1.9 m is 2.08 yards: far enough to set the ball again only for a player who sees yards.
TEST_F(GameLogicRulesTest, InMetresABallOnePointNineFromTheHoleStays) {
    // The unit setting exists before the game starts. In metres the limit compares 1.9 with 2.0,
    // so the ball stays.
    Create("SystemConfig").AddComponent<SystemConfig>().unitSystem = DistanceUnits::Metric;
    ASSERT_TRUE(StartGame(MakeGame(ScoreType::PuttingGreen, GameMode::Competition)));
    PlaceAndHit();
    Rest(1.9f);
    gm().OnMainAction(false);  // to the ball
    EXPECT_TRUE(gm().OnMainAction(false));
    EXPECT_TRUE(ball().IsStopped());
}

TEST_F(GameLogicRulesTest, InYardsTheSameBallIsSetAgain) {
    // Same lie, other unit: 1.9 m reads as about 2.08 yards, which passes 2.0, so the ball is set
    // again.
    Create("SystemConfig").AddComponent<SystemConfig>().unitSystem = DistanceUnits::US;
    ASSERT_TRUE(StartGame(MakeGame(ScoreType::PuttingGreen, GameMode::Competition)));
    PlaceAndHit();
    Rest(1.9f);
    gm().OnMainAction(false);  // to the ball
    EXPECT_TRUE(gm().OnMainAction(false));
    EXPECT_TRUE(ball().IsWait());
}

TEST_F(GameLogicRulesTest, AfterTheBallWasHoledTheMainActionDoesNothing) {
    auto game = MakeGame(ScoreType::PuttingGreen, GameMode::Competition);
    ASSERT_TRUE(StartGame(game));
    PlaceAndHit();
    // The number 99 matches no hole being played, so the ball is in a cup without having finished
    // its hole.
    Rest(0.0f, true, 99);  // another hole's cup: play goes on, the stroke counts
    EXPECT_TRUE(gm().GetScoreLogic()->currentShot.wrongHole);
    EXPECT_EQ(gm().GetScoreLogic()->GetShotNum(), 1);

    // Neither a new placing nor a move out of the cup may follow.
    gm().OnMainAction(false);
    EXPECT_TRUE(ball().IsStopped());
    EXPECT_TRUE(ball().IsAtHole(false));
}

TEST_F(GameLogicRulesTest, InPracticeEveryMainActionOnAStoppedBallSetsItAgain) {
    ASSERT_TRUE(StartGame(MakeGame(ScoreType::PuttingGreen, GameMode::Practice)));
    PlaceAndHit();
    // Well inside the limit of 2.0, and a single action is enough: practice neither checks the
    // distance nor spends an action on going to the ball first.
    Rest(0.5f);
    EXPECT_TRUE(gm().OnMainAction(false));
    EXPECT_TRUE(ball().IsWait());
}

TEST_F(GameLogicRulesTest, HolingOnTheLastHoleEndsTheHoleAndTheGameInOneCall) {
    auto game = MakeGame(ScoreType::PuttingGreen, GameMode::Competition);
    // With one hole to play, holing the ball there also ends the game.
    game->numHoles = 1;
    ASSERT_TRUE(StartGame(game));
    // The trigger counting and the finished-target counter are attached after the start and before
    // the stroke, so they see what this stroke causes.
    auto achievements = golftest::CountEveryTrigger(ScoreType::PuttingGreen);
    int finishedTargets = 0;
    auto sub = GameEvents::instance()->onFinishedTarget.Subscribe([&] { ++finishedTargets; });
    PlaceAndHit();

    Rest(0.0f, true);

    // Exactly one event: ending the game together with the hole must not report the target a
    // second time.
    EXPECT_EQ(finishedTargets, 1);
    EXPECT_TRUE(gm().IsFinished());
    EXPECT_TRUE(gm().controller->controllerMode) << "the hand holds the laser again";
    const auto triggers = golftest::SavedTriggers(*achievements);
    // Searched for rather than compared with the whole list, since the stroke may save other
    // triggers as well.
    EXPECT_NE(std::find(triggers.begin(), triggers.end(), EventManager::Events::OnFinishedGame),
              triggers.end());
    EXPECT_FALSE(gm().OnMainAction(false)) << "a finished game refuses the main action";
}

TEST_F(GameLogicRulesTest, NoShotsLeftRefusesTheMainAction) {
    auto game = MakeGame(ScoreType::Distance, GameMode::Competition);
    // One shot allowed and one played leaves zero, and from then on the action is refused with
    // false, unlike the close ball on the green, where it returns true and does nothing.
    game->maxShots = 1;
    ASSERT_TRUE(StartGame(game));
    PlaceAndHit();
    Rest(50.0f);
    EXPECT_EQ(gm().ShotsLeft(), 0);
    EXPECT_FALSE(gm().OnMainAction(false));
    EXPECT_TRUE(ball().IsStopped());
}

TEST_F(GameLogicRulesTest, TheMainActionIsRefusedWhilePaused) {
    ASSERT_TRUE(StartGame(MakeGame(ScoreType::Distance, GameMode::Competition)));
    // The pause alone causes the refusal; no ball has been placed or hit yet.
    gm().SetPause(true);
    EXPECT_FALSE(gm().OnMainAction(false));
}

TEST_F(GameLogicRulesTest, ASpectatorNeverHoldsTurnZero) {
    auto game = MakeGame(ScoreType::Distance, GameMode::Competition);
    game->numPlayers = 2;
    game->numBots = 1;
    // Two seats, the second a computer opponent. The spectator's seat 0 is out of the game, so the
    // first turn already goes to seat 1.
    game->spectatorMode = true;
    ASSERT_TRUE(StartGame(game));
    EXPECT_FALSE(gm().IsInGame(0));
    EXPECT_EQ(turns().GetCurrentTurn(), 1);
    EXPECT_TRUE(turns().IsBotTurn());
}

TEST_F(GameLogicRulesTest, OtherPlayersWaitAtTheirSpotsOnTheRange) {
    auto game = MakeGame(ScoreType::Distance, GameMode::Competition);
    game->numPlayers = 2;
    game->numBots = 1;
    // A single shot each makes the turn pass after the first stroke, which is what sends the local
    // player's rig to waiting spot 0.
    game->maxShots = 1;
    ASSERT_TRUE(StartGame(game));
    PlaceAndHit();
    Rest(80.0f);
    EXPECT_EQ(turns().GetCurrentTurn(), 1) << "no shots left: the turn passes";
    EXPECT_TRUE(rig().waiting);
    EXPECT_EQ(rig().waitSpot, 0);
}

TEST_F(GameLogicRulesTest, ThePuttingTurnPassesOnlyWhenHoled) {
    auto game = MakeGame(ScoreType::PuttingGreen, GameMode::Competition);
    game->numPlayers = 2;
    game->numBots = 1;
    ASSERT_TRUE(StartGame(game));
    PlaceAndHit();
    // Missing the hole keeps the turn. The main action then takes the player to the ball, so the
    // second hit is played from where it lies.
    Rest(3.0f);
    EXPECT_EQ(turns().GetCurrentTurn(), 0);
    gm().OnMainAction(false);
    gm().OnClubHit();
    Rest(0.0f, true);
    EXPECT_EQ(turns().GetCurrentTurn(), 1);
    // Player 0 is named because the turn has already moved to 1; both of his strokes count.
    EXPECT_EQ(gm().GetScoreLogic()->GetShotNum(0), 2);
}

TEST_F(GameLogicRulesTest, OnTheCourseThePlayerLyingFarthestPlaysNext) {
    auto game = MakeGame(ScoreType::Classic, GameMode::Competition);
    game->numPlayers = 2;
    game->numBots = 1;
    ASSERT_TRUE(StartGame(game));
    ASSERT_EQ(turns().GetCurrentTurn(), 0);

    PlaceAndHit();
    Rest(30.0f);
    EXPECT_EQ(turns().GetCurrentTurn(), 1) << "the opponent is still on the tee, farther away";

    // The opponent sets its ball itself and plays through the same entry points.
    gm().OnPlaceBall();
    // Seat 1 is on turn now, so this stroke belongs to the opponent. PlaceAndHit() is not used
    // because it would place the ball through the serve zone.
    gm().OnClubHit();
    Rest(10.0f);
    EXPECT_EQ(turns().GetCurrentTurn(), 0) << "30 m against 10 m";
    // Both have played by now, so the order comes from the distances left and no longer from the
    // first turn.
    EXPECT_FALSE(turns().IsFirstTurn());
}

TEST_F(GameLogicRulesTest, EachModeStartsWithAClubChosenAndTheBestOfItsFamilyInHand) {
    // The rig's club hand and the inventory panel as the game's scene builds them.
    ClubSelector& hand =
        Scenes::BuildClubHand(Create("RightHandAnchor").transform(), ClubId::Drive);
    hand.isLocalPlayerClub = true;
    gm().clubSelector = &hand;
    gm().inventoryPanel = &Create("InventoryPanel").AddComponent<InventoryPanel>();
    // Two woods are owned, so the Distance case has a real choice to make and must end with Drive
    // rather than Wood3.
    for (const char* level : {"Drive", "Wood3"}) {
        player().Inventory.items.emplace_back("ClassicWood", level, "Basic", "");
    }
    player().Inventory.items.emplace_back("ClassicIron", "Iron7", "Basic", "");
    player().Inventory.items.emplace_back("ClassicPitch", "PW", "Basic", "");
    player().Inventory.items.emplace_back("ClassicPutt", "BasicPutt", "Basic", "");
    struct Case {
        ScoreType mode;
        std::vector<ClubType> events;  // the challenge's events
        ClubType round;
        const char* type;
        const char* level;
    };
    // The events decide in the target challenge, and the first one counts: {Iron, Putt} starts
    // with the iron. The other modes leave the list empty and bring their own club type.
    const std::vector<Case> cases = {
        {ScoreType::Distance, {}, ClubType::Wood, "ClassicWood", "Drive"},
        {ScoreType::PuttingGreen, {}, ClubType::Putt, "ClassicPutt", "BasicPutt"},
        {ScoreType::Points,
         {ClubType::Iron, ClubType::Putt},
         ClubType::Iron,
         "ClassicIron",
         "Iron7"},
        {ScoreType::Points, {ClubType::Pitch}, ClubType::Pitch, "ClassicPitch", "PW"},
    };
    for (const Case& c : cases) {
        // Two cases share the Points mode, so the club type is added to tell their failures apart.
        SCOPED_TRACE(engine::EnumName(c.mode) + " " + c.type);
        auto game = MakeGame(c.mode, GameMode::Individual);
        // An empty list means the game keeps the club types it was made with.
        if (!c.events.empty()) {
            game->clubTypes = c.events;
        }
        // Cleared so that each start has to choose again; otherwise the flag left by the previous
        // case would satisfy the check below.
        gm().clubSelector->clubSelected = false;
        ASSERT_TRUE(StartGame(game));
        EXPECT_TRUE(hand.clubSelected);
        EXPECT_EQ(gm().clubType, c.round);
        ASSERT_TRUE(hand.GetSelectedItem());
        EXPECT_EQ(hand.GetSelectedItem()->type, c.type);
        EXPECT_EQ(hand.GetSelectedItem()->level, c.level);
    }
}

// The game's start binds the club in hand (taken in hand at the menu) to the round's ball, and
// every hole starts with its aim and swing tracking begun afresh, whatever the last hole left
// in it (holes are one-based here).
TEST_F(GameLogicRulesTest, EachHoleStartsWithTheClubInHandBoundToTheBallAndItsTrackingBegunAfresh) {
    // The rig's club hand as the game's scene builds it.
    ClubSelector& hand =
        Scenes::BuildClubHand(Create("RightHandAnchor").transform(), ClubId::Drive);
    hand.isLocalPlayerClub = true;
    gm().clubSelector = &hand;
    ASSERT_TRUE(StartGame(MakeGame(ScoreType::Classic, GameMode::Individual)));
    // Kept to compare later: each hole has to go on with this very club, not with a new one of the
    // same kind.
    Club* club = hand.GetSelectedClub();
    ASSERT_NE(club, nullptr);
    ASSERT_EQ(club->ballState.get(), &ball());
    PointAtPanel();            // the hole controls act while the controller points at the panel
    for (int hole : {1, 2}) {  // the first hole started again, then the second
        SCOPED_TRACE(hole);
        // Tracking is dirtied on purpose, so false and 0 afterwards can only come from a reset at
        // the start of the hole.
        club->isAiming = true;
        club->aimingFrames = 9;
        // Read before GoTarget(), because the hole is reached later: the test waits until the
        // count of next turns has risen above it.
        const int turnsBefore = nextTurns();
        gm().GoTarget(hole);
        ASSERT_TRUE(RunUntil([&] { return nextTurns() > turnsBefore; }, 200));
        ASSERT_EQ(hand.GetSelectedClub(), club);
        EXPECT_EQ(club->ballState.get(), &ball());
        EXPECT_FALSE(club->isAiming);
        EXPECT_EQ(club->aimingFrames, 0);
    }
}

}  // namespace
