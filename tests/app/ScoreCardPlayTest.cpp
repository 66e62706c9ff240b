#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "round/GameInfo.h"
#include "round/GolfManager.h"
#include "round/ScoreLogicGC.h"
#include "round/TurnManager.h"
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

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string ToPar(int score) {
    return score > 0 ? "+" + std::to_string(score) : (score == 0 ? "E" : std::to_string(score));
}

// The card's lines for every player, written from the score records the game holds.
std::vector<std::string> CardFromRecords() {
    using namespace Tarsel;
    GolfManager* gm = GolfManager::instance();
    auto* score = gm != nullptr ? dynamic_cast<ScoreLogicGC*>(gm->GetScoreLogic()) : nullptr;
    const GameInfo* game = gm != nullptr ? gm->GetGameInfo() : nullptr;
    std::vector<std::string> lines;
    if (score == nullptr || game == nullptr || TurnManager::instance() == nullptr) {
        return lines;
    }
    for (int p = 0; p < game->numPlayers; ++p) {
        std::vector<std::string> hole, par, index, received, gross, net, points;
        int totalPar = 0, totalReceived = 0, totalGross = 0, totalNet = 0, totalPoints = 0;
        for (int h = 0; h < score->numHoles; ++h) {
            // The card counts the round's holes, whichever of the course they are.
            hole.push_back(std::to_string(h + 1));
            par.push_back(std::to_string(score->GetHolePar(h)));
            index.push_back(std::to_string(score->GetHoleHandicap(h)));
            const int given = score->GetHoleAdvantage(h, p);
            received.push_back(std::string(static_cast<std::size_t>(given), '*'));
            const int strokes = score->GetHoleGross(h, p);
            gross.push_back(std::to_string(strokes));
            net.push_back(std::to_string(score->GetHoleNetSF(h, p)));
            const int won = std::max(2 - score->GetHoleNet(h, p), 0);
            points.push_back(std::to_string(won));
            totalPar += score->GetHolePar(h);
            totalReceived += given;
            totalGross += strokes;
            totalNet += score->GetHoleNetSF(h, p);
            totalPoints += won;
        }
        lines.push_back("Player " + std::to_string(p + 1) + ": " +
                        TurnManager::instance()->GetPlayerNickByTurn(p));
        lines.push_back(Cells("Hole", hole, "Total"));
        lines.push_back(Cells("Par", par, std::to_string(totalPar)));
        lines.push_back(Cells("Index", index, ""));
        lines.push_back(Cells("Received", received, std::to_string(totalReceived)));
        lines.push_back(Cells("Gross", gross, std::to_string(totalGross)));
        lines.push_back(Cells("Net", net, std::to_string(totalNet)));
        lines.push_back(Cells("Points", points, std::to_string(totalPoints)));
        lines.push_back("  Thru      " + ToPar(score->GetThru(p)));
    }
    return lines;
}

// The whole game against the computer, every stroke of the local player swung by the shipped
// timeline: each turn of his a stroke to the hole, the next hole clicked on the play panel with
// the laser, until the game is over. The opponent plays by the clock's random numbers, so the
// printed card is read cell by cell against the score records the game holds at its end,
// whatever the strokes were.
TEST(ScoreCardPlay, AWholeGameAgainstAComputerEndsWithTheCardOfItsScoreRecords) {
    const std::filesystem::path plays = std::filesystem::path(GOLF_SOURCE_DIR) / "app" / "play";
    apptest::HeadlessPlay play("score-card-whole-game",
                               ReadFile(plays / "forest-three-holes-vs-club-pro.game.json"),
                               ReadFile(plays / "whole-game.timeline.json"));
    std::vector<std::string> records;
    play.onLine = [&records](const std::string& line) {
        if (line.rfind("golf: game finished", 0) == 0) {
            records = CardFromRecords();
        }
    };
    EXPECT_EQ(play.Run(150000, {"--until-finished"}), 0);
    ASSERT_EQ(play.finished.size(), 1u) << "the game did not end";
    ASSERT_EQ(play.cards.size(), 1u);
    EXPECT_TRUE(play.errors.empty()) << play.errors.front();
    ASSERT_EQ(records.size(), 18u);
    std::vector<std::string> printed = Lines(play.cards[0]);
    ASSERT_EQ(printed.size(), 19u) << play.cards[0];
    printed.erase(printed.begin());  // "golf: score card"
    for (std::size_t i = 0; i < records.size(); ++i) {
        EXPECT_EQ(printed[i], records[i]) << "line " << i;
    }
    EXPECT_EQ(records[0], "Player 1: Player");
    EXPECT_EQ(records[9], "Player 2: CLUB PRO");
    // Every hole of both players was played to the cup: a stroke count in each cell.
    for (std::size_t player : {0u, 9u}) {
        std::istringstream row(records[player + 5]);
        std::vector<std::string> cells;
        for (std::string cell; row >> cell;) {
            cells.push_back(cell);
        }
        ASSERT_EQ(cells.size(), 5u) << records[player + 5];
        for (std::size_t i = 1; i < cells.size(); ++i) {
            EXPECT_GE(std::stoi(cells[i]), 1) << records[player + 5];
        }
    }
}

