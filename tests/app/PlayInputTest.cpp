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
