/*
 * Exercises the lookup of voice clips by name, from language packs loaded through the content
 * catalogue and from a fixed list. A test registers packs under an address per language, gives a
 * locator a catalogue of the same addresses, and steps the world until the pack has loaded.
 * Lookups then either pick a take of the wanted line or insist on the exact name. The failure
 * tests follow the fallback from the player's language to English and the messages it logs.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "core/ClipLocator.h"
#include "core/LocalizationManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/content/ContentCatalogue.h"
#include "tests/support/WorldTest.h"

namespace {

using namespace Tarsel;

AudioClipPtr Clip(const std::string& name) {
    return engine::AudioClip::Create(name, 1, 1000, std::vector<float>(10, 0.1f));
}

std::shared_ptr<ClipsArray> Pack(Languages language, const std::vector<std::string>& names) {
    auto pack = std::make_shared<ClipsArray>();
    pack->language = language;
    for (const std::string& name : names) {
        pack->clips.push_back(Clip(name));
    }
    return pack;
}

// A locator over packs registered in the world's content catalogue, started and loaded.
class ClipLocatorFromBundleTest : public testing_support::WorldTest {
protected:
    ClipLocatorFromBundle& Locator(const std::vector<Languages>& listed) {
        auto catalog = std::make_shared<TranslatableClipsCatalog>();
        // The table is optional, so it is created even when no language is listed; an empty table
        // and an absent one are different cases.
        catalog->references.emplace();
        for (Languages language : listed) {
            catalog->references->Add(language, "Voices/" + engine::EnumName(language));
        }
        auto& locator = Create("Voice").AddComponent<ClipLocatorFromBundle>();
        // The catalogue can be set after the component is added because loading waits for the
        // world to step.
        locator.dataCatalog = std::move(catalog);
        return locator;
    }
    // The address must match the one Locator() lists, or the pack cannot be found. The factory
    // captures the language and names by value, since it may run after the arguments are gone.
    void Register(Languages language, const std::vector<std::string>& names) {
        engine::ContentCatalogue::Get().RegisterAsset(
            "Voices/" + engine::EnumName(language),
            [language, names] { return std::any(Pack(language, names)); });
    }
};

TEST_F(ClipLocatorFromBundleTest, TakesOfOneLineAlternateAndTheExactTakeIsServedWhenAsked) {
    Register(Languages::en, {"X-You_Hit-1", "X-You_Hit-2", "X-Par-1", "X-Double-Bogey-1"});
    ClipLocatorFromBundle& locator = Locator({Languages::en});
    EXPECT_EQ(locator.GetClip("X-You_Hit-1", false), nullptr) << "nothing before the pack loads";
    // Loading spreads over several steps, so the clips are not there right after the locator is
    // created.
    Step(3);
    ASSERT_TRUE(locator.clips.has_value());
    EXPECT_TRUE(log().Contains("Loading language pack: en"));
    EXPECT_TRUE(log().Contains("Locutions loaded. Now configuring"));

    std::string last;
    for (int i = 0; i < 10; ++i) {
        // Even draws ask for take 1 and odd draws for a take 7 that does not exist, in lower case.
        // Both mean the same line, so with two takes in the pack each draw must differ from the
        // one before.
        AudioClipPtr clip = locator.GetClip(i % 2 == 0 ? "X-You_Hit-1" : "x-you_hit-7", false);
        ASSERT_NE(clip, nullptr);
        EXPECT_TRUE(clip->name() == "X-You_Hit-1" || clip->name() == "X-You_Hit-2");
        EXPECT_NE(clip->name(), last) << "draw " << i;
        last = clip->name();
    }
    struct Case {
        const char* name;
        bool specific;
        const char* expected;  // empty: none
    };
    // Without the exact flag, just the part after the last hyphen counts as the take:
    // X-Double-Bogey-2 finds X-Double-Bogey-1, although the line name has a hyphen of its own.
    // With the flag, a missing take gives no clip even if the line has others.
    const Case cases[] = {
        {"X-You_Hit-2", true, "X-You_Hit-2"},
        {"X-You_Hit-3", true, ""},
        {"X-Par-9", false, "X-Par-1"},
        {"X-Par-1", false, "X-Par-1"},
        {"X-Double-Bogey-2", false, "X-Double-Bogey-1"},
        {"X-Birdie-1", false, ""},
        {"X-Birdie-1", true, ""},
    };
    for (const Case& c : cases) {
        AudioClipPtr clip = locator.GetClip(c.name, c.specific);
        // A null clip is turned into an empty string, so it can be compared with the empty
        // expectation.
        EXPECT_EQ(clip ? clip->name() : std::string(), c.expected)
            << c.name << (c.specific ? " exact" : " any take");
    }
    // The pack has just X-Par-1, so asking for take 4 shows that the take number is ignored here.
    EXPECT_TRUE(locator.HasClip("X-Par-4"));
    EXPECT_FALSE(locator.HasClip("X-Birdie-1"));
}

TEST_F(ClipLocatorFromBundleTest, APackThatFailsToLoadFallsBackToEnglishOnce) {
    struct Case {
        const char* what;
        Languages language;
        bool englishLoads;
        std::vector<std::string> errors;
        bool loaded;
    };
    // No Spanish pack is ever registered, so its listed address fails to load. When English itself
    // fails, a single error is expected, which shows that the fallback is not tried a second time.
    const Case cases[] = {
        {"Spanish fails, English loads",
         Languages::es,
         true,
         {"Error loading locution clips: es"},
         true},
        {"both fail",
         Languages::es,
         false,
         {"Error loading locution clips: es", "Error loading locution clips: en"},
         false},
        {"English fails", Languages::en, false, {"Error loading locution clips: en"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases without English need a world where the first case's English pack is not
        // registered and its errors are not logged.
        ReopenWorld();
        if (c.englishLoads) {
            Register(Languages::en, {"X-Par-1"});
        }
        // The pack of the player's language is loaded when the locator starts.
        Create("Localization").AddComponent<LocalizationManager>().overrideLang = c.language;
        ClipLocatorFromBundle& locator = Locator({Languages::en, Languages::es});
        Step(6);
        std::vector<std::string> errors;
        // Other errors may be logged along the way; the comparison covers the pack loading ones,
        // in order.
        for (const std::string& error : log().errors()) {
            if (error.starts_with("Error loading")) {
                errors.push_back(error);
            }
        }
        EXPECT_EQ(errors, c.errors);
        EXPECT_EQ(locator.clips.has_value(), c.loaded);
        EXPECT_EQ(locator.GetClip("X-Par-1", false) != nullptr, c.loaded);
    }
}

TEST_F(ClipLocatorFromBundleTest, WithoutAPackForTheLanguageNothingIsServed) {
    ClipLocatorFromBundle& locator = Locator({});
    locator.LoadClips(Languages::kr);
    Step(3);
    EXPECT_TRUE(log().ContainsExactly("There are no language packs!"));
    EXPECT_EQ(locator.GetClip("X-Par-1", false), nullptr);
}

TEST_F(ClipLocatorFromBundleTest, AFixedLocatorServesItsListByExactName) {
    auto& locator = Create("Audience").AddComponent<ClipLocator>();
    // The null entry stands before Z-Good-1, so finding that clip proves that the search passes
    // over empty slots.
    locator.clipArray = {Clip("Z-Hole-1"), nullptr, Clip("Z-Good-1")};
    Step();
    EXPECT_EQ(locator.GetClip("Z-Hole-1", false)->name(), "Z-Hole-1");
    EXPECT_EQ(locator.GetClip("Z-Good-1", true)->name(), "Z-Good-1");
    EXPECT_EQ(locator.GetClip("Z-Hole-2", false), nullptr);
    // Letter case matters in the fixed list, unlike in the language packs above.
    EXPECT_EQ(locator.GetClip("z-hole-1", false), nullptr);
}

TEST(TranslatableClipsCatalog, AnAbsentTableOrLanguageHasNoReference) {
    TranslatableClipsCatalog catalog;
    EXPECT_FALSE(catalog.GetReferenceByLanguage(Languages::en).has_value());
    catalog.references.emplace();
    catalog.references->Add(Languages::es, "Voices/es");
    EXPECT_EQ(catalog.GetReferenceByLanguage(Languages::es), "Voices/es");
    EXPECT_FALSE(catalog.GetReferenceByLanguage(Languages::jp).has_value());
}

}  // namespace
