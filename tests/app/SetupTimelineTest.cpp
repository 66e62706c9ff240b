#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/CommandLine.h"
#include "app/GameRunner.h"
#include "engine/core/Log.h"

namespace {

// The shipped timeline that sets up a course round from the main menu, played by `golf
// --headless --input` as a new user runs it: the set-up screens open one after the other and the
// round against the club professional starts, with no error line.
TEST(SetupTimelineRun, TheShippedTimelineStartsACourseRoundAgainstTheClubProfessional) {
    const std::filesystem::path timeline = std::filesystem::path(GOLF_SOURCE_DIR) / "app" /
                                           "timelines" / "course-round-vs-club-pro.timeline.json";
    ASSERT_TRUE(std::filesystem::exists(timeline)) << timeline;
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("golf-setup-timeline-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    auto parsed =
        Tarsel::App::ParseCommandLine({"--headless", "--frames", "1800", "--data-dir",
                                       (folder / "data").string(), "--input", timeline.string()});
    ASSERT_TRUE(parsed.error.empty()) << parsed.error;
    std::vector<std::string> lines;
    std::vector<std::string> errors;
    auto subscription = engine::Log::Subscribe(
        [&](const std::string& message, const std::string&, engine::LogType type) {
            lines.push_back(message);
            if (type == engine::LogType::Error || type == engine::LogType::Exception) {
                errors.push_back(message);
            }
        });
    std::atomic<bool> interrupted{false};
    EXPECT_EQ(Tarsel::App::RunGame(parsed.options, interrupted), 0);
    std::filesystem::remove_all(folder);

    const auto logged = [&lines](const std::string& text) {
        for (const std::string& line : lines) {
            if (line.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    };
    for (const char* screen : {"Open (MenuPlay)", "Open (MenuCourseSelection)", "Open (MenuCourse)",
                               "Open (MenuConfigGC)", "GAME STARTED", "Bot 1's handicap"}) {
        EXPECT_TRUE(logged(screen)) << screen;
    }
    EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
