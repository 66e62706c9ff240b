#include <gtest/gtest.h>

#include <algorithm>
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

// The program as a new user runs it headless: a game record started through the menus' own
// entry point, its strokes swung by a timeline, each stop printed.
TEST(PlayInputRun, ScriptedStrokesOfAGameRecordPrintEachStop) {
    const auto folder = std::filesystem::temp_directory_path() / "golf-play-input-run";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "game.json") << R"({
  "courseId": "forest", "scene": "ForestClassic", "scoreType": 0, "gameMode": 0,
  "numHoles": 2,
  "holesInfo": [{"name": "Hole 1", "holeNum": 1, "par": 4, "handicap": 1},
                {"name": "Hole 2", "holeNum": 2, "par": 4, "handicap": 2}]
})";
    std::ofstream(folder / "strokes.json") << R"([
  {"at": 12, "press": "SecondaryIndexTrigger"},
  {"at": 12.2, "release": "SecondaryIndexTrigger"},
  {"swing": {"mph": 113, "attack": -2, "path": 0, "face": 0}}
])";
    auto parsed = Tarsel::App::ParseCommandLine(
        {"--headless", "--frames", "3700", "--data-dir", (folder / "data").string(), "--play",
         (folder / "game.json").string(), "--input", (folder / "strokes.json").string()});
    ASSERT_EQ(parsed.error, "");
    std::vector<std::string> stops;
    std::vector<std::string> errors;
    auto subscription = engine::Log::Subscribe(
        [&](const std::string& message, const std::string&, engine::LogType type) {
            if (message.rfind("golf: ball stopped", 0) == 0) {
                stops.push_back(message);
            }
            if (type == engine::LogType::Error || type == engine::LogType::Exception) {
                errors.push_back(message);
            }
        });
    std::atomic<bool> interrupted{false};
    EXPECT_EQ(Tarsel::App::RunGame(parsed.options, interrupted), 0);
    std::filesystem::remove_all(folder);
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_TRUE(std::regex_match(
        stops[0], std::regex(R"(golf: ball stopped: lie (Fairway|FirstCut|Rough|Bunker|Green), )"
                             R"(\d+\.\d m to the hole)")))
        << stops[0];
    EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
