/*
 * Checks the scoring of classic golf rounds: strokes received, nets and points, standings, hole
 * winners, stopped balls, uploads and imported records. A test sets the player's handicap, builds
 * a game through Course, which hands back its score logic, then writes strokes with Play and reads
 * the getters. The shot tests drive the same logic with OnClubHit followed by UpdateScore, and the
 * upload tests call SaveRanking against a scripted local server and inspect requests and log
 * lines. Strokes received are worked out when scoring starts, so a test that changes scratch, bots
 * or the online mode afterwards has to call Initialize again.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "account/PlayerData.h"
#include "competition/ClassicHoleClassificationList.h"
#include "competition/ClassificationDB.h"
#include "competition/RecordsDB.h"
#include "competition/RecordsData.h"
#include "course/Hole.h"
#include "online/OnlineManager.h"
#include "round/GameInfo.h"
#include "round/GameLogicFactory.h"
#include "round/GolfManager.h"
#include "round/ScoreLogicGC.h"
#include "round/TurnManager.h"
#include "shot/BallState.h"
#include "tests/support/CourseGame.h"
#include "tests/support/GameFixture.h"

namespace {

using namespace Tarsel;

using Hole = golftest::CourseHole;

// Course scoring over records filled by hand: the game and its score logic are built as a game
// start builds them, without playing shots.
class CourseScoringTest : public golftest::GameFixture {
protected:
    // Set the handicap before calling this, because the strokes received are computed while
    // scoring starts. A further call builds a new game and replaces game_, so a test that loops
    // over cases takes a new reference from it for each one.
    ScoreLogicGC& Course(int players, const std::vector<Hole>& holes,
                         ScoringMode variant = ScoringMode::Medal,
                         GameMode mode = GameMode::Competition) {
        game_ =
            golftest::MakeCourseGame(MakeGame(ScoreType::Classic, mode), players, holes, variant);
        // The id has to be in place before scoring starts: a tournament start already requests the
        // player's hole records under it.
        game_->tournamentId = tournamentId_;
        return golftest::StartCourseScoring(gm(), game_);
    }
    // Gross strokes of every player on one hole; a player with strokes has holed out.
    static void Play(ScoreLogicGC& score, int hole, const std::vector<int>& gross) {
        // Players beyond the end of gross are left untouched, which is how a test plays on after
        // somebody has left the round.
        for (int p = 0; p < static_cast<int>(gross.size()); ++p) {
            const int strokes = gross[static_cast<std::size_t>(p)];
            score.SetShotNumHole(hole, p, strokes);
            if (strokes > 0) {
                // holesDone is overwritten with hole + 1, not counted up, so holes have to be
                // played in ascending order. A player with zero strokes keeps his old value and
                // still counts as being on that hole.
                score.GetPlayerScore(p)->holesDone = hole + 1;
            }
        }
        score.currentHole = hole;
    }

    std::shared_ptr<GameInfo> game_;
    int tournamentId_ = 0;
};

TEST_F(CourseScoringTest, StrokesReceivedFollowTheStrokeIndexOfEachHole) {
    player().Handicap = 20.0f;  // two strokes on stroke indexes 1 and 2, one on the others
    ScoreLogicGC& score = Course(1, {{4, 3}, {5, 1}, {3, 18}, {4, 2}});
    // The list follows playing order, not index order: stroke indexes 3, 1, 18, 2 give 1, 2, 1, 2,
    // which add up to 6.
    EXPECT_EQ(score.GetPlayerScore(0)->advantagePerHole, (std::vector<int>{1, 2, 1, 2}));
    EXPECT_EQ(score.GetTotalAdvantage(0), 6);
    EXPECT_EQ(score.GetCoursePar(), 16);

    Play(score, 0, {5});
    // Five strokes less one received are 4, the value of GetHoleNetSF; against par 4 that is a net
    // of 0, worth 2 points.
    EXPECT_EQ(score.GetHoleNet(0, 0), 0) << "a net par";
    EXPECT_EQ(score.GetHoleNetSF(0, 0), 4);
    EXPECT_EQ(score.GetHolePoints(0, 0), 2);
    // The hole argument is a zero-based upper limit, and holes not yet played add nothing. The sum
    // goes from 1 to 1 + 2 = 3 once the second hole is done and stays 3 even when asked up to the
    // fourth.
    EXPECT_EQ(score.GetTotalAdvantageToHole(1, 0), 1) << "hole 2 is not played yet";
    Play(score, 1, {6});
    EXPECT_EQ(score.GetTotalAdvantageToHole(1, 0), 3);
    EXPECT_EQ(score.GetTotalAdvantageToHole(3, 0), 3);
}

TEST_F(CourseScoringTest, APlusHandicapGivesBackOnThePlayedHolesSoFar) {
    player().Handicap = -2.0f;  // one stroke back on stroke indexes 17 and 18
    // Strokes given back are stored as negative strokes received, here -1, -1 and 0, so
    // subtracting them raises the net: 4 + 1 - 4 = +1 on the second hole.
    ScoreLogicGC& score = Course(1, {{4, 17}, {4, 18}, {4, 1}});
    Play(score, 0, {4});
    EXPECT_EQ(score.GetTotalAdvantageToHole(2, 0), -1);
    Play(score, 1, {4});
    EXPECT_EQ(score.GetTotalAdvantageToHole(2, 0), -2);
    EXPECT_EQ(score.GetHoleNet(1, 0), 1) << "a par is a net bogey off plus two here";
}

TEST_F(CourseScoringTest, ARoundPlaysNoHoleItHasNoRecordFor) {
    struct Case {
        int numHoles, played;
    };
    // Zero holes means all the records there are, and a larger count is cut to the three records.
    // The stroke list has to match the count in use, or indexing by hole would run past its end.
    for (const Case& c : {Case{0, 3}, Case{2, 2}, Case{3, 3}, Case{5, 3}, Case{40, 3}}) {
        ScoreLogicGC& score = Course(1, {{4, 1}, {3, 2}, {5, 3}});
        game_->numHoles = c.numHoles;
        // The game was already started with its own hole count, so the course has to be handed
        // over again and the records rebuilt before the changed count shows.
        score.SetCourseInfo(game_->holesInfo);
        score.Initialize();
        EXPECT_EQ(score.GetNumHoles(), c.played) << c.numHoles;
        EXPECT_EQ(score.GetPlayerScore(0)->strokesPerHole.size(),
                  static_cast<std::size_t>(c.played))
            << c.numHoles;
    }
    EXPECT_TRUE(log().Contains("A round of 5 holes with 3 hole records plays 3"));
}

TEST_F(CourseScoringTest, AScratchGameAndComputerOpponentsReceiveNothing) {
    player().Handicap = 30.0f;
    // Both flags are changed after Course has already computed the strokes received, so Initialize
    // runs a second time to apply them.
    auto build = [&](bool scratch) -> ScoreLogicGC& {
        ScoreLogicGC& score = Course(2, {{4, 1}, {4, 2}});
        game_->scratch = scratch;
        // With one computer opponent among two players, the last seat, player 1, is the bot.
        game_->numBots = 1;
        score.Initialize();
        return score;
    };
    ScoreLogicGC& rated = build(false);
    // Handicap 30 is one stroke on all 18 stroke indexes and a second on indexes 1 to 12, hence
    // two on both holes here.
    EXPECT_EQ(rated.GetPlayerScore(0)->advantagePerHole, (std::vector<int>{2, 2}));
    EXPECT_EQ(rated.GetPlayerScore(1)->advantagePerHole, (std::vector<int>{0, 0}));
    EXPECT_TRUE(log().Contains("OC_1001's handicap: 30"));
    EXPECT_TRUE(log().Contains("Bot 1's handicap: 0"));
    ScoreLogicGC& scratch = build(true);
    EXPECT_EQ(scratch.GetPlayerScore(0)->advantagePerHole, (std::vector<int>{0, 0}));
    EXPECT_TRUE(log().Contains("Scratch: True"));
}

TEST_F(CourseScoringTest, OnlineEachTurnPlaysOffTheHandicapTheMatchReported) {
    ScoreLogicGC& score = Course(3, {{4, 1}, {4, 2}});
    turns().turnData.playerNicks[0] = "Ana";
    turns().turnData.playerNicks[1] = "Bo";
    turns().turnData.playerNicks[2] = "Cy";
    // Handicaps are found by nickname, so the order of this list does not matter. Cy is left out
    // on purpose to reach the fallback to scratch.
    online().playerInfo = {{"Ana", 18.0f}, {"Bo", -1.0f}};
    // The mode is switched after the game was built, so the Initialize below is what makes the
    // logic look up the reported handicaps.
    gm().gameMode = GameMode::Online;
    score.Initialize();
    EXPECT_EQ(score.GetPlayerScore(0)->advantagePerHole, (std::vector<int>{1, 1}));
    EXPECT_EQ(score.GetPlayerScore(1)->advantagePerHole, (std::vector<int>{0, 0}))
        << "a plus one gives a stroke back on stroke index 18 only";
    EXPECT_EQ(score.GetPlayerScore(2)->advantagePerHole, (std::vector<int>{0, 0}));
    EXPECT_TRUE(log().Contains("No handicap for Cy; playing off scratch"));
}

// One fixed round of three holes, par 4, 3, 5 with stroke indexes 1, 2, 3: the local player
// receives a stroke on the first two holes, the other plays off scratch. Hole 1 is halved.
struct VariantCase {
    ScoringMode variant;
    int player;
    int thruAfterHole1;
    int thru;
    int finalScore;
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to describe the
// parameter; without it a failure would show the raw bytes of the struct.
void PrintTo(const VariantCase& c, std::ostream* out) {
    *out << engine::EnumName(c.variant) << " player " << c.player;
}

class FixedRoundTest : public CourseScoringTest, public testing::WithParamInterface<VariantCase> {};

// Handicap 2 gives the local player nets of 0, -1 and 0, while the other has 0, 0 and +1. Medal
// therefore ends at -1 and +1. The same strokes run through all variants, so a difference in the
// results comes from the scoring rule alone.
TEST_P(FixedRoundTest, ResultsOfEachScoringVariant) {
    const VariantCase c = GetParam();
    player().Handicap = 2.0f;
    ScoreLogicGC& score = Course(2, {{4, 1}, {3, 2}, {5, 3}}, c.variant);
    ASSERT_EQ(score.GetPlayerScore(0)->advantagePerHole, (std::vector<int>{1, 1, 0}));
    // An unstarted round needs its own marker because 0 is a real standing: it is what both
    // players have after the halved first hole.
    EXPECT_EQ(score.GetThru(c.player), ScoreLogicGC::kNoThru) << "no hole played yet";
    EXPECT_FALSE(score.HasThru(c.player));

    Play(score, 0, {5, 4});  // nets 0 and 0: halved
    EXPECT_EQ(score.GetThru(c.player), c.thruAfterHole1);
    EXPECT_TRUE(score.HasThru(c.player));
    Play(score, 1, {3, 3});  // nets -1 and 0
    Play(score, 2, {5, 6});  // nets 0 and +1
    EXPECT_EQ(score.GetThru(c.player), c.thru);
    EXPECT_EQ(score.GetFinalScore(c.player), c.finalScore);
}

// In match play the local player wins holes 2 and 3 and is 2 up. The player behind reads 0, not
// -2, so his value alone does not tell a lost match from a level one.
INSTANTIATE_TEST_SUITE_P(
    Variants, FixedRoundTest,
    testing::Values(
        // Medal: the net to par through the completed holes.
        VariantCase{ScoringMode::Medal, 0, 0, -1, -1}, VariantCase{ScoringMode::Medal, 1, 0, 1, 1},
        // Stableford: the thru is written to par, the final score is the points (2+3+2, 2+2+1).
        VariantCase{ScoringMode::Stableford, 0, 0, -1, 7},
        VariantCase{ScoringMode::Stableford, 1, 0, 1, 5},
        // Match: holes up; the halved first hole leaves both level.
        VariantCase{ScoringMode::Match, 0, 0, 2, 2}, VariantCase{ScoringMode::Match, 1, 0, 0, 0}));

TEST_F(CourseScoringTest, HoleWinnersWithAHalvedHoleAndARemovedPlayer) {
    player().Handicap = 2.0f;
    ScoreLogicGC& score = Course(3, {{4, 1}, {3, 2}, {5, 3}});
    Play(score, 0, {5, 4, 3});  // nets 0, 0, -1
    // Removal keeps the strokes already recorded, so the first hole stays his with a net of -1
    // against 0 and 0.
    gm().RemoveFromGame(2);     // left after hole 1, before playing hole 2
    // His strokes on the last two holes remain 0. Taken as a score, that would be a net of -3 on
    // the par 3 and beat everybody, so unplayed holes must be left out when a winner is sought.
    Play(score, 1, {3, 3});
    Play(score, 2, {5, 6});
    EXPECT_TRUE(score.IsFinishedHole()) << "the removed player does not hold the hole up";
    EXPECT_TRUE(score.IsFinished());
    EXPECT_EQ(score.GetHoleWinner(0), 2) << "he won the hole he finished";
    EXPECT_EQ(score.GetHoleWinner(1), 0) << "his empty holes win nothing";
    EXPECT_EQ(score.GetHoleWinner(2), 0);
    // The local player takes hole 2 with -1 against 0 and hole 3 with 0 against +1.
    EXPECT_EQ(score.GetHolesWon(0), 2);
    EXPECT_EQ(score.GetHolesWon(2), 1);
    EXPECT_EQ(score.GetTotalMatch(0), 0) << "match play needs exactly two players";

    ScoreLogicGC& two = Course(2, {{4, 1}, {4, 2}});
    Play(two, 0, {5, 4});  // nets 0 and 0 with the local player's stroke
    // A tie for the best net gives -1 instead of a player index, so callers have to check the
    // result before using it as one.
    EXPECT_EQ(two.GetHoleWinner(0), -1) << "halved";
}

TEST_F(CourseScoringTest, TheHonourGoesByGrossStrokesThenTurn) {
    player().Handicap = 30.0f;
    ScoreLogicGC& score = Course(4, {{4, 1}});
    Play(score, 0, {5, 4, 4, 6});
    // Gross scores 5, 4, 4, 6 sort to players 1 and 2 (tied, lower index first), then 0, then 3.
    // Handicap 30 gives player 0 two strokes on this hole, and a net 3 would have put him first.
    EXPECT_EQ(score.GetPlayersByRankForHole(0), (std::vector<int>{1, 2, 0, 3}))
        << "the net never counts: player 0's strokes received do not give him the honour";
}

TEST_F(CourseScoringTest, NoThruIsNotOneUnderPar) {
    player().Handicap = 0.0f;
    ScoreLogicGC& score = Course(1, {{4, 1}, {4, 2}});
    // This sets strokes without touching holesDone, the state of a player still on the hole.
    // Counting it would show -2 for a hole that is not over.
    score.SetShotNumHole(0, 0, 2);
    EXPECT_EQ(score.GetThru(0), ScoreLogicGC::kNoThru) << "strokes, but not holed out yet";
    score.SetShotNumHole(0, 0, 3);
    score.GetPlayerScore(0)->holesDone = 1;
    EXPECT_EQ(score.GetThru(0), -1) << "holed in 3 on a par 4";
    // The current hole has no strokes yet, so the standing has to come from the completed holes
    // and not from the one being played.
    score.currentHole = 1;
    EXPECT_EQ(score.GetThru(0), -1) << "through hole 1 while hole 2 is played";
}

TEST_F(CourseScoringTest, StablefordThruAndPoints) {
    player().Handicap = 0.0f;
    ScoreLogicGC& score = Course(1, {{4, 1}, {4, 2}, {4, 3}}, ScoringMode::Stableford);
    Play(score, 0, {4});
    Play(score, 1, {3});
    // Seven on a par 4 is three over, but it enters the standing as +2, the first result worth no
    // points. A worse hole costs nothing more, which keeps standing and points in step: 3 holes at
    // 2 points less a standing of 1 make 5.
    Play(score, 2, {7});
    EXPECT_EQ(score.GetThru(0), 1) << "0 - 1 + 2";
    EXPECT_EQ(score.GetTotalPoints(0), 5) << "2 + 3 + 0";
}

TEST_F(CourseScoringTest, GolfTermsAndShotTypes) {
    for (const auto& [net, term] : std::vector<std::pair<int, std::string>>{{-5, "!!!!"},
                                                                            {-4, "CONDOR"},
                                                                            {-3, "ALBATROSS"},
                                                                            {-2, "EAGLE"},
                                                                            {-1, "BIRDIE"},
                                                                            {0, "PAR"},
                                                                            {1, "BOGEY"},
                                                                            {2, ""}}) {
        EXPECT_EQ(ScoreLogicGC::GetScoreTerm(net), term) << net;
    }
    using Shot = ScoreLogicGC::SHOT_TYPE;
    struct Case {
        int par;
        int strokes;
        bool addOne;
        Shot type;
    };
    // The type follows from strokes less par: 1 - 5 = -4 is a condor and 7 - 3 = +4 is worse than
    // a bogey. With addOne the stroke about to be played is counted too, so 2 on a par 4 becomes
    // 3, a birdie. Zero strokes on a par 5 give -5, beyond the named terms.
    for (const Case& c :
         {Case{5, 1, false, Shot::CONDOR}, Case{3, 7, false, Shot::WORSE_THAN_BOGEY},
          Case{4, 2, true, Shot::BIRDIE}, Case{5, 0, false, Shot::BETTER_THAN_CONDOR}}) {
        ScoreLogicGC& score = Course(1, {{c.par, 1}});
        score.SetCurrentHoleStroke(c.strokes);
        EXPECT_EQ(score.GetShotType(c.addOne), c.type) << c.par << " " << c.strokes;
    }
    ScoreLogicGC& score = Course(1, {{4, 1}, {4, 2}});
    score.currentHole = 1;
    // The previous hole is empty here. Plain arithmetic would make 0 - 4 = -4 and report a condor,
    // so a hole without strokes is classed at the bad end instead.
    EXPECT_EQ(score.GetPreviousHoleShotType(), Shot::WORSE_THAN_BOGEY) << "no stroke there";
    score.SetShotNumHole(0, 0, 3);
    EXPECT_EQ(score.GetPreviousHoleShotType(), Shot::BIRDIE);
    score.SetCurrentHoleStroke(5);
    // Both terms describe the current hole, 5 on a par 4. The first hole holds a birdie at this
    // point, so reading that one would show.
    EXPECT_EQ(score.GetScoreTermForPlayer(0, 0), "BOGEY");
    EXPECT_EQ(score.GetPlayerShotTerm(), "BOGEY");
}

TEST(ClubSetGiftTest, CrossingFortyAndTwentyGivesTheBrandsSets) {
    using Gift = ScoreLogicGC::Gift;
    struct Case {
        float last;
        float now;
        bool ownsVeltro;
        bool ownsQuorvel;
        Gift gift;
    };
    // A gift is due when the handicap falls from above a limit to that limit or below it. So 41 to
    // 40 counts, while 40 to 30 does not, because it did not start above 40. One fall can cross
    // both limits, and a set already owned is left out of the result.
    for (const Case& c : {Case{41.0f, 40.0f, false, false, Gift::Veltro},
                          Case{41.0f, 19.5f, false, false, Gift::VeltroAndQuorvel},
                          Case{41.0f, 19.5f, false, true, Gift::Veltro},
                          Case{41.0f, 19.5f, true, false, Gift::Quorvel},
                          Case{25.0f, 20.0f, false, true, Gift::None},
                          Case{25.0f, 20.0f, false, false, Gift::Quorvel},
                          Case{40.0f, 30.0f, false, false, Gift::None},
                          Case{20.0f, 10.0f, false, false, Gift::None},
                          Case{39.0f, 41.0f, false, false, Gift::None}}) {
        EXPECT_EQ(ScoreLogicGC::GiftFor(c.last, c.now, c.ownsVeltro, c.ownsQuorvel), c.gift)
            << c.last << " -> " << c.now;
    }
}

// ---- the evaluation of a stopped ball ----

class ShotEvaluationTest : public CourseScoringTest {
protected:
    // One player on a par 4 whose cup has id 3, the ball `distance` metres short of it.
    ScoreLogicGC& OneHole(float distance) {
        ScoreLogicGC& score = Course(1, {{4, 1}});
        engine::SceneObject& cup = Create("Cup");
        // The qualified name is needed because Hole alone means the course description alias in
        // this test. The id is what a holed ball's own holeId is compared with.
        cup.AddComponent<Tarsel::Hole>().holeId = 3;
        cup.transform().SetPosition(engine::Vector3(0, 0, 100.0f));
        gm().hole = &cup;
        // The local turn and the current turn are both set to player 0, so the ball is evaluated
        // as his own shot.
        turns().SetLocalPlayerTurn(0);
        turns().SetCurrentPlayerTurn(0);
        ball().data.hitPosition = engine::Vector3(0, 0, 0);
        ball().transform().SetPosition(engine::Vector3(0, 0, 100.0f - distance));
        return score;
    }
    // Evaluates the ball where it lies now. OnClubHit has to come first, since that call counts
    // the stroke and this one adds penalties and holing. The result is a copy, so later
    // evaluations do not change it.
    ShotInfo Stop(ScoreLogicGC& score) {
        score.UpdateScore();
        return score.currentShot;
    }
};

TEST_F(ShotEvaluationTest, OutOfBoundsCostsAPenaltyStrokeEachTime) {
    ScoreLogicGC& score = OneHole(40.0f);
    ball().data.outOfCourse = true;
    // The second pass shows that penalties add up: 2 after the first hit and 4 after the second.
    // The hole stays open throughout.
    for (int hit = 1; hit <= 2; ++hit) {
        score.OnClubHit();
        EXPECT_TRUE(Stop(score).outOfBounds);
        EXPECT_EQ(score.GetShotNum(0), 2 * hit) << "the stroke and its penalty";
    }
    EXPECT_EQ(score.GetPlayerScore(0)->holesDone, 0);
}

TEST_F(ShotEvaluationTest, AHoledBallFinishesTheHoleOnlyInItsOwnCup) {
    struct Case {
        int ballHoleId;
        bool hole, wrongHole;
        int holesDone;
    };
    // The cup in play has id 3. A ball with id -1 names no cup and is accepted as holed, while id
    // 5 is another cup: the stroke counts but the hole goes on.
    for (const Case& c :
         {Case{3, true, false, 1}, Case{-1, true, false, 1}, Case{5, false, true, 0}}) {
        ScoreLogicGC& score = OneHole(0.0f);
        ball().data.atHole = true;
        ball().data.holeId = c.ballHoleId;
        score.OnClubHit();
        const ShotInfo shot = Stop(score);
        EXPECT_EQ(shot.hole, c.hole) << c.ballHoleId;
        EXPECT_EQ(shot.wrongHole, c.wrongHole) << c.ballHoleId;
        EXPECT_EQ(score.GetPlayerScore(0)->holesDone, c.holesDone) << c.ballHoleId;
        EXPECT_EQ(score.IsFinishedHole(0), c.holesDone == 1) << c.ballHoleId;
        // One more hit tells the two states apart: a finished hole ignores it and stays at 1, an
        // open one goes to 2.
        score.OnClubHit();
        EXPECT_EQ(score.GetShotNum(0), c.holesDone == 1 ? 1 : 2)
            << "a hit after holing out counts nothing";
        // The ball belongs to the fixture and is shared by all the cases, so the flag is cleared
        // before the next game is built around it.
        ball().data.atHole = false;
    }
}

TEST_F(ShotEvaluationTest, PracticeRecordsNoHoling) {
    ScoreLogicGC& score = Course(1, {{4, 1}}, ScoringMode::Medal, GameMode::Practice);
    turns().SetCurrentPlayerTurn(0);
    ball().data.atHole = true;
    // Outside practice a ball holed with this id finishes the hole. Here holesDone stays 0, so the
    // player can go on hitting and the round does not end.
    ball().data.holeId = -1;
    score.OnClubHit();
    score.UpdateScore();
    EXPECT_EQ(score.GetPlayerScore(0)->holesDone, 0);
    EXPECT_FALSE(score.IsFinished());
    ball().data.atHole = false;
}

TEST_F(ShotEvaluationTest, TheTeeShotOfTheSeventeenthInDubaiIsMeasured) {
    struct Case {
        const char* course;
        int holeNum;
        float extra;
    };
    // Course and hole number both have to match for extra to be written, so the two other cases
    // break one condition each.
    for (const Case& c :
         {Case{"dubai", 17, 12.5f}, Case{"dubai", 16, 0.0f}, Case{"forest", 17, 0.0f}}) {
        // Distances to the hole are taken from the rim, so the radius is added to make the
        // measured value exactly 12.5.
        ScoreLogicGC& score = OneHole(12.5f + Tarsel::BallState::kCupRadius);
        game_->courseId = c.course;
        // The test is on the number the hole has on its course, not its position in the round:
        // this is the first and only hole played, index 0.
        game_->holesInfo[0].holeNum = c.holeNum;
        score.OnClubHit();
        Stop(score);
        EXPECT_FLOAT_EQ(score.GetPlayerScore(0)->distanceToHole, 12.5f) << c.course;
        EXPECT_FLOAT_EQ(score.GetPlayerScore(0)->extra, c.extra) << c.course << " " << c.holeNum;
        // The second ball lies a metre from the cup's centre. Had it been measured as well, extra
        // would have changed from the tee shot's value.
        ball().transform().SetPosition(engine::Vector3(0, 0, 99.0f));
        score.OnClubHit();
        Stop(score);
        EXPECT_FLOAT_EQ(score.GetPlayerScore(0)->extra, c.extra) << "the second stroke is not";
    }
}

// ---- the round's uploads ----

class CourseUploadTest : public CourseScoringTest {
protected:
    static constexpr const char* kUpdate = "/services/classicCompetitionsUpdate.php";
    static constexpr const char* kStatus = "/services/openTournamentUpdateStatus.php";
    static constexpr const char* kHoleData = "/services/classicCompetitionsHoleData.php";

    // Handicap 0 makes a hole's net simply gross less par. The record is written after the start,
    // in place of one the server would supply, so a test can choose what the round has to beat.
    ScoreLogicGC& Tournament(ScoringMode variant, int record) {
        player().Handicap = 0.0f;
        tournamentId_ = 77;
        ScoreLogicGC& score = Course(1, {{4, 1}, {3, 2}}, variant, GameMode::Tournament);
        score.GetPlayerScore(0)->totalRecord = record;
        return score;
    }
    bool Sent(const char* path, std::size_t count = 1) {
        // Keeps the game running until enough requests have arrived, and returns false if the
        // limit is reached first.
        return RunUntil([&] { return server().RequestsTo(path).size() >= count; }, 500);
    }
    // Requests travel on parallel connections: the server may see them in any order.
    std::multiset<std::string> Fields(const char* path, const char* field) {
        // A multiset ignores the order but keeps duplicates, so two uploads by the same user still
        // count as two. An absent field is entered as a visible placeholder and cannot be mistaken
        // for an empty value.
        std::multiset<std::string> values;
        for (const auto& request : server().RequestsTo(path)) {
            values.insert(request.Field(field).value_or("<none>"));
        }
        return values;
    }
    // The upload logs its holes as it sends them, in the same call.
    bool Uploading() { return log().Contains("UpdateHoleClassic: "); }
};

TEST_F(CourseUploadTest, ATournamentRoundSendsItsHolesAndStatuses) {
    ScoreLogicGC& score = Tournament(ScoringMode::Medal, ScorePlayerDataStrokes::kNoRecord);
    // With a linked handicap tournament the status update goes out twice, once for each id.
    game_->handicapTournamentId = 88;
    // Changed after the strokes received were fixed at zero, so the upload reports 12.5 while the
    // nets stay those of a scratch player: 3 - 4 = -1 and 4 - 3 = +1, total 0.
    player().Handicap = 12.5f;
    Play(score, 0, {3});
    Play(score, 1, {4});
    score.GetPlayerScore(0)->extra = 12.5f;
    score.SaveRanking();
    ASSERT_TRUE(Sent(kUpdate));
    const auto update = server().RequestsTo(kUpdate)[0];
    EXPECT_EQ(update.Field("userid"), "OC_1001");
    EXPECT_EQ(update.Field("handicap"), "12.5");
    EXPECT_EQ(update.Field("tournamentid"), "77");
    EXPECT_EQ(update.Field("strokes"), R"({"strokes":[-1,1]})");
    EXPECT_EQ(update.Field("total"), "0");
    EXPECT_EQ(update.Field("extra"), "12.5");
    ASSERT_TRUE(Sent(kStatus, 2));
    EXPECT_EQ(Fields(kStatus, "id"), (std::multiset<std::string>{"77", "88"}));
    EXPECT_EQ(Fields(kStatus, "user"), (std::multiset<std::string>{"OC_1001", "OC_1001"}));
    EXPECT_TRUE(log().Contains("Final score Medal: 0"));
    EXPECT_TRUE(log().Contains("Holes GetNetScore (scratch False) Medal: 0"));
    EXPECT_TRUE(log().Contains("unregistered: Update classic score for tournament 77"));
}

TEST_F(CourseUploadTest, OnlyARoundThatBeatsTheRecordIsSent) {
    struct Case {
        ScoringMode variant;
        int record;
        std::vector<int> gross;  // par 4 and 3, scratch
        bool sent;
    };
    // Medal has to come in below the record and Stableford above it; an equal result is not sent.
    // Without a record even 11 over par goes out.
    const std::vector<Case> cases{
        {ScoringMode::Medal, 3, {6, 4}, false},       // final 3 against 3
        {ScoringMode::Medal, 3, {5, 4}, true},        // final 2
        {ScoringMode::Stableford, 3, {3, 3}, true},   // 3 + 2 = 5 points
        {ScoringMode::Stableford, 5, {3, 3}, false},  // 5 against 5
        {ScoringMode::Stableford, 6, {4, 3}, false},  // 4 points
        {ScoringMode::Medal, ScorePlayerDataStrokes::kNoRecord, {9, 9}, true},
    };
    for (const Case& c : cases) {
        ScoreLogicGC& score = Tournament(c.variant, c.record);
        Play(score, 0, {c.gross[0]});
        Play(score, 1, {c.gross[1]});
        // Uploading searches the log, so the lines of earlier cases have to go before this one is
        // judged.
        log().Clear();
        score.SaveRanking();
        EXPECT_EQ(Uploading(), c.sent) << c.record;
        if (c.sent && c.variant == ScoringMode::Stableford) {
            EXPECT_TRUE(log().Contains("Holes GetHolePoints (scratch False) Stableford: 5"));
            // Stableford sends points in the strokes field: 3 on the par 4 is worth 3 and 3 on the
            // par 3 is worth 2.
            EXPECT_TRUE(log().Contains(R"({"strokes":[3,2]})")) << "the points of each hole";
        }
    }
    ASSERT_TRUE(Sent(kUpdate, 3));
}

TEST_F(CourseUploadTest, OutsideTournamentsOnlyCountedCourseTypesAreSent) {
    for (const GolfCourseType type : {GolfCourseType::RoundV, GolfCourseType::RoundNV,
                                      GolfCourseType::Ulvar, GolfCourseType::Special}) {
        ScoreLogicGC& score = Course(1, {{4, 1}});
        game_->golfCourseType = type;
        Play(score, 0, {4});
        log().Clear();
        score.SaveRanking();
        // This line appears for all four types, because it concerns the tournament score. The
        // upload of the single holes is decided separately, by course type.
        EXPECT_TRUE(log().Contains("Not saving score"));
        const bool counted = type != GolfCourseType::RoundV && type != GolfCourseType::RoundNV;
        EXPECT_EQ(Uploading(), counted) << engine::EnumName(type);
    }
}

TEST_F(CourseUploadTest, AValuableScratchRoundIsRatedWithTheRealStrokesReceived) {
    player().Handicap = 36.0f;
    ScoreLogicGC& score = Course(1, {{4, 1}, {4, 2}}, ScoringMode::Medal);
    game_->scratch = true;
    game_->valuable = true;
    // Repeated so that the scratch flag takes effect and the two strokes per hole from handicap 36
    // become zero.
    score.Initialize();
    ASSERT_EQ(score.GetPlayerScore(0)->advantagePerHole, (std::vector<int>{0, 0}));
    Play(score, 0, {6});
    Play(score, 1, {6});
    // For the rating the real strokes received are put back for a while, 6 - 2 - 4 = 0 on both
    // holes, and are zeroed again before the call returns. Display code reading them afterwards
    // sees a scratch game.
    score.SaveRanking();
    // The segmented upload saw the two strokes received on each hole: nets 0 and 0.
    EXPECT_TRUE(log().Contains("Holes GetNetScore (handicap) Medal: 0"));
    EXPECT_EQ(score.GetPlayerScore(0)->advantagePerHole, (std::vector<int>{0, 0}))
        << "the scratch game shows zeros again";
    // 4 Stableford points in 2 holes (zone 0 to 4 at 36): the handicap stays.
    EXPECT_EQ(player().Handicap, 36.0f);
    EXPECT_EQ(player().LastHandicap, 36.0f);
}

TEST_F(CourseUploadTest, TournamentRecordsArriveCutToTheRound) {
    // The reply has to be scripted before the game is built, because starting the tournament sends
    // the request.
    server().Script(kHoleData, golftest::LoopbackReply::Json(
                                   R"({"status":"ok","msg":{"strokes":[4,3,5,4],"total":16}})"));
    ScoreLogicGC& score = Tournament(ScoringMode::Medal, ScorePlayerDataStrokes::kNoRecord);
    ASSERT_TRUE(RunUntil([&] { return score.GetPlayerScore(0)->totalRecord == 16; }, 500));
    // The per-hole list is cut to the two holes of this round, but the total is kept as the server
    // sent it: 16, not the 7 of the holes that remain.
    EXPECT_EQ(score.GetPlayerScore(0)->recordPerHole, (std::vector<int>{4, 3}));
    EXPECT_TRUE(log().Contains("GetHoleClassicData: 4 record holes for a round of 2"));
    EXPECT_TRUE(log().Contains("Hole total 16"));
    const auto request = server().RequestsTo(kHoleData)[0];
    EXPECT_EQ(request.Field("userid"), "OC_1001");
    EXPECT_EQ(request.Field("tournamentid"), "77");
}

TEST_F(CourseUploadTest, MissingImpossibleOrFailedRecordsLeaveTheRecordAbsent) {
    struct Case {
        const char* reply;
        std::vector<int> perHole;
        const char* logLine;
    };
    // An empty list marks the holes with -1, while a bad value or an error leaves the initial
    // zeros. The reply with -7 is dropped whole: its valid first hole is not taken either, and
    // neither is its total of 1.
    for (const Case& c : {Case{R"({"status":"ok","msg":{"strokes":[],"total":0}})",
                               {-1, -1},
                               "GetHoleClassicData: no records"},
                          Case{R"({"status":"ok","msg":{"strokes":[4,-7],"total":1}})",
                               {0, 0},
                               "impossible stroke count"},
                          Case{R"({"status":"error","msg":"none"})",
                               {0, 0},
                               "GetHoleClassicData: error receiving data"}}) {
        server().Script(kHoleData, golftest::LoopbackReply::Json(c.reply));
        ScoreLogicGC& score = Tournament(ScoringMode::Medal, ScorePlayerDataStrokes::kNoRecord);
        // The three log lines differ, so an earlier case cannot satisfy this wait and the log
        // needs no clearing.
        ASSERT_TRUE(RunUntil([&] { return log().Contains(c.logLine); }, 5000)) << c.reply;
        EXPECT_EQ(score.GetPlayerScore(0)->recordPerHole, c.perHole) << c.reply;
        EXPECT_EQ(score.GetPlayerScore(0)->totalRecord, ScorePlayerDataStrokes::kNoRecord);
    }
}

TEST_F(CourseUploadTest, ARecordsReplyAfterTheRoundEndedIsDropped) {
    server().Script(kHoleData, golftest::LoopbackReply::Held(golftest::LoopbackReply::Json(
                                   R"({"status":"ok","msg":{"strokes":[4,3],"total":7}})")));
    Tournament(ScoringMode::Medal, ScorePlayerDataStrokes::kNoRecord);
    // The request must have reached the server before the game goes away; otherwise no reply would
    // be outstanding when the logic is released.
    ASSERT_TRUE(RunUntil([&] { return server().heldCount() == 1; }, 500));
    gm().gameLogic.reset();  // a new game replaced this one before the reply came
    server().Release();
    // A later request on the same client answers after the held one.
    server().Script(kHoleData, golftest::LoopbackReply::Json(
                                   R"({"status":"ok","msg":{"strokes":[4,3],"total":7}})"));
    bool answered = false;
    // A missing effect can be checked only once the late reply has been handled. This request is
    // answered after it, so its callback marks the moment from which the log can be judged.
    ClassificationDB::GetHoleClassicData(
        "OC_1001", 77,
        [&](const Response&, const ClassicHoleClassificationList&) { answered = true; });
    ASSERT_TRUE(RunUntil([&] { return answered; }, 500));
    Step(2);
    EXPECT_FALSE(log().Contains("Hole total"));
}

TEST_F(CourseUploadTest, EveryShotOfTheLocalPlayerGoesToHisRecords) {
    // The local records are shared static state, so they are emptied first; the ace count and
    // distance checked at the end then come from this test.
    RecordsDB::SetLocalRecords(RecordsData{});
    ScoreLogicGC& score = Course(1, {{3, 1}});
    turns().SetLocalPlayerTurn(0);
    turns().SetCurrentPlayerTurn(0);
    ball().data.hitPosition = engine::Vector3(0, 0, 0);
    ball().transform().SetPosition(engine::Vector3(0, 0, 150.7f));
    score.OnClubHit();
    score.UpdateScore();
    ball().data.atHole = true;
    // Evaluated again without another hit, so the ball is holed with the stroke count still at 1.
    // That is two under on a par 3, and the ace is sent as a further record, making three uploads
    // from two evaluations.
    score.UpdateScore();
    EXPECT_TRUE(log().Contains("Hole in one!"));
    ASSERT_TRUE(Sent("/services/recordsSaveShot.php", 3));
    const char* shots = "/services/recordsSaveShot.php";
    // Not holed, then holed in 1 on a par 3, then the ace.
    EXPECT_EQ(Fields(shots, "term"), (std::multiset<std::string>{"none", "eagle", "ace"}));
    // 150.7 metres is sent as 150: the fraction is cut off, not rounded.
    EXPECT_EQ(Fields(shots, "distance"), (std::multiset<std::string>{"150", "150", "150"}));
    EXPECT_EQ(Fields(shots, "player"),
              (std::multiset<std::string>{"OC_1001", "OC_1001", "OC_1001"}));
    EXPECT_EQ(RecordsDB::GetLocalPlayerCache()->ace, 1);
    EXPECT_EQ(RecordsDB::GetLocalPlayerCache()->distance, 150);
}

// ---- records from other players and saved games ----

TEST_F(CourseScoringTest, ARecordFromOutsideIsCheckedBeforeItIsUsed) {
    ScoreLogicGC& score = Course(2, {{4, 1}, {4, 2}});
    Play(score, 0, {4, 5});
    // The whole record is kept as text, so the refusals below can show that no field was changed.
    const std::string mine = score.SerializeScore(0);

    // More holes than the round: cut to the round, the rest never written.
    score.DeserializeScore(
        1, R"({"strokesPerHole":[3,4,5,6],"holesDone":2,"advantagePerHole":[1,1,1,1]})");
    EXPECT_EQ(score.GetPlayerScore(1)->strokesPerHole, (std::vector<int>{3, 4}));
    EXPECT_EQ(score.GetPlayerScore(1)->advantagePerHole, (std::vector<int>{1, 1}));
    // The incoming record has no such list. It is filled with zeros to the length of the round, so
    // all per-hole lists can be indexed alike.
    EXPECT_EQ(score.GetPlayerScore(1)->recordPerHole, (std::vector<int>{0, 0}));
    EXPECT_TRUE(log().Contains("Score of player 1 fitted to 2 holes"));

    // One value out of range is enough for refusal: strokes below zero or absurdly high, more
    // holes done than the two of the round or fewer than none, or an extreme number of strokes
    // received. Too many holes are merely cut, but a bad value rejects the record.
    for (const char* bad :
         {R"({"strokesPerHole":[3,-1]})", R"({"strokesPerHole":[3,100000]})",
          R"({"strokesPerHole":[3,4],"holesDone":3})", R"({"strokesPerHole":[3,4],"holesDone":-1})",
          R"({"strokesPerHole":[3,4],"advantagePerHole":[0,-500]})"}) {
        score.DeserializeScore(0, bad);
        EXPECT_EQ(score.SerializeScore(0), mine) << "refused whole: " << bad;
    }
    EXPECT_TRUE(log().Contains("Score of player 0 refused"));

    ScorePlayerDataGC saved;
    saved.strokesPerHole = {4};
    EXPECT_TRUE(score.SetPlayerScore(1, saved)) << "a short record is padded";
    EXPECT_EQ(score.GetPlayerScore(1)->strokesPerHole, (std::vector<int>{4, 0}));
    // The game has two players, so index 5 is turned down through the return value and nothing is
    // stored.
    EXPECT_FALSE(score.SetPlayerScore(5, saved));
}

}  // namespace
