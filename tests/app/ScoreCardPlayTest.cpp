#include <gtest/gtest.h>

#include <algorithm>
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

// The first hole of the forest: drive, two approaches, a chip and a putt (the club in hand
// follows the ball, and the chip may already drop). The club hand's trigger sets the ball.
const char* kFirstHole = R"([
  {"at": 10, "press": "SecondaryIndexTrigger"}, {"at": 10.1, "release": "SecondaryIndexTrigger"},
  {"at": 12, "swing": {"mph": 113, "attack": -1.3}},
  {"at": 40, "press": "SecondaryIndexTrigger"}, {"at": 40.1, "release": "SecondaryIndexTrigger"},
  {"at": 42, "swing": {"mph": 50, "attack": -3}},
  {"at": 70, "press": "SecondaryIndexTrigger"}, {"at": 70.1, "release": "SecondaryIndexTrigger"},
  {"at": 72, "swing": {"mph": 35, "attack": -3}},
  {"at": 100, "press": "SecondaryIndexTrigger"}, {"at": 100.1, "release": "SecondaryIndexTrigger"},
  {"at": 102, "swing": {"mph": 12, "attack": -3}},
  {"at": 130, "press": "SecondaryIndexTrigger"}, {"at": 130.1, "release": "SecondaryIndexTrigger"},
  {"at": 132, "swing": {"mph": 4, "attack": -3}}])";
constexpr int kFrames = 11000;

// The card's cells in the printed columns: the label, then one cell per hole and the total.
std::string Cells(const std::string& label, const std::vector<std::string>& cells,
                  const std::string& total) {
    std::string line = "  " + label + std::string(10 - label.size(), ' ');
    for (const std::string& cell : cells) {
        line += std::string(5 - cell.size(), ' ') + cell;
    }
    line += std::string(7 - total.size(), ' ') + total;
    while (line.back() == ' ') {
        line.pop_back();
    }
    return line;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// The card's head for one player against the game record: the holes, their pars and stroke
// indexes, and the strokes a new player (handicap 48: three on stroke indexes 1 to 12, two on
// the others) or a computer opponent (none) receives.
void ExpectHead(const std::vector<std::string>& lines, std::size_t first, bool computer) {
    ASSERT_GE(lines.size(), first + 9);
    EXPECT_EQ(lines[first + 1], Cells("Hole", {"1", "2", "3"}, "Total"));
    EXPECT_EQ(lines[first + 2], Cells("Par", {"4", "4", "3"}, "11"));
    EXPECT_EQ(lines[first + 3], Cells("Index", {"5", "9", "1"}, ""));
    EXPECT_EQ(lines[first + 4], computer ? Cells("Received", {"", "", ""}, "0")
                                         : Cells("Received", {"***", "***", "***"}, "9"));
}

// The strokes the run counted: one per stop, the last in the cup.
int Strokes(const apptest::HeadlessPlay& play) {
    const int stops = static_cast<int>(play.stops.size());
    return stops > 0 && play.stops.back().find(", 0.0 m to the hole") != std::string::npos ? stops
                                                                                           : -1;
}

TEST(ScoreCardPlay, AHeadlessCourseGamePrintsTheFullCardAtItsEnd) {
    apptest::HeadlessPlay play("score-card-play", ThreeHoles(1), kFirstHole);
    EXPECT_EQ(play.Run(kFrames), 0);
    const int gross = Strokes(play);
    ASSERT_GT(gross, 0) << "the first hole was not holed";
    ASSERT_EQ(play.cards.size(), 1u);
    const std::vector<std::string> lines = Lines(play.cards[0]);
    ASSERT_EQ(lines.size(), 10u) << play.cards[0];
    EXPECT_EQ(lines[1], "Player 1: Player");
    ExpectHead(lines, 1, false);
    // Hole 1, par 4 with three strokes received: net strokes, Stableford points (two for a net
    // par, one more per stroke under) and the medal score to par through it. The hole in play
    // has no score yet.
    const int net = gross - 3;
    const int toPar = net - 4;
    const std::string points = std::to_string(std::max(2 - toPar, 0));
    EXPECT_EQ(lines[6], Cells("Gross", {std::to_string(gross), "", ""}, std::to_string(gross)));
    EXPECT_EQ(lines[7], Cells("Net", {std::to_string(net), "", ""}, std::to_string(net)));
    EXPECT_EQ(lines[8], Cells("Points", {points, "", ""}, points));
    const std::string thru =
        toPar > 0 ? "+" + std::to_string(toPar) : (toPar == 0 ? "E" : std::to_string(toPar));
    EXPECT_EQ(lines[9], "  Thru      " + thru);
}

// The local player drives from the first tee; the opponent then plays its strokes from farther
// back until the local player is farthest again, and the run ends with the hole in play. The
// opponent plays by the game's random numbers, which the clock seeds, so the card is read for
// what holds whatever it played: both players' heads from the game record, and no score and
// no thru for the local player, who has not completed a hole.
TEST(ScoreCardPlay, TheCardOfAGameAgainstAComputerOpponentHoldsBothPlayers) {
    const char* drive = R"([
  {"at": 10, "press": "SecondaryIndexTrigger"}, {"at": 10.1, "release": "SecondaryIndexTrigger"},
  {"at": 12, "swing": {"mph": 113, "attack": -1.3}}])";
    apptest::HeadlessPlay play("score-card-play-bot", ThreeHoles(2), drive);
    EXPECT_EQ(play.Run(kFrames), 0);
    ASSERT_GE(play.stops.size(), 2u) << "the drive and at least one stroke of the opponent";
    ASSERT_EQ(play.cards.size(), 1u);
    const std::vector<std::string> lines = Lines(play.cards[0]);
    ASSERT_EQ(lines.size(), 19u) << play.cards[0];
    EXPECT_EQ(lines[1], "Player 1: Player");
    ExpectHead(lines, 1, false);
    EXPECT_EQ(lines[6], Cells("Gross", {"", "", ""}, ""));
    EXPECT_EQ(lines[9], "  Thru") << "no hole completed yet: blank, never a score";
    EXPECT_EQ(lines[10], "Player 2: CLUB PRO");
    ExpectHead(lines, 10, true);
}

}  // namespace
