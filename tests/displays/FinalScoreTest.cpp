/*
 * Plays rounds by writing the records directly, opens the end-of-game screens and checks the
 * title, the recorded result, the tables and what is reported to the server. Each case starts a
 * game, names the seats, fills in strokes or shots and only then opens the screen, which works out
 * the outcome from what it finds. The result is static and shared by all the screens, so it has to
 * be cleared between cases. Online reports and friend lists travel through the loopback server and
 * need frames to arrive.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "account/PlayerData.h"
#include "competition/ClassificationTable.h"
#include "core/SetTextLocalizationComponent.h"
#include "displays/ClassificationRow.h"
#include "displays/ScoreCurrentPG.h"
#include "displays/ScoreFinalBase.h"
#include "displays/ScoreFinalGC.h"
#include "displays/ScoreFinalPG.h"
#include "displays/ScoreFinalRanking.h"
#include "displays/ScoreFullGC.h"
#include "engine/core/EnumNames.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RichText.h"
#include "online/ConnectionChecker.h"
#include "online/OnlineManager.h"
#include "platform/MenuManager.h"
#include "round/GameInfo.h"
#include "round/GameLogicFactory.h"
#include "round/GolfManager.h"
#include "round/ScoreLogicDR.h"
#include "round/ScoreLogicPG.h"
#include "round/ScoreLogicZELK.h"
#include "round/TurnManager.h"
#include "scenes/FinalScores.h"
#include "shot/PlayerOffset.h"
#include "social/EventShowManager.h"
#include "social/FriendsManager.h"
#include "social/PlayerNotifications.h"
#include "tests/displays/CourseCard.h"

namespace {

using namespace Tarsel;
using displaystest::CourseCardTest;
using displaystest::Hole;

// The end-of-game screens as the game's builder places them on the menu canvas, opened as the
// play panel opens them once the round's records are final.
class FinalScoreTest : public CourseCardTest {
protected:
    void SetUp() override {
        CourseCardTest::SetUp();
        finals_ = Scenes::BuildFinalScores(menus().gameObject(), kSeats);
        // The result is static and would otherwise carry over from the test before.
        ScoreFinalBase::SetGameResult("");
        // With no handicap strokes given, the gross figures in the cases decide the outcome.
        player().Handicap = 0.0f;
        engine::SceneObject& anchor =
            engine::SceneObject::Create("PlayHome", menus().gameObject().transform());
        // An empty menu to switch to, so that a final screen is closed and can be opened afresh by
        // the next case.
        anchor_ = &anchor.AddComponent<MenuBase>();
        anchor.SetActive(false);
    }
    // Leaves a final screen for the next case, as the round's next game would.
    void Leave() { menus().Open(*anchor_); }

    // Seat nicks as an online room gives them; `local` is this device's seat.
    void Seats(const std::vector<std::string>& nicks, int local) {
        // Taken by reference, so the nicks land in the turn manager itself. Seats beyond the given
        // list keep the nick they had.
        TurnData& data = turns().GetTurnData();
        for (std::size_t i = 0; i < nicks.size(); ++i) {
            data.playerNicks[i] = nicks[i];
        }
        data.nLocalPlayer = local;
    }

    // Reads the text next to the localization component, which is the wording the player sees and
    // not its key.
    static std::string Title(ScoreFinalBase& final) {
        return final.title->gameObject().GetComponent<engine::RichText>()->text();
    }
    static std::string Label(SetTextLocalizationComponent& label) {
        return label.gameObject().GetComponent<engine::RichText>()->text();
    }
    static std::string Field(const ClassificationRow& row, int i) {
        return row.gameObject()
            .children()[static_cast<std::size_t>(i)]
            ->GetComponent<engine::RichText>()
            ->text();
    }
    // Covers the requests since the last ClearRequests, so a test clears them before it opens a
    // screen.
    std::vector<golftest::LoopbackRequest> Saved() {
        return server().RequestsTo("/services/recordsSaveMatch.php");
    }

    Scenes::FinalScores finals_;
    MenuBase* anchor_ = nullptr;
};

TEST_F(FinalScoreTest, TheCourseScreenShowsTheOutcomeTheRecordsGive) {
    struct Case {
        const char* name;
        ScoringMode variant;
        std::vector<int> gross;  // one hole, par 4
        std::vector<int> kicked;
        int local;
        const char* result;  // "" keeps the last one
        const char* title;
    };
    // At par 4 the stableford case gives Ben 3 points for his 3 strokes, against 2 for Cid and 1
    // for Ana. In the case where the others left, Ana has the worst card but gets neither a win
    // nor a loss. In the last case Ben's 0 strokes must not count as the lowest score, so Ana wins
    // with 5 against 6.
    const Case cases[] = {
        {"medal: the lowest wins", ScoringMode::Medal, {3, 5, 4}, {}, 0, "win", "ANA wins!"},
        {"medal: a loss names the winner",
         ScoringMode::Medal,
         {5, 3, 4},
         {},
         0,
         "lost",
         "BEN wins!"},
        {"medal: a tie for the best", ScoringMode::Medal, {4, 6, 4}, {}, 0, "draw", "Draw!"},
        {"stableford: the most points",
         ScoringMode::Stableford,
         {5, 3, 4},
         {},
         1,
         "win",
         "BEN wins!"},
        {"match: the most holes won", ScoringMode::Match, {4, 3}, {}, 0, "lost", "BEN wins!"},
        {"the others left", ScoringMode::Medal, {6, 3, 3}, {1, 2}, 0, "", "Game finished"},
        {"a departed seat takes no place",
         ScoringMode::Medal,
         {5, 0, 6},
         {1},
         0,
         "win",
         "ANA wins!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, the case that expects an empty result would find the one from the case
        // before it.
        ScoreFinalBase::SetGameResult("");
        const int players = static_cast<int>(c.gross.size());
        ScoreLogicGC& score = Course(players, {{4, 1}}, c.variant, 0, GameMode::Online);
        Seats({"Ana", "Ben", "Cid"}, c.local);
        Play(score, 0, c.gross);
        // Seats leave after the strokes are written, so a departed player can still have a score
        // on the card that must be disregarded.
        for (int seat : c.kicked) {
            gm().RemoveFromGame(seat);
        }
        // Cleared before opening, since the report follows from opening the screen.
        server().ClearRequests();
        menus().Open(*finals_.course);
        EXPECT_TRUE(finals_.course->gameObject().activeSelf());
        EXPECT_EQ(Title(*finals_.course), c.title);
        EXPECT_EQ(ScoreFinalBase::GameResult(), c.result);
        // Only a case with a result has a report to wait for; waiting in the other would just run
        // to the limit.
        if (!std::string(c.result).empty()) {
            RunUntil([this] { return !Saved().empty(); }, 600);
        }
        // The extra frames give a second report, or an unwanted one, the chance to turn up before
        // the count is taken.
        Step(30);
        const auto saved = Saved();
        if (std::string(c.result).empty()) {
            EXPECT_TRUE(saved.empty()) << "nothing is reported without a result";
        } else {
            ASSERT_EQ(saved.size(), 1u);
            EXPECT_EQ(saved[0].Field("result").value_or(""), c.result);
        }
        Leave();
    }
}

TEST_F(FinalScoreTest, AnOnlineGameOffersAFriendRequestToEachPlayerWhoIsNoFriendYet) {
    // The game's own online and friends' managers.
    OnlineManager* online = OnlineManager::instance();
    ASSERT_NE(online, nullptr);
    ASSERT_NE(FriendsManager::instance(), nullptr);
    // Friend requests need account ids, while the seats carry only nicks; this map leads from one
    // to the other.
    online->playerIds["Ben"] = "B-id";
    online->playerIds["Cid"] = "C-id";
    // Cid is a friend already, by a friendship he asked for.
    server().Script("/services/onlineGetFriends.php",
                    golftest::LoopbackReply::Json(
                        R"({"status":"ok","msg":"{\"rows\":[{\"useridPlayer\":\"C-id\",)"
                        R"(\"useridFriend\":\")" +
                        player().Userid + R"(\"}],\"numFriends\":1}"})"));
    ScoreLogicGC& score = Course(3, {{4, 1}}, ScoringMode::Medal, 0, GameMode::Online);
    Seats({"Ana", "Ben", "Cid"}, 0);
    Play(score, 0, {4, 5, 6});
    menus().Open(*finals_.course);
    // Asks for the friend list; the buttons appear once the reply is in.
    finals_.course->ShowAddFriendsButtons();
    const auto& buttons = finals_.course->buttonsAddFriend;
    // Ben's button shows that the reply has been handled. The frames that follow would reveal a
    // button wrongly shown a little later, so the two negative checks mean something.
    ASSERT_TRUE(RunUntil([&] { return buttons[1]->activeSelf(); }, 600));
    Step(30);
    EXPECT_FALSE(buttons[0]->activeSelf()) << "the local seat";
    EXPECT_FALSE(buttons[2]->activeSelf()) << "a friend already";

    server().Script("/services/onlineAddFriend.php",
                    golftest::LoopbackReply::Json(R"({"status":"ok","msg":"true"})"));
    // Fires the handler directly, as a click would.
    buttons[1]->GetComponent<engine::Button>()->onClick.Invoke();
    ASSERT_TRUE(RunUntil(
        [&] { return !server().RequestsTo("/services/onlineAddFriend.php").empty(); }, 600));
    const auto sent = server().RequestsTo("/services/onlineAddFriend.php").back();
    EXPECT_EQ(sent.Field("useridplayer").value_or(""), player().Userid);
    // Ben's nick at seat 1 must have been turned into his account id.
    EXPECT_EQ(sent.Field("useridfriend").value_or(""), "B-id");
    Leave();
}

TEST_F(FinalScoreTest, AnOfflineGameIsNotReportedAndItsButtonsFollowTheGame) {
    // The second seat is a bot and the mode is not online, so the game has a winner but nothing to
    // report.
    ScoreLogicGC& score = Course(2, {{4, 1}}, ScoringMode::Medal, 1, GameMode::Competition);
    Play(score, 0, {5, 4});
    // Both are set before the screen opens, because it reads them while opening.
    game_->tournamentFee = 50;
    game_->replayable = false;
    server().ClearRequests();
    menus().Open(*finals_.course);
    EXPECT_EQ(ScoreFinalBase::GameResult(), "lost");
    EXPECT_TRUE(log().Contains("Offline match. Online records won't be updated"));
    EXPECT_TRUE(log().Contains("Replayable: False"));
    // The button is hidden because the game is not replayable, yet its label below is still filled
    // with the fee.
    EXPECT_FALSE(finals_.course->btnPlayAgain->activeSelf());
    EXPECT_FALSE(finals_.course->btnGoRanking->activeSelf()) << "not a tournament";
    EXPECT_FALSE(finals_.course->buttonFairPlay->activeSelf()) << "online games only";
    EXPECT_EQ(Label(*finals_.course->txtPlayAgain), "Play 50 <sprite=\"vcoins_\" index=0>");
    // Gives a stray report time to show up before the list is found empty.
    Step(30);
    EXPECT_TRUE(Saved().empty());
}

TEST_F(FinalScoreTest, TheCourseScreenShowsTheCardsOfTheHoleSet) {
    struct Case {
        HoleSet set;
        bool front;
        bool back;
        bool totals;
    };
    // The full round shows both cards and the totals box, and a half shows its own card alone. The
    // par 3 set shows both cards but no totals box.
    for (const Case& c :
         {Case{HoleSet::All, true, true, true}, Case{HoleSet::Front, true, false, false},
          Case{HoleSet::Back, false, true, false}, Case{HoleSet::Par3, true, true, false}}) {
        SCOPED_TRACE(engine::EnumName(c.set));
        ScoreLogicGC& score =
            Course(1, {{4, 1}, {3, 2}}, ScoringMode::Medal, 0, GameMode::Competition, c.set);
        Play(score, 0, {5});
        Play(score, 1, {3});
        menus().Open(*finals_.course);
        // A single player has nobody to beat, so the title names no winner and the player selector
        // is hidden.
        EXPECT_EQ(Title(*finals_.course), "Game finished");
        EXPECT_EQ(finals_.course->frontScore->gameObject().activeSelf(), c.front);
        EXPECT_EQ(finals_.course->backScore->gameObject().activeSelf(), c.back);
        EXPECT_EQ(finals_.course->frontTotal->activeSelf(), c.totals);
        // The sums cover both holes whichever set is chosen: par 4 + 3 = 7 and strokes 5 + 3 = 8.
        EXPECT_EQ(finals_.course->txtTotalPar->text(), "7");
        EXPECT_EQ(finals_.course->txtTotalGross->text(), "8");
        EXPECT_FALSE(finals_.course->playerSelectorContainer->activeSelf());
        // Every pass opens the same screen, so it must be left first for the next opening to
        // refresh it.
        Leave();
    }
}

TEST_F(FinalScoreTest, TheTargetShotRankingIsSortedByTotalWithTheWinnerInTheTitle) {
    auto& score = StartShots<ScoreLogicZELK>(ScoreType::Points, GameMode::Online, 3);
    Seats({"Ana", "Ben", "Cid"}, 0);
    // Ben and Cid tie on the first target; only Cid's 5 points on the second, added below, lift
    // him to 46 and settle the order.
    const int best[] = {30, 41, 41};
    for (int p = 0; p < 3; ++p) {
        ScoreDataZELK& record = *score.GetPlayerScore(p);
        // Best and current shots are filled alike, so the table reads the same figures from
        // either.
        record.bestShots[0].points = best[p];
        record.currentShots[0].points = best[p];
    }
    score.GetPlayerScore(2)->currentShots[1].points = 5;
    score.GetPlayerScore(2)->bestShots[1].points = 5;
    finals_.targets->ShowTable();
    EXPECT_EQ(MenuManager::main()->GetCurrentMenu(), finals_.targets);
    EXPECT_EQ(Title(*finals_.targets->scoreFinalBase), "CID wins!");
    // The local seat is Ana's, and hers is the lowest total.
    EXPECT_EQ(ScoreFinalBase::GameResult(), "lost");
    const auto& rows = finals_.targets->table->rows;
    // The table has a fixed number of rows, more than there are players; the spare ones are
    // checked to be blank.
    ASSERT_EQ(rows.size(), 10u);
    EXPECT_EQ(Field(*rows[0], 2), "1");
    EXPECT_EQ(Field(*rows[0], 3), "Cid");
    EXPECT_EQ(Field(*rows[0], 9), "046");
    EXPECT_EQ(Field(*rows[1], 3), "Ben");
    EXPECT_EQ(Field(*rows[2], 3), "Ana");
    EXPECT_EQ(Field(*rows[2], 4), "030");
    EXPECT_EQ(Field(*rows[3], 3), "") << "rows past the players stay empty";
}

TEST_F(FinalScoreTest, TheDrivingRangeConvertsItsBestShotsForTheTable) {
    struct Case {
        bool hole;
        std::vector<int> points;  // metres, or millimetres from the hole
        std::vector<float> current;
        const char* totalTitle;
        const char* first;
        const char* shownPoints;
        const char* shownTotal;
    };
    // Without a hole the longest shot leads: 230 m is about 251.5 yards, shown as 252. With a hole
    // the nearest leads: 1500 mm / 25.4 is about 59.06 inches, shown as 059.
    const Case cases[] = {
        // Shown in yards, the default units.
        {false, {212, 230}, {212.0f, 230.0f}, "Total", "Ben", "252", "252"},
        {true, {1500, 2540}, {1.5f, 2.54f}, "Total (inches)", "Ana", "002", "059"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.totalTitle);
        // Whether the game manager has a hole is what turns the contest from longest to nearest,
        // so it is set before the game starts and put back to null where a case has none.
        gm().hole = c.hole ? &Create("RangeHole") : nullptr;
        auto& score = StartShots<ScoreLogicDR>(ScoreType::Distance, GameMode::Online, 2);
        Seats({"Ana", "Ben"}, 0);
        for (int p = 0; p < 2; ++p) {
            ScoreDataDR& record = *score.GetPlayerScore(p);
            // In the nearest case the two fields use different units: points are whole
            // millimetres, 1500, while the distance is in metres, 1.5.
            record.bestShot.points = c.points[static_cast<std::size_t>(p)];
            record.currentShot.distance = c.current[static_cast<std::size_t>(p)];
        }
        finals_.range->ShowTable(77);
        EXPECT_EQ(Label(*finals_.range->txtTotalTitle), c.totalTitle);
        const auto& rows = finals_.range->table->rows;
        EXPECT_EQ(Field(*rows[0], 3), c.first);
        EXPECT_EQ(Field(*rows[0], 4), c.shownPoints);
        EXPECT_EQ(Field(*rows[0], 9), c.shownTotal);
        // The log writes the plain number, so the padded 059 is turned into 59 before it is looked
        // for.
        EXPECT_TRUE(log().Contains(std::string("Showing total: ") +
                                   std::to_string(std::stoi(c.shownTotal))));
        EXPECT_FALSE(finals_.range->txtEventMessage->activeSelf()) << "not a kiosk";
        Leave();
    }
}

TEST_F(FinalScoreTest, AKioskReturnsToTheMainMenuFiveSecondsAfterTheRangeFinal) {
    // The game scene's kiosk, switched on.
    ASSERT_NE(EventShowManager::instance(), nullptr);
    EventShowManager& kiosk = *EventShowManager::instance();
    // Switched on before the table is shown, because that call starts the countdown.
    kiosk.isEventShow = true;
    int returns = 0;
    // Counts the returns in place of leaving for the main menu. It holds a reference to a local,
    // so it must not be called once the test is over.
    gm().goMainMenuOverride = [&returns] { ++returns; };
    auto& score = StartShots<ScoreLogicDR>(ScoreType::Distance, GameMode::Competition, 1);
    score.GetPlayerScore(0)->bestShot.points = 150;
    finals_.range->ShowTable();
    EXPECT_TRUE(finals_.range->txtEventMessage->activeSelf());
    EXPECT_FALSE(finals_.range->scoreFinalBase->btnPlayAgain->activeSelf());
    // 240 frames of 0.02 s make 4.8 s; the next 11 bring it to 5.02 s, just past the five seconds.
    Step(240, 0.02f);
    EXPECT_EQ(returns, 0) << "4.8 s";
    Step(11, 0.02f);
    EXPECT_EQ(returns, 1);
    // Ten more seconds would expose a timer that repeats.
    Step(500, 0.02f);
    EXPECT_EQ(returns, 1) << "once";
}

TEST_F(FinalScoreTest, TheGreenFinalShowsTheOutcomeOverItsStrips) {
    // Set up step by step instead of through StartShots, because this game has holes: nine of
    // them, par 2.
    game_ = golftest::MakeCourseGame(MakeGame(ScoreType::PuttingGreen, GameMode::Online), 2,
                                     std::vector<Hole>(9, {2, 1}), ScoringMode::Medal);
    gm().gameLogic = GameLogicFactory::CreateGameLogic(ScoreType::PuttingGreen);
    gm().gameLogic->Initialize(game_);
    gm().mainMenu = false;
    gm().gameMode = GameMode::Online;
    gm().scoreType = ScoreType::PuttingGreen;
    auto& score = *gm().GetScoreLogic<ScoreLogicPG>();
    // The hole count goes in before Initialize, so that the records are set up for the nine holes.
    score.numHoles = game_->numHoles;
    score.Initialize();
    // Ben at seat 1 is local, and his 2 putts against 3 make the result a win.
    Seats({"Ana", "Ben"}, 1);
    score.SetShotNumHole(0, 0, 3);
    score.SetShotNumHole(0, 1, 2);
    menus().Open(*finals_.green);
    EXPECT_EQ(Title(*finals_.green), "BEN wins!");
    EXPECT_EQ(ScoreFinalBase::GameResult(), "win");
    ScoreCurrentPG& strip = *finals_.green->scorePanel;
    ScoreCurrentPGRow& row = *strip.rows[1];
    EXPECT_TRUE(row.gameObject().activeSelf());
    // Two players take two rows, and the third is hidden.
    EXPECT_FALSE(strip.rows[2]->gameObject().activeSelf());
    // Asserted because the hole texts are indexed next.
    ASSERT_EQ(row.holes.size(), 9u);
    EXPECT_EQ(row.holes[0]->text(), "2");
    // A hole not yet played stays blank and does not show 0; the total counts just the 2 putts of
    // the first.
    EXPECT_EQ(row.holes[1]->text(), "");
    EXPECT_EQ(row.txtTotal->text(), "2");
    EXPECT_EQ(row.txtNick->text(), "Ben");
    EXPECT_NEAR(row.tableBackground->fillAmount(), 0.5f, 1e-6f);
    // These positions are relative to each object's parent, so they check the offsets inside the
    // strip and not places on the screen.
    EXPECT_NEAR(row.boxPlayer->localPosition().x, -7.5f, 1e-3f);
    EXPECT_NEAR(row.holes[0]->gameObject().transform().localPosition().x, 111.0f, 1e-3f);
    EXPECT_NEAR(row.transform().parent()->localPosition().x, -188.8f, 1e-3f);
    EXPECT_NEAR(strip.transform().localPosition().x, -350.0f, 1e-3f);
    EXPECT_NEAR(strip.transform().localPosition().y, 61.0f, 1e-3f);
}

}  // namespace
