/*
 * Runs the GameLogic scene inside the test program to check the language chosen at start-up and
 * the developer's loader of addressed objects. The managers are looked up by name among that
 * scene's root objects, so a test first waits until the scene has loaded. Served translations and
 * the stored preference have to be in place before that load, because start-up works from them.
 * The loader tests run once for each value of frameStepped; they press buttons of the immediate
 * GUI and then poll the loader's reference or the log for the outcome.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "core/Languages.h"
#include "core/LocalizationManager.h"
#include "core/TestLoadAddressable.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/ImmediateGui.h"
#include "round/GolfLoader.h"
#include "scenes/DiagnosticsParts.h"
#include "server/GolfServer.h"
#include "tests/support/GameProgram.h"

namespace {

using Tarsel::Languages;
using Tarsel::LocalizationManager;

// "GameLogic" as the program loads it, with the stand-in serving the translation files.
class LanguageInGame : public golftest::GameProgram {
protected:
    // Binary mode keeps line ends and the UTF-8 bytes of the Korean text as they are written here.
    void ServeTranslation(const std::string& file, const std::string& text) {
        std::ofstream(services().dataDir() / "translations" / file, std::ios::binary) << text;
    }

    // LoadAsync only starts the load, so frames are stepped until the GolfLoader instance exists.
    // False means that it did not appear within 20 steps.
    bool StartGameLogic() {
        world().scenes().LoadAsync("GameLogic", engine::LoadSceneMode::Single);
        return RunUntil([] { return Tarsel::GolfLoader::instance() != nullptr; }, 20, kFrame);
    }

    // Null stands for two cases: GameLogic is not loaded, or none of its root objects is called
    // Managers.
    engine::SceneObject* Managers() {
        engine::Scene* scene = world().scenes().GetByName("GameLogic");
        if (scene == nullptr) {
            return nullptr;
        }
        for (engine::SceneObject* root : scene->GetRootObjects()) {
            if (root->name() == "Managers") {
                return root;
            }
        }
        return nullptr;
    }
};

struct LanguageCase {
    const char* name;
    std::optional<int> stored;  // the "language" preference, none on a first start
    Languages running;
    const char* culture;
    const char* play;  // how the menu's "Play" reads once the served file is in
};

class LanguageAtStartUp : public LanguageInGame,
                          public testing::WithParamInterface<LanguageCase> {};

TEST_P(LanguageAtStartUp, TheStoredLanguageRunsWithItsServedTextsAndItsVoicePack) {
    const LanguageCase& c = GetParam();
    ServeTranslation("es.txt", "1;Play;Jugar\n2;Quit;Salir\n");
    ServeTranslation("kr.txt", "1;Play;플레이\n");
    if (c.stored) {
        // The first-start case skips this, so the game has to find a language without a stored
        // preference.
        world().prefs().SetInt(LocalizationManager::kLanguagePref, *c.stored);
    }
    ASSERT_TRUE(StartGameLogic());
    LocalizationManager* localization = LocalizationManager::instance();
    ASSERT_NE(localization, nullptr);
    ASSERT_NE(Managers(), nullptr);
    // The localization component has to sit on the Managers object itself, not on a child of it.
    EXPECT_EQ(&localization->gameObject(), Managers());
    EXPECT_EQ(localization->currentLang, c.running);
    EXPECT_EQ(localization->culture, c.culture);
    // The voices start after the language, so they ask for its pack.
    EXPECT_TRUE(log().Contains("Loading language pack: " + engine::EnumName(c.running)));

    // The served text may arrive well after start-up, so it is polled for up to 2000 steps. For
    // English the key and the expected text are both "Play", so this wait proves nothing about a
    // fetch; the check for the cached file below does.
    ASSERT_TRUE(RunUntil([&] { return LocalizationManager::TranslateText("Play") == c.play; }, 2000,
                         kFrame));
    // The first start stores the language it found; English fetches no file.
    EXPECT_EQ(world().prefs().GetInt(LocalizationManager::kLanguagePref, -1),
              static_cast<int>(c.running));
    // The cached copy is named after the enum value, so Spanish leaves es.txt in the world's data
    // folder.
    const std::filesystem::path cached =
        world().dataFolder() / (engine::EnumName(c.running) + ".txt");
    EXPECT_EQ(std::filesystem::exists(cached), c.running != Languages::en);
}

// The stored numbers are the enum's own values: 0 is en, 1 is es and 2 is kr. The test compares
// the preference with the running language again at the end, and its fallback of -1 makes a
// preference that was never written fail.
INSTANTIATE_TEST_SUITE_P(
    Languages, LanguageAtStartUp,
    testing::Values(LanguageCase{"FirstStartOnAnEnglishDevice", std::nullopt, Languages::en,
                                 "en-US", "Play"},
                    LanguageCase{"StoredSpanish", 1, Languages::es, "es-ES", "Jugar"},
                    LanguageCase{"StoredKorean", 2, Languages::kr, "ko-KR", "플레이"},
                    LanguageCase{"StoredEnglish", 0, Languages::en, "en-US", "Play"}),
    [](const testing::TestParamInfo<LanguageCase>& info) { return info.param.name; });

// The developer's loader of catalogue objects, as the game's scene places it.
class ObjectLoaderInGame : public LanguageInGame, public testing::WithParamInterface<bool> {
protected:
    // The search includes inactive objects, as the loader may be switched off in the scene. The
    // mode is set before the object is activated, so the loader does not run a frame in the wrong
    // one.
    Tarsel::TestLoadAddressable& Loader() {
        Tarsel::TestLoadAddressable* loader =
            Managers()->GetComponentInChildren<Tarsel::TestLoadAddressable>(true);
        EXPECT_NE(loader, nullptr);
        loader->frameStepped = GetParam();
        loader->gameObject().SetActive(true);
        return *loader;
    }
};

TEST_P(ObjectLoaderInGame, LoadObjLoadsAndKeepsTheObjectAndDestroyObjDestroysIt) {
    ASSERT_TRUE(StartGameLogic());
    Tarsel::TestLoadAddressable& loader = Loader();
    EXPECT_EQ(loader.reference, Tarsel::Scenes::kDeveloperObjectAddress);
    EXPECT_FALSE(loader.loaded);

    engine::ImmediateGui::Press("Load obj");
    ASSERT_TRUE(RunUntil([&] { return static_cast<bool>(loader.loaded); }, 10, kFrame));
    // Kept apart from the loader's field, which the second load overwrites.
    engine::Ref<engine::SceneObject> first = loader.loaded;
    EXPECT_TRUE(first->activeInHierarchy());
    EXPECT_EQ(first->name(), "DeveloperMarker(Clone)");

    // A second load keeps the newer copy; Destroy obj destroys that one.
    engine::ImmediateGui::Press("Load obj");
    // The field is already filled from the first load, so the wait is for a different object and
    // not just for a filled field.
    ASSERT_TRUE(RunUntil([&] { return loader.loaded.get() != first.get(); }, 10, kFrame));
    engine::Ref<engine::SceneObject> second = loader.loaded;
    engine::ImmediateGui::Press("Destroy obj");
    Step(2);
    // A Ref turns false once its object is gone. The separate reference therefore shows that the
    // object was destroyed, not merely that the loader forgot it, while the first copy has to
    // survive.
    EXPECT_FALSE(second);
    EXPECT_FALSE(loader.loaded);
    EXPECT_TRUE(first);
}

TEST_P(ObjectLoaderInGame, AnAddressWithNothingBehindItKeepsNothingAndSaysSo) {
    ASSERT_TRUE(StartGameLogic());
    Tarsel::TestLoadAddressable& loader = Loader();
    loader.reference = "Developer/Missing";
    engine::ImmediateGui::Press("Load obj");
    // The loaded field is empty from the start, so checking it at once would prove nothing. The
    // log line tells that the attempt has ended.
    ASSERT_TRUE(RunUntil(
        [&] {
            return log().Contains("TestLoadAddressable: no object came from Developer/Missing");
        },
        10, kFrame));
    EXPECT_FALSE(loader.loaded);
    engine::ImmediateGui::Press("Destroy obj");
    Step(1);
    EXPECT_TRUE(log().Contains("TestLoadAddressable: nothing to destroy"));
}

INSTANTIATE_TEST_SUITE_P(Loads, ObjectLoaderInGame, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? std::string("FrameStepped")
                                               : std::string("OnCompletion");
                         });

}  // namespace
