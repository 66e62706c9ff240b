/*
 * Covers the game's service configuration: its defaults, reading it from JSON text or a file, and
 * handing it to the services. Settings are applied as a whole or not at all, and a returned text
 * describes the problem, while nullopt means success. Service roots are checked and given a
 * closing slash, and an index picks the root in use. An installed configuration belongs to the
 * world that was entered at that moment.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/GameConfig.h"
#include "core/Services.h"
#include "engine/core/Files.h"
#include "engine/core/World.h"
#include "tests/support/WorldTest.h"

namespace {

using Tarsel::GameConfig;

TEST(GameConfig, DefaultsHaveNoServiceRootAndNoSecrets) {
    GameConfig config;
    EXPECT_FALSE(config.HasServiceRoot());
    // The default index is 1, the second root, so a list with a single root has none in use unless
    // the index is changed.
    EXPECT_EQ(config.serviceRootIndex, 1);
    EXPECT_EQ(config.provingText, "");
    EXPECT_EQ(config.emailValidatorApiKey, "");

    config.serviceRoots = {"https://one.example/"};  // index 1 points past it
    EXPECT_FALSE(config.HasServiceRoot());
    // Setting a root by hand makes it the one in use whatever the index was, and adds the missing
    // closing slash.
    config.SetServiceRoot("http://127.0.0.1:8080/golf");
    EXPECT_TRUE(config.HasServiceRoot());
    EXPECT_EQ(config.MainServiceRoot(), "http://127.0.0.1:8080/golf/");
}

TEST(GameConfig, SettingsFileGivesEveryValue) {
    GameConfig config;
    // The roots are written with and without a closing slash to show that one is added just where
    // it is missing. The e-mail address below is not a root and keeps its text unchanged.
    auto problem = config.ApplySettings(R"({
        "services": ["https://dev.example/api", "https://live.example/api/"],
        "servicesIndex": 1,
        "auxServices": "https://aux.example/",
        "translations": "https://cdn.example/texts",
        "provingText": "p-{0}-q",
        "emailValidatorUrl": "https://mail.example/check",
        "emailValidatorApiKey": "k-1"
    })");
    ASSERT_EQ(problem, std::nullopt);
    EXPECT_EQ(config.MainServiceRoot(), "https://live.example/api/");
    EXPECT_EQ(config.serviceRoots.front(), "https://dev.example/api/");
    EXPECT_EQ(config.auxServicesRoot, "https://aux.example/");
    EXPECT_EQ(config.translationsRoot, "https://cdn.example/texts/");
    EXPECT_EQ(config.provingText, "p-{0}-q");
    EXPECT_EQ(config.emailValidatorUrl, "https://mail.example/check");
    EXPECT_EQ(config.emailValidatorApiKey, "k-1");

    // A single text in place of a list replaces the whole list, so the two earlier roots are gone.
    EXPECT_EQ(config.ApplySettings(R"({"services": "http://one.example"})"), std::nullopt);
    EXPECT_EQ(config.serviceRoots, (std::vector<std::string>{"http://one.example/"}));
}

TEST(GameConfig, OneRootGivenAsATextIsTheRootInUse) {
    struct Case {
        const char* text;
        const char* root;
    };
    // A root given as text is in use although the default index is 1, and the order of the keys
    // does not matter. A list keeps to the index: two roots with the default 1 give the second,
    // while a list of one has to name index 0.
    const Case cases[] = {
        {R"({"services": "https://only.example/"})", "https://only.example/"},
        {R"({"servicesIndex": 0, "services": "https://only.example/"})", "https://only.example/"},
        {R"({"services": ["https://a.example/", "https://b.example/"]})", "https://b.example/"},
        {R"({"services": ["https://a.example/"], "servicesIndex": 0})", "https://a.example/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        GameConfig config;
        ASSERT_EQ(config.ApplySettings(c.text), std::nullopt);
        EXPECT_TRUE(config.HasServiceRoot());
        EXPECT_EQ(config.MainServiceRoot(), c.root);
    }
}

TEST(GameConfig, BadSettingsAreRefusedAndChangeNothing) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Where a good value comes before a bad one, as with the translations root before provingText,
    // the good one must not be kept either. An index given without a list is checked against the
    // root already present, which is why the message speaks of one root. The number 4294967296 is
    // 2 to the 32nd and would become 0, a valid index, if it were cut to 32 bits.
    const Case cases[] = {
        {"[1]", "settings: expected a JSON object"},
        {"{", "settings: parse error"},
        {R"({"services": "ftp://x/"})", "settings: \"services\": a service root must be"},
        {R"({"services": [1]})", "settings: \"services\" must be a text"},
        {R"({"servicesIndex": "1"})", "settings: \"servicesIndex\" must be a whole number"},
        {R"({"auxServices": "http://a b/"})", "settings: \"auxServices\": a service root may"},
        {R"({"translations": "http://t/", "provingText": 5})",
         "settings: \"provingText\" must be a text"},
        {R"({"services": ["https://a.example/"], "servicesIndex": 1})",
         "settings: \"servicesIndex\" 1 does not name one of the 1 service roots"},
        {R"({"servicesIndex": 3, "translations": "http://t/"})",
         "settings: \"servicesIndex\" 3 does not name one of the 1 service roots"},
        {R"({"services": "https://a.example/", "servicesIndex": -1})",
         "settings: \"servicesIndex\" -1 does not name one of the 1 service roots"},
        // Past the range of the index, not wrapped round to a root that exists.
        {R"({"services": "https://a.example/", "servicesIndex": 4294967296})",
         "settings: \"servicesIndex\" is out of range"},
        {R"({"services": "https://a.example/", "servicesIndex": -4294967296})",
         "settings: \"servicesIndex\" is out of range"},
        {R"({"services": "https://a.example/", "servicesIndex": 18446744073709551615})",
         "settings: \"servicesIndex\" is out of range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        GameConfig config;
        // A known root is set first, so a partly applied setting would show up in the checks
        // below.
        config.SetServiceRoot("https://kept.example/");
        auto problem = config.ApplySettings(c.text);
        ASSERT_TRUE(problem.has_value());
        // Searching backwards from position 0 can match just at the start, so this tests for a
        // prefix.
        EXPECT_EQ(problem->rfind(c.error, 0), 0u) << *problem;
        EXPECT_EQ(config.MainServiceRoot(), "https://kept.example/");
        EXPECT_EQ(config.translationsRoot, "");
    }
}

TEST(GameConfig, MalformedSettingsNeverQuoteASecret) {
    // The secret sits where parsing breaks: a string with a raw line break in it, a value without
    // quotes, and a string that never ends. An error text that quoted the input there would show
    // it.
    const char* texts[] = {
        "{\"provingText\": \"topsecret{0}\n}",
        "{\"emailValidatorApiKey\": topsecret}",
        "{\"provingText\": \"topsecret{0}",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        GameConfig config;
        auto problem = config.ApplySettings(text);
        ASSERT_TRUE(problem.has_value());
        // The message gives a position in the text instead of the text itself.
        EXPECT_EQ(problem->rfind("settings: parse error at line ", 0), 0u) << *problem;
        EXPECT_EQ(problem->find("topsecret"), std::string::npos) << *problem;
        EXPECT_EQ(problem->find("last read"), std::string::npos) << *problem;  // not even a bit
    }
}

class GameConfigInAWorld : public testing_support::WorldTest {};

TEST_F(GameConfigInAWorld, SettingsFileIsReadFromTheDataFolderWhenPresent) {
    GameConfig config;
    const auto file = world().dataFolder() / GameConfig::kSettingsFileName;
    // A missing file is not an error, so the game can start without one.
    EXPECT_EQ(config.LoadSettingsFile(file), std::nullopt);  // none yet
    // The unknown key is reported by name and skipped, while the known one beside it still takes
    // effect.
    ASSERT_TRUE(engine::Files::WriteAllText(file, R"({"provingText": "x{0}", "colour": 1})"));
    EXPECT_EQ(config.LoadSettingsFile(file), std::nullopt);
    EXPECT_EQ(config.provingText, "x{0}");
    EXPECT_TRUE(log().Contains("unknown setting \"colour\" ignored"));
    // The value of a known setting must not reach the log.
    EXPECT_FALSE(log().Contains("x{0}"));
}

TEST_F(GameConfigInAWorld, InstalledConfigurationIsPerWorldAndConfiguresServices) {
    GameConfig config;
    config.serviceRoots = {"https://a.example/", "https://b.example/"};
    config.auxServicesRoot = "https://aux.example/";
    config.translationsRoot = "https://texts.example/";
    config.provingText = "{0}";
    GameConfig::Install(config);
    {
        // Entering a second world makes it the current one, and it must not see what was installed
        // in the first. Leaving the block ends the scope, so the calls below use the first world
        // again.
        engine::World other;
        auto scope = other.Enter();
        EXPECT_FALSE(GameConfig::Current().HasServiceRoot());
    }
    auto& services = Create("Services").AddComponent<Tarsel::Services>();
    services.Configure(GameConfig::Current());

    // The flag chooses between the main root, here the second by the default index, and the
    // auxiliary one.
    EXPECT_EQ(Tarsel::Services::GetRoot(false), "https://b.example/");
    EXPECT_EQ(Tarsel::Services::GetRoot(true), "https://aux.example/");
    EXPECT_EQ(services.localizationUrl, "https://texts.example/");
    EXPECT_TRUE(services.hasProvingText());
}

}  // namespace
