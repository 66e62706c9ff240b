#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameRunner.h"
#include "engine/core/Log.h"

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
        const auto folder =
            std::filesystem::temp_directory_path() / (std::string("golf-play-modes-") + c.name);
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        std::ofstream(folder / "game.json") << c.game;
        std::ofstream(folder / "strokes.json") << R"([
  {"at": 12, "press": "SecondaryIndexTrigger"},
  {"at": 12.2, "release": "SecondaryIndexTrigger"},
  {"swing": {"mph": 100, "attack": -2, "path": 0, "face": 0}}
])";
        auto parsed = Tarsel::App::ParseCommandLine(
            {"--headless", "--frames", "3700", "--data-dir", (folder / "data").string(), "--play",
             (folder / "game.json").string(), "--input", (folder / "strokes.json").string()});
        ASSERT_EQ(parsed.error, "");
        std::vector<std::string> stops;
        std::vector<std::string> finished;
        std::vector<std::string> errors;
        auto subscription = engine::Log::Subscribe(
            [&](const std::string& message, const std::string&, engine::LogType type) {
                if (message.rfind("golf: ball stopped", 0) == 0) {
                    stops.push_back(message);
                }
                if (message.rfind("golf: game finished", 0) == 0) {
                    finished.push_back(message);
                }
                if (type == engine::LogType::Error || type == engine::LogType::Exception) {
                    errors.push_back(message);
                }
            });
        std::atomic<bool> interrupted{false};
        EXPECT_EQ(Tarsel::App::RunGame(parsed.options, interrupted), 0);
        std::filesystem::remove_all(folder);
        EXPECT_EQ(stops.size(), 1u);
        EXPECT_EQ(finished.size(), 1u) << "one swing, one shot, the game's end";
        for (const std::string& line : finished) {
            EXPECT_TRUE(std::regex_match(line, std::regex(c.finished))) << line;
        }
        EXPECT_TRUE(errors.empty()) << errors.front();
    }
}

}  // namespace
