/*
 * Checks the launch link and splash options, first in the parser and then in headless runs judged
 * by their log. HeadlessPlay collects the logged lines in order, and IndexOf turns a line into its
 * position, so presence and order can both be tested.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "tests/app/HeadlessPlay.h"

namespace {

using Tarsel::App::ParseCommandLine;

TEST(HeadsetPlatformOptions, TheLaunchLinkAndTheSplashAreOptions) {
    auto parsed = ParseCommandLine({"--headless", "--deep-link", "OpenMenu.Store", "--splash"});
    ASSERT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.options.deepLink, std::optional<std::string>("OpenMenu.Store"));
    EXPECT_TRUE(parsed.options.splash);
    EXPECT_EQ(ParseCommandLine({"--deep-link"}).error, "--deep-link needs a value");
}

// Matches the whole line, not a part of it, and gives the first position, or -1 when it is absent.
std::ptrdiff_t IndexOf(const std::vector<std::string>& lines, const std::string& line) {
    auto found = std::find(lines.begin(), lines.end(), line);
    return found == lines.end() ? -1 : found - lines.begin();
}

// Whole headless runs on the scripted headset platform, no game record, no swing.
TEST(HeadsetPlatformRun, TheScriptedPlatformUserLogsIn) {
    // The empty game text leaves a file of zero bytes, for which HeadlessPlay omits the play
    // option.
    apptest::HeadlessPlay run("headset-platform-user", "", "[]");
    EXPECT_EQ(run.Run(120, {"--deep-link", "OpenMenu.Store"}), 0);
    EXPECT_GE(IndexOf(run.lines, "Got Oculus username: 7001"), 0);
    EXPECT_GE(IndexOf(run.lines, "User: Got Id: 7001, name: Player"), 0);
    // The message after << is evaluated only on failure, so front() is never called on an empty
    // list.
    EXPECT_TRUE(run.errors.empty()) << run.errors.front();
}

TEST(HeadsetPlatformRun, TheSplashComesBeforeTheGame) {
    apptest::HeadlessPlay run("headset-platform-splash", "", "[]");
    EXPECT_EQ(run.Run(500, {"--splash"}), 0);
    const auto splash = IndexOf(run.lines, "golf: scene Splash loaded");
    const auto game = IndexOf(run.lines, "golf: scene GameLogic loaded");
    // Both lines must be found before they are compared: a missing splash would be -1 and pass as
    // earlier.
    ASSERT_GE(splash, 0);
    ASSERT_GE(game, 0);
    EXPECT_LT(splash, game);
    EXPECT_GE(IndexOf(run.lines, "User: Got Id: 7001, name: Player"), 0);
    EXPECT_TRUE(run.errors.empty()) << run.errors.front();
}

}  // namespace
