#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/CommandLine.h"
#include "app/GameRunner.h"
#include "core/GameConfig.h"
#include "engine/core/Files.h"

namespace {

using Tarsel::App::BuildGameConfig;
using Tarsel::App::ParseCommandLine;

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

    ASSERT_TRUE(engine::Files::WriteAllText(folder / Tarsel::GameConfig::kSettingsFileName,
                                            R"({"servicesIndex": "two"})"));
    EXPECT_FALSE(BuildGameConfig(parsed.options, error).has_value());
    EXPECT_NE(error.find("\"servicesIndex\" must be a whole number"), std::string::npos);
    std::filesystem::remove_all(folder);

    std::string none;
    auto defaults = BuildGameConfig(ParseCommandLine({}).options, none);
    ASSERT_TRUE(defaults.has_value());
    EXPECT_FALSE(defaults->HasServiceRoot());
}

}  // namespace