// Still Water against the computer, the player's tee shot pulled into the pond by one pass of
// the shipped timeline aimed left, the rest of the hole played by the shipped timeline. After the
// penalty the press that takes the player on drops a ball that waits for a press of its own: the
// timeline gives it one, and the hole is played out rather than waiting on a ball nobody sets.
TEST(ScoreCardPlay, AfterABallInTheWaterTheWholeGameTimelineSetsTheDroppedBallAndPlaysOn) {
    const std::filesystem::path plays = std::filesystem::path(GOLF_SOURCE_DIR) / "app" / "play";
    const std::string shipped = ReadFile(plays / "whole-game.timeline.json");
    const std::string head = R"({"steps": [)";
    const std::string passHead = R"({"repeat": [)";
    const std::size_t outer = shipped.find(passHead);
    const std::size_t inner = shipped.find(passHead, outer + 1);
    const std::size_t end = shipped.find(R"(], "until": "holed"})");
    ASSERT_EQ(shipped.rfind(head, 0), 0u);
    ASSERT_TRUE(outer != std::string::npos && inner != std::string::npos &&
                end != std::string::npos && inner < end);
    std::string pass = shipped.substr(inner + passHead.size(), end - inner - passHead.size());
    const std::string swing = R"("attack": -2})";
    const std::size_t at = pass.find(swing);
    ASSERT_NE(at, std::string::npos) << pass;
    pass.replace(at, swing.size(), R"("attack": -2, "path": -30, "face": -30})");
    const std::string timeline = head + pass + "," + shipped.substr(head.size());

    apptest::HeadlessPlay play("water-drop", R"({"scoreType": 0, "gameMode": 3,
  "scene": "ForestClassic", "courseId": "forest", "scoringVariant": 1, "numHoles": 1,
  "numPlayers": 2, "numBots": 1, "holesInfo": [{"name": "Still Water", "holeNum": 3, "par": 3,
  "handicap": 1, "distanceWomen": 140, "distanceMen": 165, "orientation": 60,
  "pinPosition": 3}]})",
                               timeline);
    EXPECT_EQ(play.Run(30000, {"--until-finished"}), 0);
    const auto hazard = std::find_if(play.stops.begin(), play.stops.end(), [](const auto& stop) {
        return stop.find("lie Hazard") != std::string::npos;
    });
    ASSERT_NE(hazard, play.stops.end()) << "the tee shot stayed out of the water";
    EXPECT_EQ(play.finished.size(), 1u) << "the game sat still after the penalty";
    EXPECT_TRUE(play.errors.empty()) << play.errors.front();
    // The hole was played out: its last stroke went into the cup.
    ASSERT_FALSE(play.stops.empty());
    EXPECT_NE(play.stops.back().find(", 0.0 m to the hole"), std::string::npos)
        << play.stops.back();
}

}  // namespace

// The first three holes of Forest's front nine as the services serve them, against the computer,
// every stroke of the player swung to the hole by the shipped timeline. By the third hole the
// swing has learnt how far each club sends the ball, and on the par 3 a stroke finds the pond;
// the ball is dropped beside the water, on the same spot each time it goes in there. A stroke
// that learnt its reach from where the next one was played saw such a stroke go nowhere, so it
// struck the same stroke into the same water again and the hole never ended. Learning from where
// the ball came to rest, the next stroke from the drop goes past where the last one fell.
TEST(ScoreCardPlay, AStrokeIntoTheWaterTeachesTheSwingToHoleWhereItCameToRest) {
    const std::filesystem::path plays = std::filesystem::path(GOLF_SOURCE_DIR) / "app" / "play";
    apptest::HeadlessPlay play("water-learning", R"({"scoreType": 0, "gameMode": 3,
  "scene": "ForestClassic", "courseId": "forest", "scoringVariant": 1, "numHoles": 3,
  "numPlayers": 2, "numBots": 1, "holesInfo": [
  {"name": "First Light", "holeNum": 1, "par": 4, "handicap": 5, "distanceWomen": 310, "distanceMen": 360, "orientation": 90, "pinPosition": 2},
  {"name": "Birch Walk", "holeNum": 2, "par": 4, "handicap": 9, "distanceWomen": 332, "distanceMen": 388, "orientation": 140, "pinPosition": 1},
  {"name": "Fern Hollow", "holeNum": 3, "par": 3, "handicap": 17, "distanceWomen": 125, "distanceMen": 155, "orientation": 215, "pinPosition": 3}]})",
                               ReadFile(plays / "whole-game.timeline.json"));
    bool third = false;
    int strokes = 0;
    int inTheWater = 0;
    play.onLine = [&](const std::string& line) {
        third = third || line == "golf: scene ForestClassic3 loaded";
        strokes += third && line.rfind("golf: stroke result: ", 0) == 0 ? 1 : 0;
        inTheWater += third && line.rfind("golf: ball stopped: lie Hazard", 0) == 0 ? 1 : 0;
    };
    EXPECT_EQ(play.Run(80000, {"--until-finished"}), 0);
    EXPECT_GE(inTheWater, 1) << "no stroke of the third hole found the water";
    EXPECT_EQ(play.finished.size(), 1u)
        << "the game did not end; strokes of both players on the third hole: " << strokes;
    EXPECT_TRUE(play.errors.empty()) << play.errors.front();
}
