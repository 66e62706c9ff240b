/*
 * Checks how start-up options become a game configuration. ParseCommandLine turns the arguments
 * into options or an error text, and BuildGameConfig joins those options with the settings file in
 * the data folder. The merging tests write real files, because the build reads the disk at the
 * time of the call. They either name a data folder or redirect the default one, so settings
 * already on the machine stay out of the result.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "app/CommandLine.h"
#include "app/GameRunner.h"
#include "core/GameConfig.h"
#include "engine/core/Files.h"
#include "tests/support/LogCapture.h"

namespace {

using Tarsel::App::BuildGameConfig;
using Tarsel::App::ParseCommandLine;

// Parsing keeps the roots as typed: the second has no closing slash and gets none here, since
// BuildGameConfig is the step that adds it. An option left out stays an empty optional, which
// tells it apart from one that was given.
TEST(ServiceOptions, ReadTheRootsTheProvingTextAndTheDataFolder) {
    auto r = ParseCommandLine({"--services", "http://127.0.0.1:9000/", "--aux-services",
                               "https://aux.example", "--translations", "https://t.example/",
                               "--proving-text", "a-{0}", "--data-dir", "/tmp/golf-data"});
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.options.servicesRoot, "http://127.0.0.1:9000/");
    EXPECT_EQ(r.options.auxServicesRoot, "https://aux.example");
    EXPECT_EQ(r.options.translationsRoot, "https://t.example/");
    EXPECT_EQ(r.options.provingText, "a-{0}");
    EXPECT_EQ(r.options.dataDir, std::filesystem::path("/tmp/golf-data"));
    EXPECT_FALSE(ParseCommandLine({}).options.servicesRoot.has_value());
}

TEST(ServiceOptions, RefuseAddressesThatAreNoWebRoots) {
    struct Case {
        std::vector<std::string> args;
        const char* error;
    };
    // The last two cases differ in kind: an option at the end of the line has no value at all,
    // while an empty string is a value that names no folder.
    const Case cases[] = {
        {{"--services", "golf.example"},
         "--services needs an http:// or https:// address, not 'golf.example'"},
        {{"--aux-services", "file:///etc/"},
         "--aux-services needs an http:// or https:// address, not 'file:///etc/'"},
        {{"--proving-text"}, "--proving-text needs a value"},
        {{"--data-dir", ""}, "--data-dir needs a folder"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseCommandLine(c.args).error, c.error);
    }
}

TEST(ServiceOptions, CommandLineReplacesTheSettingsFile) {
    const auto folder = std::filesystem::path(testing::TempDir()) / "golf-service-options";
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(engine::Files::WriteAllText(
        folder / Tarsel::GameConfig::kSettingsFileName,
        R"({"services": ["https://a.example/", "https://b.example/"], "provingText": "f-{0}",
            "auxServices": "https://aux.example/"})"));

    // The root given here replaces the file's whole list of two. The keys without an option on the
    // command line keep the file's values.
    auto parsed =
        ParseCommandLine({"--data-dir", folder.string(), "--services", "http://c.example"});
    ASSERT_EQ(parsed.error, "");
    std::string error;
    auto config = BuildGameConfig(parsed.options, error);
    ASSERT_TRUE(config.has_value()) << error;
    EXPECT_EQ(config->MainServiceRoot(), "http://c.example/");
    EXPECT_EQ(config->auxServicesRoot, "https://aux.example/");
    EXPECT_EQ(config->provingText, "f-{0}");
    EXPECT_EQ(config->dataDir, folder);

    // The same parsed options run over a changed file. One value of the wrong type refuses the
    // whole configuration, although the options themselves were accepted a moment before.
    ASSERT_TRUE(engine::Files::WriteAllText(folder / Tarsel::GameConfig::kSettingsFileName,
                                            R"({"servicesIndex": "two"})"));
    EXPECT_FALSE(BuildGameConfig(parsed.options, error).has_value());
    EXPECT_NE(error.find("\"servicesIndex\" must be a whole number"), std::string::npos);
    std::filesystem::remove_all(folder);
}

TEST(ServiceOptions, ErrorReportsGoToTheServicesRootUnlessAnotherIsGiven) {
    const auto folder = std::filesystem::path(testing::TempDir()) / "golf-aux-default";
    // A settings file left by an earlier run could supply its own auxServices and hide the default
    // under test.
    std::filesystem::remove_all(folder);
    struct Case {
        std::vector<std::string> args;
        const char* aux;
    };
    const Case cases[] = {
        {{"--services", "http://c.example"}, "http://c.example/"},
        {{"--services", "http://c.example", "--aux-services", "https://aux.example"},
         "https://aux.example/"},
        {{}, ""},  // the embedded services set both
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        // Naming the folder in every case keeps the default data folder's settings out of the
        // result.
        args.insert(args.end(), {"--data-dir", folder.string()});
        auto parsed = ParseCommandLine(args);
        ASSERT_EQ(parsed.error, "");
        std::string error;
        auto config = BuildGameConfig(parsed.options, error);
        ASSERT_TRUE(config.has_value()) << error;
        EXPECT_EQ(config->auxServicesRoot, c.aux);
    }
}

TEST(ServiceOptions, AFolderNamedLikeTheSettingsFileIsReportedAndSkipped) {
    const auto folder = std::filesystem::path(testing::TempDir()) / "golf-settings-folder";
    std::filesystem::remove_all(folder);
    // This makes a directory at the very path where the settings file is looked for. Unlike a file
    // with bad content, it does not stop the build.
    std::filesystem::create_directories(folder / Tarsel::GameConfig::kSettingsFileName);
    testing_support::LogCapture log;
    std::string error;
    auto config = BuildGameConfig(ParseCommandLine({"--data-dir", folder.string()}).options, error);
    ASSERT_TRUE(config.has_value()) << error;
    EXPECT_TRUE(log.ContainsExactly(
        "settings: " + (folder / Tarsel::GameConfig::kSettingsFileName).string() +
        " is a folder, not a settings file; it is ignored"));
    std::filesystem::remove_all(folder);
}

// Points the default data folder somewhere else for one test.
class DefaultDataFolderScope {
public:
    explicit DefaultDataFolderScope(const std::filesystem::path& folder) {
        if (const char* old = std::getenv("GOLF_DATA_DIR")) {
            // The text is copied before setenv runs, because the pointer from getenv may not
            // survive a change of the environment.
            previous_ = old;
        }
        setenv("GOLF_DATA_DIR", folder.c_str(), 1);
    }
    ~DefaultDataFolderScope() {
        if (previous_) {
            setenv("GOLF_DATA_DIR", previous_->c_str(), 1);
        } else {
            unsetenv("GOLF_DATA_DIR");
        }
    }
    // A copy would restore the variable a second time, possibly while another scope is still in
    // force.
    DefaultDataFolderScope(const DefaultDataFolderScope&) = delete;
    DefaultDataFolderScope& operator=(const DefaultDataFolderScope&) = delete;

private:
    // Empty when the variable was not set before, which is not the same as set to an empty text;
    // the destructor then removes the variable.
    std::optional<std::string> previous_;
};

TEST(ServiceOptions, WithNoFolderGivenTheDefaultFoldersSettingsAreRead) {
    const auto folder = std::filesystem::path(testing::TempDir()) / "golf-default-data";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    // The destructor puts the variable back even when an ASSERT leaves the test early.
    DefaultDataFolderScope scope(folder);

    std::string error;
    auto defaults = BuildGameConfig(ParseCommandLine({}).options, error);
    ASSERT_TRUE(defaults.has_value()) << error;
    EXPECT_EQ(defaults->dataDir, folder);
    EXPECT_FALSE(defaults->HasServiceRoot());

    // A single text is accepted in place of a list and becomes the main root.
    ASSERT_TRUE(engine::Files::WriteAllText(folder / Tarsel::GameConfig::kSettingsFileName,
                                            R"({"services": "https://own.example/"})"));
    auto configured = BuildGameConfig(ParseCommandLine({}).options, error);
    ASSERT_TRUE(configured.has_value()) << error;
    EXPECT_EQ(configured->MainServiceRoot(), "https://own.example/");

    // An unclosed brace is not valid JSON, so a broken file in the default folder stops the build
    // too.
    ASSERT_TRUE(engine::Files::WriteAllText(folder / Tarsel::GameConfig::kSettingsFileName, "{"));
    EXPECT_FALSE(BuildGameConfig(ParseCommandLine({}).options, error).has_value());
    EXPECT_NE(error.find(Tarsel::GameConfig::kSettingsFileName), std::string::npos);
    std::filesystem::remove_all(folder);
}

}  // namespace
