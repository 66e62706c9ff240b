#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/CommandLine.h"
#include "app/GameRunner.h"
#include "engine/core/Log.h"
#include "engine/xr/Timeline.h"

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

// Two steps act alike: the same action at the same time with the same values, and repeats
// with alike bodies.
void ExpectAlike(const engine::xr::TimelineStep& a, const engine::xr::TimelineStep& b,
                 const std::string& where) {
    EXPECT_EQ(a.kind, b.kind) << where;
    EXPECT_EQ(a.at, b.at) << where;
    EXPECT_EQ(a.frame, b.frame) << where;
    EXPECT_EQ(a.node, b.node) << where;
    EXPECT_EQ(a.pose.position, b.pose.position) << where;
    EXPECT_EQ(a.pose.rotation, b.pose.rotation) << where;
    EXPECT_EQ(a.over, b.over) << where;
    EXPECT_EQ(a.buttons, b.buttons) << where;
    EXPECT_EQ(a.rawButtons, b.rawButtons) << where;
    EXPECT_EQ(a.swing.toHole, b.swing.toHole) << where;
    EXPECT_EQ(a.swing.mph, b.swing.mph) << where;
    EXPECT_EQ(a.swing.attack, b.swing.attack) << where;
    EXPECT_EQ(a.swing.path, b.swing.path) << where;
    EXPECT_EQ(a.swing.face, b.swing.face) << where;
    EXPECT_EQ(a.cue, b.cue) << where;
    EXPECT_EQ(a.times, b.times) << where;
    EXPECT_EQ(a.until, b.until) << where;
    EXPECT_EQ(a.target, b.target) << where;
    ASSERT_EQ(a.body.size(), b.body.size()) << where;
    for (std::size_t i = 0; i < a.body.size(); ++i) {
        ExpectAlike(a.body[i], b.body[i], where + "." + std::to_string(i));
    }
}

// scripts/run's timeline is the set-up walk above followed by the whole game's repeat, step for
// step: each part is played by a test of its own, and the run must not drift from either.
TEST(SetupTimelineRun, TheRunsTimelineIsTheSetUpWalkThenTheWholeGame) {
    const std::filesystem::path app = std::filesystem::path(GOLF_SOURCE_DIR) / "app";
    const auto run =
        engine::xr::ReadTimelineFile(app / "play" / "front-nine-vs-club-pro.timeline.json");
    const auto menus =
        engine::xr::ReadTimelineFile(app / "timelines" / "course-round-vs-club-pro.timeline.json");
    const auto game = engine::xr::ReadTimelineFile(app / "play" / "whole-game.timeline.json");
    ASSERT_TRUE(run.error.empty() && menus.error.empty() && game.error.empty())
        << run.error << menus.error << game.error;
    std::vector<engine::xr::TimelineStep> expected = menus.timeline.steps;
    expected.insert(expected.end(), game.timeline.steps.begin(), game.timeline.steps.end());
    ASSERT_EQ(run.timeline.steps.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        ExpectAlike(run.timeline.steps[i], expected[i], "step " + std::to_string(i));
    }
}

}  // namespace
