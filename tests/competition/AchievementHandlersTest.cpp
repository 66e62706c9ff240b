/*
 * Checks the conditions that decide whether an achievement has been earned. A test starts a
 * headless game or passes in tournament data, sets the strokes, ball, handicap or result that a
 * condition looks at, and calls Check, which builds the handler by name and evaluates it once. The
 * target text says what has to match, and some handlers also write to the AchievementInfo they are
 * given. The final result, the culture and the loaded achievements live outside the handler, so
 * tests have to set them and, where later tests depend on them, put them back.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>

#include "account/PlayerData.h"
#include "competition/AchievementInfo.h"
#include "competition/GolfAchievements.h"
#include "competition/IAchievementHandler.h"
#include "competition/TournamentInfo.h"
#include "displays/ScoreFinalBase.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Culture.h"
#include "engine/core/SceneObject.h"
#include "round/GameInfo.h"
#include "round/GolfManager.h"
#include "round/ScoreLogicBase.h"
#include "round/ScoreLogicGC.h"
#include "shot/BallState.h"
#include "tests/support/FakeAchievementsDB.h"
#include "tests/support/GameFixture.h"

namespace {

using namespace Tarsel;

// Each handler built by the game's class name over a real game started headless.
class AchievementHandlersTest : public golftest::GameFixture {
protected:
    // The handicap test leaves a Spanish culture set, and a failed ASSERT can leave it early.
    // Resetting here keeps number formats in later tests unaffected.
    void TearDown() override {
        engine::Culture::SetCurrent(engine::Culture::Invariant());
        GameFixture::TearDown();
    }
    // A course game of three par-4 holes; alone or with a computer opponent.
    void StartCourse(bool alone = true) {
        // The computer opponent counts as a player, so a game with one has numPlayers 2 and
        // numBots 1. The holes are numbered from 1 while their list is indexed from 0.
        auto game = MakeGame(ScoreType::Classic, GameMode::Competition);
        game->numPlayers = alone ? 1 : 2;
        game->numBots = alone ? 0 : 1;
        game->numHoles = 3;
        game->holesInfo.resize(3);
        for (int h = 0; h < 3; ++h) {
            game->holesInfo[static_cast<std::size_t>(h)].holeNum = h + 1;
            game->holesInfo[static_cast<std::size_t>(h)].par = 4;
        }
        ASSERT_TRUE(StartGame(game));
    }
    void StartMode(ScoreType type) { ASSERT_TRUE(StartGame(MakeGame(type, GameMode::Practice))); }

    // Builds the handler of `suffix` for `info` and evaluates it once.
    bool Check(const std::string& suffix, AchievementInfo& info, const std::any& data = {}) {
        // A new handler is made for each call, so nothing carries over between checks except what
        // is in the game or in info. Passing info by reference lets the caller read back what the
        // handler wrote.
        auto handler =
            engine::ClassRegistry::TryCreate<IAchievementHandler>("Vantor.Achievement" + suffix);
        // An unknown class name fails the test here. Without this, the false below would look like
        // a passed check wherever false is expected.
        EXPECT_NE(handler, nullptr) << suffix;
        if (!handler) {
            return false;
        }
        handler->Initialize(info);
        return handler->CheckCondition(info, data);
    }
    // For handlers judged by their answer alone: the info is local, so what the handler writes to
    // it is lost.
    bool Check(const std::string& suffix, const std::string& target, const std::any& data = {}) {
        AchievementInfo info;
        info.id = 40;
        info.target = target;
        return Check(suffix, info, data);
    }
    // Needs StartCourse first, because the result of the typed lookup is used directly and other
    // modes have other score logic.
    void Strokes(int strokes) { gm().GetScoreLogic<ScoreLogicGC>()->SetShotNumHole(0, 0, strokes); }
    // The local player's ball is in the cup of the first hole.
    void Holed() { gm().GetScoreLogic<ScoreLogicGC>()->GetPlayerScore(0)->holesDone = 1; }
};

TEST_F(AchievementHandlersTest, GameParametersMatchOnlyTheKeysTheTargetNames) {
    StartCourse();
    struct Case {
        const char* target;
        bool matches;
    };
    // Every key in the target has to agree with the running game, and keys left out are not
    // checked. An empty object and an empty text therefore match this game, while text that cannot
    // be read matches nothing. A value of the wrong type, such as "one" for a number, counts as a
    // mismatch.
    const Case cases[] = {
        {R"({"numPlayers":1})", true},
        {R"({"numPlayers":2})", false},
        {"{}", true},
        {"", true},
        {R"({"gameMode":"Competition","numHoles":3,"numBots":0})", true},
        {R"({"gameMode":"Online"})", false},
        {R"({"numHoles":9})", false},
        {R"({"numPlayers":"one"})", false},
        {"not a record", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        EXPECT_EQ(Check("GameParams", c.target), c.matches);
    }
}

// The target fits the game, so the refusal comes from the missing result alone.
TEST_F(AchievementHandlersTest, AGameWonIsNeverCountedWithoutADecidedResult) {
    StartCourse();
    EXPECT_FALSE(Check("GameWin", R"({"numPlayers":1})"));
}

TEST_F(AchievementHandlersTest, AGameWonCountsTheFinalScreensWinForAMatchingGameOnly) {
    StartCourse(false);
    struct Case {
        const char* result;
        const char* target;
        bool counts;
    };
    // Both halves are needed: a win with the wrong number of players does not count, and neither
    // does a loss or a draw in a matching game.
    for (const Case& c :
         {Case{"win", R"({"numPlayers":2})", true}, Case{"win", R"({"numPlayers":3})", false},
          Case{"lost", R"({"numPlayers":2})", false}, Case{"draw", R"({"numPlayers":2})", false}}) {
        SCOPED_TRACE(std::string(c.result) + " " + c.target);
        ScoreFinalBase::SetGameResult(c.result);
        EXPECT_EQ(Check("GameWin", c.target), c.counts);
    }
    // The result is static and outlives this test; a win left behind would upset tests that expect
    // none.
    ScoreFinalBase::SetGameResult("");
}

TEST_F(AchievementHandlersTest, StrokesToParOfTheCurrentHoleCountInCoursePlayOnly) {
    StartCourse();
    struct Case {
        int strokes;
        const char* target;
        bool counts;
    };
    // Par is 4, so 3 strokes give -1 and 2 strokes give -2, while 4 strokes give 0 and miss the
    // target of -1. The last case has the right strokes for -1, but its target is not a number.
    for (const Case& c : {Case{3, "-1", true}, Case{4, "-1", false}, Case{2, "-2", true},
                          Case{3, "birdie", false}}) {
        SCOPED_TRACE(c.target);
        Strokes(c.strokes);
        EXPECT_EQ(Check("HoleGrossMinusPar", c.target), c.counts);
    }
}

TEST_F(AchievementHandlersTest, NoCourseConditionHoldsInAnotherMode) {
    StartMode(ScoreType::Points);
    EXPECT_FALSE(Check("HoleGrossMinusPar", "-1"));
    EXPECT_FALSE(Check("LowerHandicap", ""));
    EXPECT_FALSE(Check("HoleInOne", "")) << "the target-shot mode has no holes in one";
}

TEST_F(AchievementHandlersTest, AHoleInOneCountsAndTheNextOnesOnlyAfterTheFirst) {
    StartCourse();
    Strokes(2);
    EXPECT_FALSE(Check("HoleInOne", ""));
    Strokes(1);
    EXPECT_FALSE(Check("HoleInOne", "")) << "one stroke, the ball still out of the cup";
    // The stroke count stays at 1; marking the hole as done is the one change that turns the
    // answer to true.
    Holed();
    EXPECT_TRUE(Check("HoleInOne", ""));
    EXPECT_TRUE(Check("HoleInOne_Params", R"({"numPlayers":1})"));
    EXPECT_FALSE(Check("HoleInOne_Params", R"({"numPlayers":2})"));
    EXPECT_FALSE(Check("NextHoleInOne", "")) << "no achievement 7 loaded";

    auto db = std::make_shared<golftest::FakeAchievementsDB>();
    AchievementInfo first;
    first.id = 7;
    first.type = "OneTime";
    db->list.rows = {first};
    // NextHoleInOne depends on achievement 7 in the loaded list, and being listed is not enough:
    // it needs an achieved date. The list is loaded again after the date is set.
    GolfAchievements::instance()->Initialize("tester", db);
    EXPECT_FALSE(Check("NextHoleInOne", "")) << "achievement 7 not achieved yet";
    db->list.rows[0].achieved = "2024-01-15 10:40:00";
    GolfAchievements::instance()->Initialize("tester", db);
    EXPECT_TRUE(Check("NextHoleInOne", ""));
}

TEST_F(AchievementHandlersTest, ALowerHandicapPaysPerWholeStrokeAndIsKeptWithADecimalPoint) {
    StartCourse();
    struct Case {
        const char* culture;
        const char* before;
        float handicap;
        bool counts;
        float multiplier;
        const char* after;
    };
    // From 45.6 down to 44.5 is 1.1, one whole stroke, and the multiplier is 1. Down to 43.1 is
    // 2.5, which gives 2. A handicap that is equal or higher pays nothing and leaves the record
    // alone, and so does a record that cannot be read. An empty record counts as beaten.
    const Case cases[] = {
        {"en-US", "", 45.6f, true, 2.0f, "45.6"},
        {"en-US", "45.6", 45.6f, false, 1.0f, "45.6"},
        {"en-US", "45.6", 44.5f, true, 1.0f, "44.5"},
        {"en-US", "45.6", 47.0f, false, 1.0f, "45.6"},
        {"en-US", "unreadable", 10.0f, false, 1.0f, "unreadable"},
        // Written and read the same way whatever the device's culture.
        {"es-ES", "", 45.6f, true, 2.0f, "45.6"},
        {"es-ES", "45.6", 43.1f, true, 2.0f, "43.1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.culture) + " " + c.before);
        ASSERT_TRUE(engine::Culture::SetCurrent(c.culture));
        player().Handicap = c.handicap;
        AchievementInfo info;
        // customData is both input and output: the best handicap so far goes in, and the new one
        // replaces it when the check succeeds. A Spanish format would write 45,6, which must not
        // reach the record.
        info.customData = c.before;
        info.prizeMultiplier = 1.0f;
        EXPECT_EQ(Check("LowerHandicap", info), c.counts);
        EXPECT_FLOAT_EQ(info.prizeMultiplier, c.multiplier);
        EXPECT_EQ(info.customData, c.after);
    }
}

TEST_F(AchievementHandlersTest, AShotMatchesItsDistanceAndClub) {
    StartMode(ScoreType::Distance);
    ball().data.hitPosition = engine::Vector3(0.0f, 0.0f, 0.0f);
    struct Case {
        float carried;
        ClubType club;
        const char* target;
        bool matches;
    };
    // The distance is a minimum that includes its limit: 199.9 fails a target of 200 and 200.0
    // passes. The two zelk cases differ in the club alone, and the orography key does not prevent
    // a match here.
    const Case cases[] = {
        {199.9f, ClubType::Wood, R"({"distance":200})", false},
        {200.0f, ClubType::Wood, R"({"distance":200})", true},
        {10.0f, ClubType::Pitch, R"({"zelk":3})", true},
        {10.0f, ClubType::Wood, R"({"zelk":3})", false},
        {10.0f, ClubType::Wood, R"({"orography":2})", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        // The hit position is the origin, so moving the ball along z by this amount makes it the
        // distance of the shot.
        ball().transform().SetPosition(engine::Vector3(0.0f, 0.0f, c.carried));
        gm().clubType = c.club;
        EXPECT_EQ(Check("ShotResult", c.target), c.matches);
    }
    gm().GetScoreLogic()->currentShot.achievement = false;
    EXPECT_FALSE(Check("ShotResult", R"({"achievement":true})"));
    gm().GetScoreLogic()->currentShot.achievement = true;
    EXPECT_TRUE(Check("ShotResult", R"({"achievement":false})")) << "the value is not compared";
}

TEST_F(AchievementHandlersTest, ATournamentMatchesTheTypeAndPhaseTheTargetNames) {
    const TournamentInfo special{"Special", "Final"};
    struct Case {
        const char* target;
        std::any data;
        bool matches;
    };
    // The tournament arrives through data, not from a running game, so no game is started. An
    // empty std::any matches nothing even when the target is sound, and when both keys are given
    // both have to agree.
    const Case cases[] = {
        {R"({"type":"Special"})", special, true},
        {R"({"type":"Special"})", std::any(), false},
        {R"({"type":"Points"})", special, false},
        {R"({"type":"Special","phase":"Qualifying"})", special, false},
        {R"({"phase":"Final"})", special, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        EXPECT_EQ(Check("TournamentParams", c.target, c.data), c.matches);
    }
}

}  // namespace
