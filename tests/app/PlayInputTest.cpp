#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "tests/app/HeadlessPlay.h"

namespace {

// The program as a new user runs it headless: a game record started through the menus' own
// entry point, its strokes swung by a timeline, each stop printed.
TEST(PlayInputRun, ScriptedStrokesOfAGameRecordPrintEachStop) {
    apptest::HeadlessPlay play("play-input-run", R"({
  "courseId": "forest", "scene": "ForestClassic", "scoreType": 0, "gameMode": 0,
  "numHoles": 2,
  "holesInfo": [{"name": "Hole 1", "holeNum": 1, "par": 4, "handicap": 1},
                {"name": "Hole 2", "holeNum": 2, "par": 4, "handicap": 2}]
})",
                               apptest::OneSwingTimeline(113));
    EXPECT_EQ(play.Run(3700), 0);
    const auto& stops = play.stops;
    const auto& errors = play.errors;
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_TRUE(std::regex_match(
        stops[0], std::regex(R"(golf: ball stopped: lie (Fairway|FirstCut|Rough|Bunker|Green), )"
                             R"(\d+\.\d m to the hole)")))
        << stops[0];
    EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace

namespace {

// A game record with a computer seat that has the honour: the opponent walks to the tee, sets
// the ball, plans and swings its stroke, whose stop is printed; the turn then passes to the
// local player, whose timeline is empty. Without an opponent that plays, nothing would stop.
TEST(PlayInputRun, AComputerSeatOfAGameRecordPlaysItsTurn) {
    apptest::HeadlessPlay play("play-bot-run", R"({
  "courseId": "forest", "scene": "ForestClassic", "scoreType": 0, "gameMode": 1,
  "numHoles": 1, "numPlayers": 2, "numBots": 1, "firstTurn": 1,
  "holesInfo": [{"name": "Hole 1", "holeNum": 1, "par": 4, "handicap": 1}]
})",
                               "[]");
    EXPECT_EQ(play.Run(3700), 0);
    ASSERT_EQ(play.stops.size(), 1u) << "the opponent's stroke, then the local player's turn";
    EXPECT_TRUE(std::regex_match(
        play.stops[0], std::regex(R"(golf: ball stopped: lie \w+, \d+\.\d m to the hole)")))
        << play.stops[0];
    EXPECT_TRUE(play.errors.empty()) << play.errors.front();
}

}  // namespace
