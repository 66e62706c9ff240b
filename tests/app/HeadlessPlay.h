#pragma once

#include <unistd.h>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameRunner.h"
#include "engine/core/Log.h"

namespace apptest {

// A timeline that sets the ball once the hole is ready and swings once at `mph`.
inline std::string OneSwingTimeline(int mph) {
    return R"([
  {"at": 12, "press": "SecondaryIndexTrigger"},
  {"at": 12.2, "release": "SecondaryIndexTrigger"},
  {"swing": {"mph": )" +
           std::to_string(mph) + R"(, "attack": -2, "path": 0, "face": 0}}
])";
}

// `golf --headless --play GAME --input TIMELINE` in a folder of its own, as a new user runs it,
// with the lines the run logged that the tests read. The folder goes with the object.
class HeadlessPlay {
public:
    HeadlessPlay(const std::string& name, const std::string& game, const std::string& timeline)
        : folder_(std::filesystem::temp_directory_path() /
                  ("golf-" + name + "-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        std::ofstream(folder_ / "game.json") << game;
        std::ofstream(folder_ / "strokes.json") << timeline;
    }
    ~HeadlessPlay() { std::filesystem::remove_all(folder_); }
    HeadlessPlay(const HeadlessPlay&) = delete;
    HeadlessPlay& operator=(const HeadlessPlay&) = delete;

    const std::filesystem::path& folder() const { return folder_; }

    // Runs the game for `frames` frames with `extra` options; the exit code, or -1 when the
    // command line was refused.
    int Run(int frames, const std::vector<std::string>& extra = {}) {
        std::vector<std::string> arguments{"--headless",
                                           "--frames",
                                           std::to_string(frames),
                                           "--data-dir",
                                           (folder_ / "data").string(),
                                           "--input",
                                           (folder_ / "strokes.json").string()};
        // An empty game record plays no game of its own (a lesson, for one, is named instead).
        if (!std::filesystem::is_empty(folder_ / "game.json")) {
            arguments.insert(arguments.end(), {"--play", (folder_ / "game.json").string()});
        }
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        auto parsed = Tarsel::App::ParseCommandLine(arguments);
        if (!parsed.error.empty()) {
            return -1;
        }
        auto subscription = engine::Log::Subscribe(
            [this](const std::string& message, const std::string&, engine::LogType type) {
                if (onLine) {
                    onLine(message);
                }
                if (message.rfind("golf: ball stopped", 0) == 0) {
                    stops.push_back(message);
                }
                if (message.rfind("golf: game finished", 0) == 0) {
                    finished.push_back(message);
                }
                if (message.rfind("golf: score card", 0) == 0) {
                    cards.push_back(message);
                }
                if (type == engine::LogType::Error || type == engine::LogType::Exception) {
                    errors.push_back(message);
                }
                lines.push_back(message);
            });
        std::atomic<bool> interrupted{false};
        return Tarsel::App::RunGame(parsed.options, interrupted);
    }

    // Called with each line as it is logged, while the game still runs.
    std::function<void(const std::string&)> onLine;
    std::vector<std::string> stops;
    std::vector<std::string> finished;
    std::vector<std::string> cards;
    std::vector<std::string> errors;
    std::vector<std::string> lines;

private:
    std::filesystem::path folder_;
};

}  // namespace apptest
