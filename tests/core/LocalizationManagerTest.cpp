/*
 * Tests how texts are translated and how the translation file is found, cached and updated. The
 * first part fills a manager by hand and checks the lookup, the parsing of rows and the mapping of
 * language codes. The second part starts a manager in a world whose translation root is a loopback
 * server: it picks a language, loads the cached file if there is one, then downloads the file and
 * compares. A download that fails or cannot be read leaves the cache as it was, and new rows never
 * change a key that is already loaded.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/LocalizationManager.h"
#include "core/Services.h"
#include "core/SetTextLocalizationComponent.h"
#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/core/Prefs.h"
#include "engine/net/HttpSystem.h"
#include "engine/ui/RichText.h"
#include "kits/LoopbackServer.h"
#include "tests/support/WorldTest.h"

namespace {

using Tarsel::Languages;
using Tarsel::LocalizationManager;

constexpr const char* kNotInDictionary = " is not in dictionary. Using original text instead.";

// A manager given its language and lines by hand, without its start.
class Translation : public testing_support::WorldTest {
protected:
    // Rows go in through AddTextLine, so the tests cover the parsing as well. The static
    // TranslateText calls then find this manager through the current world.
    LocalizationManager& Manager(Languages language, const std::vector<std::string>& rows) {
        auto& manager = Create("Localization").AddComponent<LocalizationManager>();
        manager.SetEnabled(false);  // no start: keeps the language set here
        manager.currentLang = language;
        for (const std::string& row : rows) {
            manager.AddTextLine(row);
        }
        return manager;
    }
};

// A row is a number, a key and a translation, split by semicolons. Rows with two or four fields
// are dropped, and of two rows with the same key the first stays. The number plays no part in the
// lookup. A backslash and a dot begin a suffix that belongs to the key but is never shown.
const std::vector<std::string> kSpanishRows = {
    "12;Play;Jugar",
    "1;Menu;Men\xC3\xBA;extra",
    "2;Exit",
    "3;Back;Atr\xC3\xA1s",
    "4;Back;Volver",
    "5;Empty;",
    "6;Start\\.button;Empezar",
    "7;Options;Opciones\\.plural",
    "8;Hole {0};Hoyo {0}",
    "9;Could not connect.<br>Retry;Sin conexi\xC3\xB3n.<br>Reintentar",
    "10;;Texto"};

// One key with the text expected from the Spanish table and the one expected in English. The name
// becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores.
struct TranslateCase {
    const char* name;
    std::string key;
    std::string spanish;
    std::string english;
};

// GoogleTest finds this overload through the argument's type and prints the name instead of the
// raw bytes of the struct.
void PrintTo(const TranslateCase& c, std::ostream* out) {
    *out << c.name;
}

class Translates : public Translation, public testing::WithParamInterface<TranslateCase> {};

TEST_P(Translates, BySpanishTableAndInEnglish) {
    const TranslateCase& c = GetParam();
    LocalizationManager& manager = Manager(Languages::es, kSpanishRows);
    EXPECT_EQ(LocalizationManager::TranslateText(c.key, false), c.spanish);
    // Changing the field is enough. The Spanish rows stay loaded, so this also shows that English
    // ignores the table.
    manager.currentLang = Languages::en;
    EXPECT_EQ(LocalizationManager::TranslateText(c.key, false), c.english);
    // Some of these keys are missing from the table, but with the flag false that is not logged.
    EXPECT_TRUE(log().errors().empty());
}

// "Play\\.menu" shows that a key is looked up with its suffix: there is no such row, so the suffix
// is cut and "Play" is shown, not the translation of "Play". "PLAY" finds its row in any letter
// case, but in English it comes back as written. An empty translation counts as none, so the key
// is shown.
INSTANTIATE_TEST_SUITE_P(
    Keys, Translates,
    testing::Values(TranslateCase{"Plain", "Play", "Jugar", "Play"},
                    TranslateCase{"AnyLetterCase", "PLAY", "Jugar", "PLAY"},
                    TranslateCase{"SuffixNeverShows", "Play\\.menu", "Play", "Play"},
                    TranslateCase{"KeyWithSuffix", "Start\\.button", "Empezar", "Start"},
                    TranslateCase{"TranslationCutAtSuffix", "Options", "Opciones", "Options"},
                    TranslateCase{"FourFieldsIgnored", "Menu", "Menu", "Menu"},
                    TranslateCase{"TwoFieldsIgnored", "Exit", "Exit", "Exit"},
                    TranslateCase{"FirstLineWins", "Back", "Atr\xC3\xA1s", "Back"},
                    TranslateCase{"EmptyTranslationShowsKey", "Empty", "Empty", "Empty"},
                    TranslateCase{"Missing", "Quit", "Quit", "Quit"},
                    TranslateCase{"BlankLabelStaysBlank", "", "", ""},
                    TranslateCase{"TagsKept", "Could not connect.<br>Retry",
                                  "Sin conexi\xC3\xB3n.<br>Reintentar",
                                  "Could not connect.<br>Retry"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(Translation, MissingKeysAreLoggedOnlyWhenAsked) {
    LocalizationManager& manager = Manager(Languages::es, kSpanishRows);
    LocalizationManager::TranslateText("Quit", false);
    LocalizationManager::TranslateText("Play", true);
    EXPECT_TRUE(log().errors().empty());

    LocalizationManager::TranslateText("Quit", true);
    EXPECT_EQ(log().errors(), std::vector<std::string>{std::string("Quit") + kNotInDictionary});

    log().Clear();
    // This switch logs missing keys even when the caller passes false. The message has the key
    // with its suffix, although the shown text is cut.
    manager._logNotExists = true;
    LocalizationManager::TranslateText("Quit\\.x", false);
    EXPECT_EQ(log().errors(), std::vector<std::string>{std::string("Quit\\.x") + kNotInDictionary});
}

// Both keys have rows, yet they are reported, because in English the table is not consulted.
TEST_F(Translation, InEnglishEveryLoggedKeyIsReportedMissing) {
    Manager(Languages::en, kSpanishRows);
    EXPECT_EQ(LocalizationManager::TranslateText("Play", true), "Play");
    EXPECT_EQ(LocalizationManager::TranslateText("Back", true), "Back");
    EXPECT_EQ(log().errors(), (std::vector<std::string>{std::string("Play") + kNotInDictionary,
                                                        std::string("Back") + kNotInDictionary}));
}

TEST(TranslationWithoutManager, KeysShowCut) {
    // A bare world with no manager in it: the key must still come back with its suffix cut.
    engine::World world;
    auto scope = world.Enter();
    EXPECT_EQ(LocalizationManager::TranslateText("Play\\.menu"), "Play");
}

TEST_F(Translation, NewLinesAddOnlyNewKeysAndRefreshLabelsShowingKeys) {
    LocalizationManager& manager = Manager(Languages::es, {"1;Play;Jugar"});
    engine::SceneObject& keyLabel = Create("exit");
    // The text is added before the component that translates it. No step is needed, as the label
    // for "Play" already shows its translation right after it is built.
    auto& exitText = keyLabel.AddComponent<engine::RichText>("Exit");
    keyLabel.AddComponent<Tarsel::SetTextLocalizationComponent>();
    engine::SceneObject& shownLabel = Create("play");
    auto& playText = shownLabel.AddComponent<engine::RichText>("Play");
    shownLabel.AddComponent<Tarsel::SetTextLocalizationComponent>();
    EXPECT_EQ(exitText.text(), "Exit");
    EXPECT_EQ(playText.text(), "Jugar");

    // "Exit" is new, so the label still showing that key is translated now. "Play" already has a
    // translation, so "Juega" is ignored in the table as well as on the label.
    manager.UpdateDictionary("1;Play;Juega\r\n2;Exit;Salir\r\n");
    EXPECT_EQ(exitText.text(), "Salir");
    EXPECT_EQ(playText.text(), "Jugar");
    EXPECT_EQ(LocalizationManager::TranslateText("Play"), "Jugar");
    EXPECT_EQ(manager.stringDictionary.at("Exit"), "Salir");  // no CR left behind
}

struct CodeCase {
    std::string code;
    Languages language;
};

void PrintTo(const CodeCase& c, std::ostream* out) {
    *out << '"' << c.code << '"';
}

class LanguageCodes : public testing::TestWithParam<CodeCase> {};

TEST_P(LanguageCodes, NameOurLanguages) {
    EXPECT_EQ(LocalizationManager::LanguageFromCode(GetParam().code), GetParam().language);
}

// Both the game's own codes, kr and jp, and the standard ko and ja are understood, in any letter
// case. Anything else gives English. That includes "1", so a number is not taken as a language's
// stored value, although Spanish is stored as 1.
INSTANTIATE_TEST_SUITE_P(
    Codes, LanguageCodes,
    testing::Values(CodeCase{"es", Languages::es}, CodeCase{"ES", Languages::es},
                    CodeCase{"en", Languages::en}, CodeCase{"kr", Languages::kr},
                    CodeCase{"jp", Languages::jp}, CodeCase{"ko", Languages::kr},
                    CodeCase{"JA", Languages::jp}, CodeCase{"de", Languages::en},
                    CodeCase{"cz", Languages::en}, CodeCase{"none", Languages::en},
                    CodeCase{"1", Languages::en}, CodeCase{"", Languages::en},
                    CodeCase{"Klingon", Languages::en}));

TEST(LanguageCultures, FollowTheLanguage) {
    EXPECT_EQ(LocalizationManager::CultureOf(Languages::es), "es-ES");
    EXPECT_EQ(LocalizationManager::CultureOf(Languages::kr), "ko-KR");
    EXPECT_EQ(LocalizationManager::CultureOf(Languages::jp), "ja-JP");
    EXPECT_EQ(LocalizationManager::CultureOf(Languages::en), "en-US");
    // A language of none falls back to the English culture.
    EXPECT_EQ(LocalizationManager::CultureOf(Languages::none), "en-US");
}

// A manager started in a world whose translation root is a loopback server.
class Localization : public testing_support::WorldTest {
protected:
    // Each test gets its own server, so scripted replies and request counts do not carry over.
    golftest::LoopbackServer server;

    void TearDown() override {
        // Close the client's connections before the server stops.
        engine::HttpSystem::Get().Configure({});
    }

    std::filesystem::path Cache(const std::string& file = "es.txt") {
        return world().dataFolder() / file;
    }
    // ASSERT_TRUE returns from the function it stands in, so this helper has to be void. A failure
    // ends the helper, not the test that called it.
    void WriteCache(const std::string& text) {
        ASSERT_TRUE(engine::Files::WriteAllText(Cache(), text));
    }
    // The marker keeps a missing file apart from an empty one when a comparison fails.
    std::string ReadCache() { return engine::Files::ReadAllText(Cache()).value_or("<none>"); }
    void Serve(const std::string& text) {
        server.Script("/lang/es.txt", golftest::LoopbackReply::Text(text));
    }

    // The order matters: the translation root and the forced language must be set before the first
    // step, because the manager reads them when it starts. Tests that need a cache file, a reply
    // or a stored preference prepare it before calling this.
    LocalizationManager& Start(Languages override = Languages::none) {
        auto& services = Create("Services").AddComponent<Tarsel::Services>();
        services.localizationUrl = server.Url("/lang/");
        auto& manager = Create("Localization").AddComponent<LocalizationManager>();
        manager.overrideLang = override;
        Step();
        return manager;
    }
    bool RunUntilLogged(const std::string& text) {
        return RunUntil([&] { return log().Contains(text); });
    }
};

// Tells whether a file was replaced by another with the same content, which reading it could not
// show. A file moved into place has a different inode number, while an untouched one keeps its
// own. A missing file gives 0.
ino_t InodeOf(const std::filesystem::path& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

// An empty stored value means that no preference was saved, and a storedAfter of -1 that none is
// saved afterwards either. An empty warning is not checked.
struct StartCase {
    const char* name;
    std::string deviceLanguage;
    std::optional<int> stored;
    Languages override;
    Languages language;
    int storedAfter;
    std::string culture;
    std::string warning;
};

void PrintTo(const StartCase& c, std::ostream* out) {
    *out << c.name;
}

class StartLanguage : public Localization, public testing::WithParamInterface<StartCase> {};

TEST_P(StartLanguage, ComesFromOverridePreferenceOrDevice) {
    const StartCase& c = GetParam();
    // The device language has to be set before the start, which is when the manager looks at it.
    engine::Application::SetSystemLanguage(c.deviceLanguage);
    if (c.stored) {
        world().prefs().SetInt("language", *c.stored);
    }
    LocalizationManager& manager = Start(c.override);
    EXPECT_EQ(manager.currentLang, c.language);
    EXPECT_EQ(manager.culture, c.culture);
    // The default of -1 is not a value of any language used here, so it stands for a missing
    // preference.
    EXPECT_EQ(world().prefs().GetInt("language", -1), c.storedAfter);
    if (!c.warning.empty()) {
        EXPECT_TRUE(log().ContainsExactly(c.warning)) << c.warning;
    }
}

// The override comes first, then a valid stored preference, then the device. A Spanish device with
// nothing stored gives es, stores 1 and logs "es 1". The stored values 4 and 77 name no usable
// language, so the device is asked again and the preference is overwritten. An override leaves the
// preference alone: a stored 0 stays 0, and a missing one stays missing.
INSTANTIATE_TEST_SUITE_P(
    Devices, StartLanguage,
    testing::Values(
        StartCase{
            "SpanishDevice", "Spanish", {}, Languages::none, Languages::es, 1, "es-ES", "es 1"},
        StartCase{"KoreanDevice", "Korean", {}, Languages::none, Languages::kr, 2, "ko-KR", "kr 2"},
        StartCase{
            "JapaneseDevice", "Japanese", {}, Languages::none, Languages::jp, 3, "ja-JP", "jp 3"},
        StartCase{
            "EnglishDevice", "English", {}, Languages::none, Languages::en, 0, "en-US", "en 0"},
        StartCase{"GermanDevice", "German", {}, Languages::none, Languages::en, 0, "en-US", "en 0"},
        StartCase{
            "UnlistedDevice", "Klingon", {}, Languages::none, Languages::en, 0, "en-US", "en 0"},
        StartCase{"StoredWins", "English", 1, Languages::none, Languages::es, 1, "es-ES",
                  "Load language es"},
        StartCase{"StoredEnglish", "Spanish", 0, Languages::none, Languages::en, 0, "en-US",
                  "Load language en"},
        StartCase{"StoredNoneDetectsAgain", "Spanish", 4, Languages::none, Languages::es, 1,
                  "es-ES", "es 1"},
        StartCase{"StoredGarbageDetectsAgain", "Japanese", 77, Languages::none, Languages::jp, 3,
                  "ja-JP", "jp 3"},
        StartCase{"OverrideForces", "Spanish", 0, Languages::jp, Languages::jp, 0, "ja-JP", ""},
        StartCase{"OverrideLeavesNothingStored",
                  "Spanish",
                  {},
                  Languages::kr,
                  Languages::kr,
                  -1,
                  "ko-KR",
                  ""}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(Localization, EnglishReadsAndFetchesNothing) {
    // A file is laid out for English so that reading it by mistake would fill the dictionary.
    engine::Files::WriteAllText(Cache("en.txt"), "1;Play;Jugar\n");
    LocalizationManager& manager = Start(Languages::en);
    // A few more steps give a wrongly sent request time to reach the server.
    Step(5);
    EXPECT_EQ(server.requestCount(), 0u);
    EXPECT_TRUE(manager.stringDictionary.empty());
    EXPECT_FALSE(log().Contains("Local file exists"));
}

TEST_F(Localization, FirstStartDownloadsAndCachesTheFile) {
    const std::string file = "1;Play;Jugar\n2;Exit;Salir\n";
    Serve(file);
    engine::SceneObject& label = Create("label");
    // The label is made before the file arrives, so it shows its key first and has to be refreshed
    // when the rows come in.
    auto& text = label.AddComponent<engine::RichText>("Play");
    label.AddComponent<Tarsel::SetTextLocalizationComponent>();

    Start(Languages::es);
    EXPECT_TRUE(log().ContainsExactly("Local file exists: False"));
    EXPECT_TRUE(log().ContainsExactly("Downloading es.txt from " + server.Url("/lang/")));
    // The checks below rely on the rows being loaded by the time the cache file can be seen.
    ASSERT_TRUE(RunUntil([&] { return engine::Files::FileExists(Cache()); }));

    EXPECT_EQ(ReadCache(), file);
    EXPECT_EQ(server.RequestsTo("/lang/es.txt").size(), 1u);
    EXPECT_EQ(server.RequestsTo("/lang/es.txt")[0].method, "GET");
    EXPECT_EQ(LocalizationManager::TranslateText("Exit"), "Salir");
    EXPECT_EQ(text.text(), "Jugar");
    EXPECT_TRUE(log().errors().empty());
}

TEST_F(Localization, ChangedFileReplacesTheCacheAndAddsOnlyNewKeys) {
    WriteCache("1;Play;Jugar\n");
    // The reply changes one translation and adds one key, so the two can be told apart after the
    // update.
    Serve("1;Play;Juega\n2;Exit;Salir\n");
    Start(Languages::es);
    EXPECT_TRUE(log().ContainsExactly("Local file exists: True"));
    EXPECT_TRUE(log().ContainsExactly("Localization file exists in " + Cache().string()));
    EXPECT_EQ(LocalizationManager::TranslateText("Play"), "Jugar");  // from the cache at once

    ASSERT_TRUE(RunUntilLogged("New update available"));
    // The cache takes the new file whole, while the running game keeps "Jugar". The changed
    // translation is there for the next start to read.
    EXPECT_EQ(ReadCache(), "1;Play;Juega\n2;Exit;Salir\n");
    EXPECT_EQ(LocalizationManager::TranslateText("Play"), "Jugar");
    EXPECT_EQ(LocalizationManager::TranslateText("Exit"), "Salir");
    // No temporary file is left beside the cache.
    const auto files = engine::Files::ListFiles(world().dataFolder());
    ASSERT_TRUE(files.has_value());
    // Apart from the cache, files whose names begin with "prefs" may be in the folder.
    for (const auto& path : *files) {
        EXPECT_TRUE(path.filename() == "es.txt" || path.filename().string().rfind("prefs", 0) == 0)
            << path;
    }
}

TEST_F(Localization, SameFileLeavesTheCacheUntouched) {
    const std::string file = "1;Play;Jugar\r\n2;Exit;Salir\r\n";
    WriteCache(file);
    // Taken before the start, so a replacement by identical content would still be noticed below.
    const ino_t before = InodeOf(Cache());
    Serve(file);
    Start(Languages::es);
    ASSERT_TRUE(RunUntilLogged("No updates"));
    EXPECT_FALSE(log().Contains("New update available"));
    EXPECT_EQ(InodeOf(Cache()), before);
    EXPECT_EQ(ReadCache(), file);
    EXPECT_EQ(LocalizationManager::TranslateText("Exit"), "Salir");
}

TEST_F(Localization, FailedDownloadLeavesEnglishKeys) {
    Start(Languages::es);  // nothing scripted: 404
    // The logged error is the sign that the download has ended; without this wait the checks could
    // pass before the reply came.
    ASSERT_TRUE(RunUntil([&] { return !log().errors().empty(); }));
    EXPECT_FALSE(engine::Files::FileExists(Cache()));
    EXPECT_EQ(LocalizationManager::TranslateText("Play"), "Play");
}

TEST_F(Localization, FailedUpdateKeepsTheCachedTranslations) {
    WriteCache("1;Play;Jugar\n");
    // The reply has a body, so this also shows that the text of an error reply is not taken for a
    // translation file.
    server.Script("/lang/es.txt", golftest::LoopbackReply::Text("busy", 503));
    Start(Languages::es);
    ASSERT_TRUE(RunUntil([&] { return !log().errors().empty(); }));
    EXPECT_EQ(ReadCache(), "1;Play;Jugar\n");
    EXPECT_EQ(LocalizationManager::TranslateText("Play"), "Jugar");
}

// A body sent with a good status that still cannot serve as a translation file.
struct BadReplyCase {
    const char* name;
    std::string body;
};

void PrintTo(const BadReplyCase& c, std::ostream* out) {
    *out << c.name;
}

class UnreadableDownload : public Localization, public testing::WithParamInterface<BadReplyCase> {};

TEST_P(UnreadableDownload, NeverReplacesTheCache) {
    WriteCache("1;Play;Jugar\n");
    // The inode shows whether the cache file was swapped, even for a moment's worth of identical
    // content.
    const ino_t before = InodeOf(Cache());
    Serve(GetParam().body);
    Start(Languages::es);
    ASSERT_TRUE(RunUntil([&] { return !log().errors().empty(); }));
    EXPECT_EQ(InodeOf(Cache()), before);
    EXPECT_EQ(ReadCache(), "1;Play;Jugar\n");
    EXPECT_EQ(LocalizationManager::TranslateText("Play"), "Jugar");
    EXPECT_FALSE(log().Contains("New update available"));
}

// With no cache to protect, a bad body must not become one, or the next start would load it.
TEST_P(UnreadableDownload, IsNotCachedOnFirstStart) {
    Serve(GetParam().body);
    Start(Languages::es);
    ASSERT_TRUE(RunUntil([&] { return !log().errors().empty(); }));
    EXPECT_FALSE(engine::Files::FileExists(Cache()));
}

// The three bodies fail in different ways: no content, a page without a single row, and a row that
// is not valid UTF-8. In the last, the byte E1 opens a sequence of several bytes, but the letter s
// follows it.
INSTANTIATE_TEST_SUITE_P(Replies, UnreadableDownload,
                         testing::Values(BadReplyCase{"Empty", ""},
                                         BadReplyCase{"ErrorPage", "<html>maintenance</html>"},
                                         BadReplyCase{"NotUtf8", "1;Back;Atr\xE1s\n"}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(Localization, UnreadableCacheIsReplacedByTheDownload) {
    // The cached row is well formed apart from its encoding, so the whole file is refused because
    // of that one byte.
    WriteCache("1;Back;Atr\xE1s\n");
    Serve("1;Back;Atr\xC3\xA1s\r2;Exit;Salir");
    Start(Languages::es);
    // Just the cache has failed so far. Its row is not loaded, so the key itself is shown until
    // the download arrives.
    EXPECT_EQ(log().errors().size(), 1u);
    EXPECT_EQ(LocalizationManager::TranslateText("Back"), "Back");
    ASSERT_TRUE(RunUntilLogged("New update available"));
    // The key was never loaded from the bad cache, so it counts as new and takes the downloaded
    // translation.
    EXPECT_EQ(LocalizationManager::TranslateText("Back"), "Atr\xC3\xA1s");
    EXPECT_EQ(LocalizationManager::TranslateText("Exit"), "Salir");
    // The bare carriage return between the rows is kept: line ends are split when the rows are
    // read, not changed in the file.
    EXPECT_EQ(ReadCache(), "1;Back;Atr\xC3\xA1s\r2;Exit;Salir");
}

TEST_F(Localization, CachedFileWithAnyLineEndsLoadsCleanly) {
    // The rows end in CR, in CR LF and in nothing at all. A size of 3 shows that CR LF does not
    // count as two line ends, and the exact values show that no CR is left on a translation.
    WriteCache("1;Play;Jugar\r2;Exit;Salir\r\n3;Back;Volver");
    // The server sends the same bytes, so the download has nothing to add to what the cache gave.
    Serve("1;Play;Jugar\r2;Exit;Salir\r\n3;Back;Volver");
    LocalizationManager& manager = Start(Languages::es);
    EXPECT_EQ(manager.stringDictionary.size(), 3u);
    EXPECT_EQ(manager.stringDictionary.at("Play"), "Jugar");
    EXPECT_EQ(manager.stringDictionary.at("Exit"), "Salir");
    EXPECT_EQ(manager.stringDictionary.at("Back"), "Volver");
}

}  // namespace
