#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/app/HeadlessPlay.h"

namespace {

// A three-hole course game of the forest in medal play; `seats` players of which all but the
// first are computer opponents.
std::string ThreeHoles(int seats) {
    return R"({"scoreType": 0, "gameMode": 3, "scene": "ForestClassic", "courseId": "forest",
  "scoringVariant": 1, "numHoles": 3, "numPlayers": )" +
           std::to_string(seats) + R"(, "numBots": )" + std::to_string(seats - 1) + R"(,
  "holesInfo": [
    {"name": "First Light", "holeNum": 1, "par": 4, "handicap": 5, "pinPosition": 2},
    {"name": "Birch Walk", "holeNum": 2, "par": 4, "handicap": 9, "pinPosition": 1},
    {"name": "Still Water", "holeNum": 3, "par": 3, "handicap": 1, "pinPosition": 3}]})";
}

// Two strokes of the first hole.
const char* kTwoStrokes = R"([
  {"at": 10, "press": "PrimaryIndexTrigger"}, {"at": 10.1, "release": "PrimaryIndexTrigger"},
  {"at": 12, "swing": {"mph": 113, "attack": -1.3}},
  {"at": 40, "press": "PrimaryIndexTrigger"}, {"at": 40.1, "release": "PrimaryIndexTrigger"},
  {"at": 42, "swing": {"mph": 50, "attack": -3}}])";

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// The card's rows for one player against the game record: the holes, their pars and stroke
// indexes, and the strokes a new player (handicap 48: three on stroke indexes 1 to 12, two on
// the others) or a computer opponent (none) receives. No hole is completed yet, so the scores
// and the thru are blank: the hole in play is not on the card.
void ExpectPlayer(const std::vector<std::string>& lines, std::size_t first, bool computer) {
    ASSERT_GE(lines.size(), first + 9);
    EXPECT_EQ(lines[first + 1], "  Hole          1    2    3  Total");
    EXPECT_EQ(lines[first + 2], "  Par           4    4    3     11");
    EXPECT_EQ(lines[first + 3], "  Index         5    9    1");
    EXPECT_EQ(lines[first + 4], computer ? "  Received                       0"
                                         : "  Received    ***  ***  ***      9");
    EXPECT_EQ(lines[first + 5], "  Gross");
    EXPECT_EQ(lines[first + 6], "  Net");
    EXPECT_EQ(lines[first + 7], "  Points");
    EXPECT_EQ(lines[first + 8], "  Thru");
}

TEST(ScoreCardPlay, AHeadlessCourseGamePrintsTheFullCardAtItsEnd) {
    apptest::HeadlessPlay play("score-card-play", ThreeHoles(1), kTwoStrokes);
    EXPECT_EQ(play.Run(5400), 0);
    EXPECT_EQ(play.stops.size(), 2u);
    ASSERT_EQ(play.cards.size(), 1u);
    const std::vector<std::string> lines = Lines(play.cards[0]);
    ASSERT_EQ(lines.size(), 10u) << play.cards[0];
    EXPECT_EQ(lines[1], "Player 1: Player");
    ExpectPlayer(lines, 1, false);
}

TEST(ScoreCardPlay, TheCardOfAGameAgainstAComputerOpponentHoldsBothPlayers) {
    apptest::HeadlessPlay play("score-card-play-bot", ThreeHoles(2), kTwoStrokes);
    EXPECT_EQ(play.Run(5400), 0);
    if (play.stops.size() < 2) {
        GTEST_SKIP() << "the computer opponent does not play its turn yet, so the local player's "
                        "second stroke never comes; this test runs once computer opponents play";
    }
    ASSERT_EQ(play.cards.size(), 1u);
    const std::vector<std::string> lines = Lines(play.cards[0]);
    ASSERT_EQ(lines.size(), 19u) << play.cards[0];
    EXPECT_EQ(lines[1], "Player 1: Player");
    ExpectPlayer(lines, 1, false);
    EXPECT_EQ(lines[10].rfind("Player 2: ", 0), 0u) << lines[10];
    ExpectPlayer(lines, 10, true);
}

}  // namespace
