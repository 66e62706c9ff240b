/*
 * Checks the two options that start a run from a file, first as parsed text and then through
 * RunGame with files that cannot be used. The fixture gives a test its own folder, writes the
 * file, runs the game headless for a few frames and gathers the log. One parameterized test then
 * holds each bad file to the same contract: exit code 2, a single error line, and no sign that the
 * game began to start.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameRunner.h"
#include "engine/core/Log.h"

namespace {

using Tarsel::App::ParseCommandLine;

TEST(StartFileOptions, NameAFile) {
    auto parsed = ParseCommandLine({"--input", "swing.json", "--play", "game.json"});
    ASSERT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.options.input, std::filesystem::path("swing.json"));
    EXPECT_EQ(parsed.options.play, std::filesystem::path("game.json"));
    EXPECT_EQ(ParseCommandLine({"--input"}).error, "--input needs a value");
    EXPECT_EQ(ParseCommandLine({"--play", ""}).error, "--play needs a file");
    EXPECT_NE(Tarsel::App::UsageText().find("\"swing\""), std::string::npos);
}

// A run refused before anything runs: no world, no services, one error line, exit code 2.
class StartFileRefusal : public ::testing::Test {
protected:
    // The process id keeps two runs at the same time apart. A parameterized test's name contains a
    // slash, so the path is nested and create_directories has to make both levels.
    StartFileRefusal() {
        folder_ = std::filesystem::temp_directory_path() /
                  (std::string("golf-start-files-") +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" +
                   std::to_string(::getpid()));
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    ~StartFileRefusal() override { std::filesystem::remove_all(folder_); }

    std::string File(const std::string& name, const std::string& text) {
        const auto path = folder_ / name;
        // The stream is a temporary that closes at the end of the statement, so the text is on
        // disk before the path is returned.
        std::ofstream(path) << text;
        return path.string();
    }
    int Run(std::vector<std::string> arguments) {
        arguments.insert(arguments.end(), {"--headless", "--frames", "5", "--data-dir",
                                           (folder_ / "data").string()});
        auto parsed = ParseCommandLine(arguments);
        EXPECT_EQ(parsed.error, "");
        // Subscribed before RunGame and held in a local, so that the log of the whole run is
        // gathered. An error line lands in both lists.
        auto subscription = engine::Log::Subscribe(
            [this](const std::string& message, const std::string&, engine::LogType type) {
                lines.push_back(message);
                if (type == engine::LogType::Error) {
                    errors.push_back(message);
                }
            });
        std::atomic<bool> interrupted{false};
        return Tarsel::App::RunGame(parsed.options, interrupted);
    }

    std::filesystem::path folder_;
    std::vector<std::string> lines;
    std::vector<std::string> errors;
};

struct Refusal {
    // Becomes the suffix of the test's name, so it has to be unique and made of letters, digits or
    // underscores.
    const char* name;
    const char* option;
    const char* text;      // null: no file at all
    const char* fragment;  // of the one error line, which names the option and the file
};

class StartFileRefusals : public StartFileRefusal, public testing::WithParamInterface<Refusal> {};

TEST_P(StartFileRefusals, EndTheRunWithOneLineAndCodeTwo) {
    const Refusal& r = GetParam();
    // The folder was emptied by the constructor, so missing.json cannot exist.
    const std::string path =
        r.text != nullptr ? File("file.json", r.text) : (folder_ / "missing.json").string();
    EXPECT_EQ(Run({r.option, path}), 2);
    // An ASSERT, because the checks below index the first error.
    ASSERT_EQ(errors.size(), 1u);
    // rfind from position 0 returns 0 just when the line begins with this text, for example "golf:
    // --input".
    EXPECT_EQ(errors[0].rfind(std::string("golf: ") + r.option, 0), 0u) << errors[0];
    EXPECT_NE(errors[0].find(path), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(r.fragment), std::string::npos) << errors[0];
    EXPECT_EQ(errors[0].find('\n'), std::string::npos);
    // Nothing ran: no services, no scene.
    EXPECT_TRUE(std::none_of(lines.begin(), lines.end(), [](const std::string& l) {
        return l.rfind("golf: embedded services", 0) == 0 || l.rfind("golf: starting", 0) == 0;
    }));
}

// The bad files fail at different depths: absent, not JSON, JSON of the wrong shape or member
// type, and last a well-formed record whose score type 8 is refused for its value.
INSTANTIATE_TEST_SUITE_P(
    Files, StartFileRefusals,
    testing::Values(
        Refusal{"MissingTimeline", "--input", nullptr, "cannot read the timeline"},
        Refusal{"MalformedTimeline", "--input", "[{\"at\": 1, \"jump\": 2}]",
                "timeline step 1 (line 1): unknown step \"jump\""},
        Refusal{"MissingGame", "--play", nullptr, "cannot read the game record"},
        Refusal{"GameNotAnObject", "--play", "[1, 2]", "GameInfo"},
        Refusal{"GameMemberOfTheWrongType", "--play", "{\"numHoles\": \"two\"}", "numHoles"},
        Refusal{"GameNotJson", "--play", "{\"numHoles\": 2", "parse error"},
        Refusal{"GameOfNoMode", "--play", "{\"scoreType\": 8}", "score type 8 is no mode of play"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
