/*
 * Checks the --scene option twice over: first the parser alone, then whole headless runs that must
 * load the chosen scene. The fixture's Run parses the arguments, collects the log while the game
 * plays and returns its exit code; the tests then search the collected lines. Lines add up over
 * several runs in one test, so a test that loops has to clear them itself.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameRunner.h"
#include "engine/core/Log.h"

namespace {

using Tarsel::GolfScene;
using Tarsel::App::ParseCommandLine;

TEST(SceneOption, NamesAGameSceneExactly) {
    auto parsed = ParseCommandLine({"--scene", "ForestDR"});
    ASSERT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.options.scene, GolfScene::ForestDR);
    EXPECT_FALSE(ParseCommandLine({}).options.scene.has_value());
    // Wrong case, a path, an unknown name, numbers and stray spaces are all refused: the text must
    // equal a scene's name, with no trimming or conversion.
    for (const char* bad : {"forestdr", "Assets/Vantor/Common/Scenes/ForestDR.scene", "Lobby", "8",
                            "+0", " ForestDR", "ForestDR "}) {
        EXPECT_EQ(ParseCommandLine({"--scene", bad}).error,
                  std::string("--scene needs the name of a game scene, not '") + bad + "'");
    }
    EXPECT_EQ(ParseCommandLine({"--scene"}).error, "--scene needs a value");
}

// A whole run of the program: the embedded services, "GameLogic" and the chosen scene.
class SceneOptionRun : public ::testing::Test {
protected:
    int Run(std::vector<std::string> arguments) {
        // The test's name and the process id keep runs in parallel processes apart. The folder is
        // removed before and after, so a second run in the same test also starts without saved
        // data.
        const auto folder = std::filesystem::temp_directory_path() /
                            (std::string("golf-scene-option-") +
                             ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" +
                             std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        arguments.insert(arguments.end(),
                         {"--headless", "--frames", "30", "--data-dir", folder.string()});
        auto parsed = ParseCommandLine(arguments);
        // An ASSERT would not compile here, because it returns nothing from a function that must
        // return an int.
        EXPECT_EQ(parsed.error, "");
        auto subscription = engine::Log::Subscribe(
            [this](const std::string& message, const std::string&, engine::LogType type) {
                // Errors and exceptions go into both lists, so lines holds the whole log in order.
                lines.push_back(message);
                if (type == engine::LogType::Error || type == engine::LogType::Exception) {
                    errors.push_back(message);
                }
            });
        // Nothing sets this flag, so the 30 frames given above are what bounds the run.
        std::atomic<bool> interrupted{false};
        const int code = Tarsel::App::RunGame(parsed.options, interrupted);
        std::filesystem::remove_all(folder);
        return code;
    }
    bool Logged(const std::string& line) const {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    std::vector<std::string> lines;
    std::vector<std::string> errors;
};

TEST_F(SceneOptionRun, TheMenuSceneByDefault) {
    EXPECT_EQ(Run({}), 0);
    EXPECT_TRUE(Logged("golf: scene GameLogic loaded"));
    EXPECT_TRUE(Logged("golf: scene Forest loaded"));
    EXPECT_TRUE(Logged("golf: menu started"));
    // The message is built only when the check fails, so front() is never called on an empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(SceneOptionRun, AnotherSceneOfTheBuild) {
    EXPECT_EQ(Run({"--scene", "ForestDR"}), 0);
    EXPECT_TRUE(Logged("golf: scene ForestDR loaded"));
    // Logged compares whole lines, so the ForestDR line cannot pass for the Forest one.
    EXPECT_FALSE(Logged("golf: scene Forest loaded"));
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// Every game scene the option names is in the build and loads without an error line.
TEST_F(SceneOptionRun, EveryGameSceneOfTheBuild) {
    // The names come from the enum itself, so a scene added there is tested without a change here.
    for (const std::string& name : engine::EnumInfo<GolfScene>().names) {
        SCOPED_TRACE(name);
        // Without this, one scene's error would fail every scene after it.
        lines.clear();
        errors.clear();
        EXPECT_EQ(Run({"--scene", name}), 0);
        EXPECT_TRUE(Logged("golf: scene " + name + " loaded"));
        EXPECT_FALSE(Logged("golf: the build has no scene " + name));
        EXPECT_TRUE(errors.empty()) << errors.front();
    }
}

}  // namespace
