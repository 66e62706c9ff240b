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

// The shot modes' records played headless to their final score by a timeline's swing.
TEST(PlayModesRun, AShotModesRecordPlaysToItsFinalScoreWithAScriptedSwing) {
    struct Case {
        const char* name;
        const char* game;
        const char* finished;  // the final score line
    };
    const Case cases[] = {
        {"TargetShots",
         R"({"scene": "ForestZELK", "scoreType": 1, "gameMode": 1, "clubTypes": [0],
             "maxShots": 1})",
         R"(golf: game finished: \d+ points)"},
        {"DrivingRange", R"({"scene": "ForestDR", "scoreType": 2, "gameMode": 1, "maxShots": 1})",
         R"(golf: game finished: best ball [1-9]\d* points)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        apptest::HeadlessPlay play(std::string("play-modes-") + c.name, c.game,
                                   apptest::OneSwingTimeline(100));
        EXPECT_EQ(play.Run(3700), 0);
        const auto& stops = play.stops;
        const auto& finished = play.finished;
        const auto& errors = play.errors;
        EXPECT_EQ(stops.size(), 1u);
        EXPECT_EQ(finished.size(), 1u) << "one swing, one shot, the game's end";
        for (const std::string& line : finished) {
            EXPECT_TRUE(std::regex_match(line, std::regex(c.finished))) << line;
        }
        EXPECT_TRUE(errors.empty()) << errors.front();
        // The play panel opened the mode's final ranking, which tells whether it can be replayed.
        EXPECT_TRUE(std::any_of(play.lines.begin(), play.lines.end(), [](const std::string& l) {
            return l.find("Replayable: ") != std::string::npos;
        }));
    }
}

}  // namespace
