/*
 * Checks how a golf handicap moves after a round and how it turns into strokes received on each
 * hole. The first tests call the static functions of HandicapSystem directly with inputs and exact
 * results, so they need no game. The HandicapUpdateTest cases put a game on the manager, call
 * UpdateHandicapByPar and follow the player's record, the saved preferences and the requests that
 * reach the server. The record changes during the call, while a server answer arrives later, so
 * the cases that need one run the world until it is there.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <ostream>
#include <vector>

#include "account/PlayerData.h"
#include "course/HolesInfo.h"
#include "engine/core/Prefs.h"
#include "round/GameInfo.h"
#include "round/GameLogicFactory.h"
#include "round/GolfManager.h"
#include "round/HandicapSystem.h"
#include "tests/support/GameFixture.h"

namespace {

using namespace Tarsel;

// Here handicap is the value before the round and expected the value after it. The field order
// differs from the arguments of CalculateHandicapByPar, which takes holes, points and handicap.
struct RoundCase {
    float handicap;
    int points;
    int holes;
    float expected;
};

// GoogleTest finds this overload through the argument's type and uses it to print a failing
// parameter instead of the raw bytes of the struct.
void PrintTo(const RoundCase& c, std::ostream* out) {
    *out << c.handicap << " with " << c.points << " points in " << c.holes << " holes";
}

class HandicapByParTest : public testing::TestWithParam<RoundCase> {};

// Every result must be the exact float of its one-decimal value.
TEST_P(HandicapByParTest, NewHandicapAfterARound) {
    const RoundCase c = GetParam();
    EXPECT_EQ(HandicapSystem::CalculateHandicapByPar(c.holes, c.points, c.handicap), c.expected)
        << c.handicap << " with " << c.points << " points in " << c.holes << " holes";
}

INSTANTIATE_TEST_SUITE_P(
    Examples, HandicapByParTest,
    testing::Values(RoundCase{46.5f, 46, 18, 41.5f}, RoundCase{41.5f, 52, 18, 33.5f},
                    RoundCase{33.5f, 49, 18, 27.0f}, RoundCase{26.5f, 52, 18, 20.0f},
                    RoundCase{10.0f, 32, 18, 10.4f}, RoundCase{24.4f, 25, 9, 21.6f},
                    RoundCase{18.0f, 16, 9, 18.0f}, RoundCase{18.0f, 14, 9, 18.4f},
                    RoundCase{18.0f, 9, 9, 18.9f}, RoundCase{18.0f, 4, 9, 19.4f},
                    RoundCase{14.0f, 25, 18, 15.1f}, RoundCase{14.0f, 28, 18, 14.8f},
                    RoundCase{0.8f, 11, 9, 1.5f}, RoundCase{-10.0f, 23, 9, -10.5f},
                    RoundCase{-25.0f, 22, 9, -25.4f}, RoundCase{-70.0f, 0, 9, -68.2f},
                    RoundCase{-70.0f, 10, 9, -69.2f}, RoundCase{9.0f, 31, 18, 9.5f},
                    // Capped at the initial handicap.
                    RoundCase{47.9f, 0, 18, 48.0f},
                    // Above the table, inside its zone: unchanged and uncapped.
                    RoundCase{50.0f, 33, 18, 50.0f},
                    // Points outside 0 to 999 only cap and round.
                    RoundCase{50.0f, -3, 18, 48.0f}, RoundCase{12.25f, 1000, 18, 12.2f}));

// The handicap picks the category: 4.4 is still in category 1, 4.5 is in category 2, and values
// above 48.0 stay in category 5. For nine holes both limits of the zone drop by 18, so 35 to 36
// becomes 17 to 18 and 31 to 36 becomes 13 to 18.
TEST(HandicapSystemTest, CategoriesAndTheirNeutralZones) {
    struct Case {
        float handicap;
        int holes;
        int category;
        float minNeutral;
        float maxNeutral;
    };
    for (const Case& c :
         {Case{4.4f, 18, 1, 35, 36}, Case{4.5f, 18, 2, 34, 36}, Case{-30.0f, 18, 1, 35, 36},
          Case{18.4f, 18, 3, 33, 36}, Case{26.4f, 18, 4, 32, 36}, Case{48.0f, 18, 5, 31, 36},
          Case{60.0f, 18, 5, 31, 36}, Case{1.0f, 9, 1, 17, 18}, Case{40.0f, 9, 5, 13, 18}}) {
        const HandicapCategory got = HandicapSystem::GetHandicapCategory(c.handicap, c.holes);
        EXPECT_EQ(got.category, c.category) << c.handicap;
        EXPECT_EQ(got.minNeutral, c.minNeutral) << c.handicap << " in " << c.holes;
        EXPECT_EQ(got.maxNeutral, c.maxNeutral) << c.handicap << " in " << c.holes;
    }
    // The table counts from zero, so entry 4 is category 5. Its sub of 0.5 is the step behind 46.5
    // with 46 points: ten points above 36 take off 5.0.
    EXPECT_EQ(HandicapSystem::handicapTable()[4].add, 0.2f);
    EXPECT_EQ(HandicapSystem::handicapTable()[4].sub, 0.5f);
}

// 20.25, 20.75 and -2.25 are exact in binary and therefore true ties, which go to the even digit.
// 27.049999 lies just under a tie and must not be lifted to 27.1.
TEST(HandicapSystemTest, OneDecimalHalvesToEven) {
    EXPECT_EQ(HandicapSystem::RoundToOneDecimal(20.25f), 20.2f);
    EXPECT_EQ(HandicapSystem::RoundToOneDecimal(20.75f), 20.8f);
    EXPECT_EQ(HandicapSystem::RoundToOneDecimal(-2.25f), -2.2f);
    EXPECT_EQ(HandicapSystem::RoundToOneDecimal(27.049999f), 27.0f);
}

// Holes are passed in order of stroke index, so element 0 is the hardest hole and element 17 the
// easiest. The result may be dereferenced because the list is not empty; an empty one gives
// nullopt.
std::vector<int> Received(float handicap) {
    std::vector<int> indexes;
    for (int i = 1; i <= 18; ++i) {
        indexes.push_back(i);
    }
    return *HandicapSystem::PreCalcAdvantageByHandicap(indexes, handicap);
}

int Total(const std::vector<int>& strokes) {
    int total = 0;
    for (int s : strokes) {
        total += s;
    }
    return total;
}

// The total over all 18 indexes equals the rounded handicap, however the strokes are spread.
TEST(StrokesReceivedTest, TheHandicapRoundsHalvesAwayFromZero) {
    struct Case {
        float handicap;
        int strokes;
    };
    for (const Case& c : {Case{12.5f, 13}, Case{-2.5f, -3}, Case{0.4f, 0}, Case{-0.4f, 0},
                          Case{0.5f, 1}, Case{-0.5f, -1}, Case{18.0f, 18}, Case{48.0f, 48}}) {
        EXPECT_EQ(Total(Received(c.handicap)), c.strokes) << c.handicap;
    }
}

// 20 strokes give each hole one and the two left over to indexes 1 and 2; 40 strokes give two each
// with four left over. A negative handicap takes strokes back from index 18 upwards in the list,
// so -0.5, rounded to -1, touches just the last hole.
TEST(StrokesReceivedTest, StrokesGoToTheHardestHolesAndComeBackFromTheEasiest) {
    std::vector<int> twenty(18, 1);
    twenty[0] = twenty[1] = 2;
    EXPECT_EQ(Received(20.0f), twenty);
    std::vector<int> forty(18, 2);
    forty[0] = forty[1] = forty[2] = forty[3] = 3;
    EXPECT_EQ(Received(40.0f), forty);
    std::vector<int> plusTwo(18, 0);
    plusTwo[16] = plusTwo[17] = -1;
    EXPECT_EQ(Received(-2.0f), plusTwo);
    std::vector<int> half(18, 0);
    half[0] = 1;
    EXPECT_EQ(Received(0.5f), half);
    std::vector<int> plusHalf(18, 0);
    plusHalf[17] = -1;
    EXPECT_EQ(Received(-0.5f), plusHalf);
}

TEST(StrokesReceivedTest, EachHoleTakesTheCounterOfItsStrokeIndex) {
    // Nine holes receive their share of the eighteen-hole distribution.
    EXPECT_EQ(HandicapSystem::PreCalcAdvantageByHandicap({3, 1, 18, 2}, 20.0f),
              (std::vector<int>{1, 2, 1, 2}));
    // The nine strokes belong to indexes 1 to 9, and this list holds five of those, so it receives
    // 5 strokes and not 9.
    EXPECT_EQ(HandicapSystem::PreCalcAdvantageByHandicap({1, 3, 5, 7, 9, 11, 13, 15, 17}, 9.0f),
              (std::vector<int>{1, 1, 1, 1, 1, 0, 0, 0, 0}));
    EXPECT_EQ(HandicapSystem::PreCalcAdvantageByHandicap({}, 10.0f), std::nullopt);
}

TEST(StrokesReceivedTest, ImpossibleStrokeIndexesAndHandicapsReceiveNothingHarmful) {
    // An index outside 1 to 18 gets 0 but keeps its place in the result. Index 1 gets 36 / 18 = 2.
    EXPECT_EQ(HandicapSystem::PreCalcAdvantageByHandicap({0, 19, -4, 1}, 36.0f),
              (std::vector<int>{0, 0, 0, 2}));
    // Values that are not finite count as no strokes, while a huge finite one is cut to 1000.
    // Converting such floats to an integer without a check would be undefined behaviour.
    EXPECT_EQ(Total(Received(std::numeric_limits<float>::quiet_NaN())), 0);
    EXPECT_EQ(Total(Received(std::numeric_limits<float>::infinity())), 0);
    EXPECT_EQ(Total(Received(1e30f)), 1000);
    // 1000 is 18 * 55 + 10, so the ten hardest holes get 56 and the others 55.
    EXPECT_EQ(Received(1e30f)[0], 56) << "1000 strokes over 18 stroke indexes";
}

// The update of the local player's record after a valuable round, with the services answering
// through the loopback server.
class HandicapUpdateTest : public golftest::GameFixture {
protected:
    // Puts the manager into a running game by hand, without going through GoPlay. The mode is set
    // on the record and on the manager alike.
    void Game(GameMode mode, int holes) {
        auto game = MakeGame(ScoreType::Classic, mode);
        game->numHoles = holes;
        gm().gameLogic = GameLogicFactory::CreateGameLogic(ScoreType::Classic);
        gm().gameLogic->Initialize(game);
        gm().mainMenu = false;
        gm().gameMode = mode;
        gm().scoreType = ScoreType::Classic;
    }
    static constexpr const char* kSetHandicap = "/services/playerSetHandicap.php";
};

TEST_F(HandicapUpdateTest, ARatedRoundSavesTheNewHandicapThenSendsIt) {
    Game(GameMode::Competition, 9);
    player().Handicap = 18.0f;
    // This differs from the handicap before the round, so finding 18.0 here later proves that the
    // old handicap was stored over it.
    player().LastHandicap = 30.0f;
    std::optional<bool> accepted;
    float handicapBeforeSend = 0.0f;
    HandicapSystem::UpdateHandicapByPar(
        14, false, [&] { handicapBeforeSend = player().Handicap; },
        [&](bool ok) { accepted = ok; });
    // No frame has run yet: the new value is stored and saved during the call, before the server
    // has answered.
    EXPECT_EQ(player().LastHandicap, 18.0f);
    EXPECT_EQ(player().Handicap, 18.4f);
    EXPECT_EQ(handicapBeforeSend, 18.4f) << "the gift step sees the new handicap";
    EXPECT_EQ(world().prefs().GetFloat("Handicap"), 18.4f);
    ASSERT_TRUE(RunUntil([&] { return accepted.has_value(); }, 500));
    EXPECT_TRUE(*accepted);
    EXPECT_FALSE(player().IsPending());
    const auto requests = server().RequestsTo(kSetHandicap);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].Field("userid"), "OC_1001");
    EXPECT_EQ(requests[0].Field("handicap"), "18.4");
    EXPECT_TRUE(server().RequestsTo("/services/ulvarPlayerData.php").empty());
}

TEST_F(HandicapUpdateTest, ARefusedUploadMarksTheRecordWaiting) {
    // A refusal comes in two forms: a status of ok whose message is "false", and a status of
    // error.
    for (const char* reply :
         {R"({"status":"ok","msg":"false"})", R"({"status":"error","msg":"refused"})"}) {
        server().Script(kSetHandicap, golftest::LoopbackReply::Json(reply));
        Game(GameMode::Competition, 18);
        // Cleared on each pass, so that the second reply has to set the mark by itself.
        player().SetPending(false);
        std::optional<bool> accepted;
        HandicapSystem::UpdateHandicapByPar(40, false, nullptr, [&](bool ok) { accepted = ok; });
        ASSERT_TRUE(RunUntil([&] { return accepted.has_value(); }, 2000)) << reply;
        EXPECT_FALSE(*accepted) << reply;
        EXPECT_TRUE(player().IsPending()) << reply;
        EXPECT_EQ(world().prefs().GetInt("UpdatePending"), 1);
    }
}

TEST_F(HandicapUpdateTest, ARecordWithoutAHoleCountIsRatedOnItsHoleRecords) {
    Game(GameMode::Competition, 0);
    gm().GetGameInfo()->holesInfo.assign(9, HolesInfo{});
    player().Handicap = 18.0f;
    // Both callbacks can be left out. With 14 points the nine-hole rating moves 18.0 to 18.4.
    HandicapSystem::UpdateHandicapByPar(14, false);
    EXPECT_EQ(player().Handicap, 18.4f) << "a nine-hole round, not one of no holes";
}

TEST_F(HandicapUpdateTest, PracticeChangesAndSendsNothing) {
    Game(GameMode::Practice, 18);
    bool called = false;
    HandicapSystem::UpdateHandicapByPar(
        10, true, [&] { called = true; }, [&](bool) { called = true; });
    // Gives a late answer time to arrive before its absence is checked.
    Step(20);
    EXPECT_FALSE(called) << "neither the gift step nor an answer";
    EXPECT_EQ(player().Handicap, 48.0f);
    EXPECT_FALSE(world().prefs().HasKey("Handicap")) << "nothing saved, so nothing sent";
}

TEST_F(HandicapUpdateTest, AFederationRoundMovesTheFederationValueByTheChange) {
    // The federation's own value is read first and the change is added to it: 100.5 + 0.4 = 100.9.
    // The new handicap itself is not what is sent there.
    server().Script("/services/ulvarPlayerData.php",
                    golftest::LoopbackReply::Json(R"({"status":"ok","msg":"100.5"})"));
    Game(GameMode::Competition, 18);
    player().Handicap = 10.0f;
    HandicapSystem::UpdateHandicapByPar(32, true);  // 10.0 -> 10.4
    ASSERT_TRUE(
        RunUntil([&] { return !server().RequestsTo("/services/ulvarUpdate.php").empty(); }, 500));
    const auto update = server().RequestsTo("/services/ulvarUpdate.php")[0];
    EXPECT_EQ(update.Field("userid"), "OC_1001");
    const float score = std::stof(*update.Field("score"));
    // The difference of two floats is not exactly 0.4 and the score travels as text, hence the
    // tolerance.
    EXPECT_NEAR(score, 100.9f, 1e-4f);
    EXPECT_EQ(server().RequestsTo("/services/ulvarPlayerData.php")[0].Field("userid"), "OC_1001");
}

TEST_F(HandicapUpdateTest, AFailedFederationReadSendsNoUpdate) {
    server().Script("/services/ulvarPlayerData.php",
                    golftest::LoopbackReply::Json(R"({"status":"error","msg":"down"})"));
    Game(GameMode::Competition, 18);
    HandicapSystem::UpdateHandicapByPar(20, true);
    ASSERT_TRUE(RunUntil(
        [&] { return log().Contains("There was an error retrieving Ulvar ranking"); }, 3000));
    // An update sent after the failed read would show up within these frames.
    Step(10);
    EXPECT_TRUE(server().RequestsTo("/services/ulvarUpdate.php").empty());
    EXPECT_EQ(server().RequestsTo(kSetHandicap).size(), 1u) << "the handicap goes on regardless";
}

}  // namespace
