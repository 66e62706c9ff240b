/*
 * Tests two start-up settings of the menu: the developer page's advert toggle, and the resource
 * loader that sets the look and hides the store. The toggle tests write the "Ads" preference,
 * activate the page and compare toggle, advert fields and preference. The loader test builds its
 * objects under an inactive parent, fills in the fields, then activates the parent and checks the
 * result one frame later. Preferences and the loader instance are shared state, so each round
 * clears or replaces what the one before it left.
 */
#include <gtest/gtest.h>

#include <string>

#include "account/AdminConfig.h"
#include "account/Advertisement.h"
#include "account/ResourceLoader.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Texture.h"
#include "engine/render/VideoPlayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "scenes/FrontDoorScreens.h"
#include "social/EventShowMenus.h"
#include "tests/support/GameFixture.h"

namespace {

using namespace Tarsel;

class FrontDoorSettingsTest : public golftest::GameFixture {
protected:
    // The menu canvas's developer page over a fresh advert screen.
    engine::SceneObject& DeveloperPage(Advertisement*& ad) {
        // Canvas, screen and page belong to the scene; the caller gets a reference to the page
        // and, through the parameter, a plain pointer to the advert. Both are dead once the canvas
        // is destroyed.
        engine::SceneObject& canvas = Create("FrontDoorCanvas");
        engine::SceneObject& screen = engine::SceneObject::Create("Ad", canvas.transform());
        screen.SetActive(false);
        ad = &screen.AddComponent<Advertisement>();
        return Scenes::BuildFrontDoorDeveloperPage(canvas, *ad);
    }
    static std::string SpriteName(const engine::Image& image) {
        // An image without a sprite gives an empty name, so a failed check prints a mismatch
        // instead of dereferencing null.
        return image.sprite() ? image.sprite()->name() : "";
    }
};

TEST_F(FrontDoorSettingsTest, TheAdminToggleShowsTheStoredChoiceInAnyLetterCase) {
    struct Case {
        const char* stored;
        bool on;
    };
    // Only the word "true" counts as on, in any case. The text is not trimmed, so " true" is off,
    // and so are "1" and "yes". A null row means that the key is absent.
    for (const Case& c : {Case{nullptr, false}, Case{"false", false}, Case{"False", false},
                          Case{"true", true}, Case{"True", true}, Case{"TRUE", true},
                          Case{" true", false}, Case{"1", false}, Case{"yes", false}}) {
        SCOPED_TRACE(c.stored ? c.stored : "(none)");
        if (c.stored != nullptr) {
            world().prefs().SetString("Ads", c.stored);
        } else {
            world().prefs().DeleteKey("Ads");
        }
        Advertisement* ad = nullptr;
        engine::SceneObject& page = DeveloperPage(ad);
        // The page is not active yet, so the search has to include inactive children.
        auto* toggle = page.GetComponentInChildren<engine::Toggle>(true);
        // Starts from the opposite of the expected value, so a toggle that the page never touched
        // fails the check. It is set without notification because a notified change would store
        // itself over the value prepared above.
        toggle->SetIsOnWithoutNotify(!c.on);
        page.SetActive(true);
        Step();
        EXPECT_EQ(toggle->isOn(), c.on);
        EXPECT_EQ(ad->enableAdsInVR, c.on) << "the toggle is the advert's switch";
        // Takes down the page's parent, not just the page, so the next row builds on a fresh tree.
        engine::Destroy(page.transform().parent()->gameObject());
        Step();
    }
}

TEST_F(FrontDoorSettingsTest, TheAdminToggleStoresTheChoiceForTheAdverts) {
    Advertisement* ad = nullptr;
    engine::SceneObject& page = DeveloperPage(ad);
    page.SetActive(true);
    Step();
    auto* toggle = page.GetComponentInChildren<engine::Toggle>();
    // Unlike the silent setter, this one notifies, and that is what stores the choice. It is
    // written with a capital letter, "True", which the case-insensitive reading above accepts.
    toggle->SetIsOn(true);
    EXPECT_EQ(world().prefs().GetString("Ads"), "True");
    EXPECT_TRUE(ad->enableAdsInVR);
    EXPECT_TRUE(ad->enableAdsInEditor);
    toggle->SetIsOn(false);
    EXPECT_EQ(world().prefs().GetString("Ads"), "False");
    EXPECT_FALSE(ad->enableAdsInVR);
    EXPECT_FALSE(AdminConfig::AdsStored());
}

TEST_F(FrontDoorSettingsTest, WithoutTheStoreItsPartsArePutAwayAndThe2020LookIsChosen) {
    // Each case starts a loader of its own over a fresh canvas: the game's has started already.
    ASSERT_NE(ResourceLoader::instance(), nullptr);
    // The running loader has to be gone before the loop, since each round asserts that its own
    // loader has become the instance.
    engine::Destroy(*ResourceLoader::instance());
    Step();
    for (const bool showStore : {false, true}) {
        SCOPED_TRACE(showStore);
        engine::SceneObject& canvas = Create("MenuCanvas");
        // The builder is handed only the canvas and the managers, so it has to reach the home and
        // store objects through the canvas.
        engine::SceneObject& home = engine::SceneObject::Create("MainMenu", canvas.transform());
        engine::SceneObject& store =
            engine::SceneObject::Create("MenuStoreClubsNew", canvas.transform());
        engine::SceneObject& managers = Create("Managers");
        // Kept inactive until showStore, the store picture and the starting look are set;
        // activating it below is what starts the loader with those values.
        managers.SetActive(false);
        ResourceLoader& loader = Scenes::BuildResourceLoader(canvas, managers);
        loader.showStore = showStore;
        auto& storeImage = Create("StorePicture").AddComponent<engine::Image>();
        loader.storeImages.emplace_back(&storeImage);
        auto& device = loader.txtInfoVersion->gameObject().AddComponent<DeviceText>();
        // Begins with the 2019 objects shown and the 2020 ones hidden, so the check after the
        // start proves a real swap.
        loader.sceneObjects2019[0]->SetActive(true);
        loader.sceneObjects2020[0]->SetActive(false);
        managers.SetActive(true);
        ASSERT_EQ(ResourceLoader::instance(), &loader);
        Step();

        EXPECT_EQ(store.activeSelf(), showStore);
        EXPECT_EQ(storeImage.enabled(), showStore);
        EXPECT_TRUE(loader.txtInfoVersion->gameObject().activeSelf());
        EXPECT_EQ(loader.txtInfoVersion->text(), "Development version");
        EXPECT_EQ(loader.txtInfoVersion->transform().parent(), &home.transform());
        EXPECT_FALSE(device.enabled());
        EXPECT_TRUE(loader.sceneObjects2020[0]->activeSelf());
        EXPECT_FALSE(loader.sceneObjects2019[0]->activeSelf());
        EXPECT_EQ(SpriteName(*loader.logoMenu), "LogoMenu2020");
        EXPECT_EQ(SpriteName(*loader.bgrAge), "Age2020");
        EXPECT_EQ(SpriteName(*loader.backgroundClassification), "BackgroundClassification2020");
        // Highlighted, pressed and selected share one hover picture; the disabled state must stay
        // without any.
        const engine::SpriteState& states = loader.btnInventoryLogo->spriteState;
        for (const auto* sprite :
             {&states.highlightedSprite, &states.pressedSprite, &states.selectedSprite}) {
            ASSERT_TRUE(*sprite);
            EXPECT_EQ((*sprite)->name(), "HoverButton2020");
        }
        EXPECT_FALSE(states.disabledSprite);
        engine::Destroy(canvas);
        engine::Destroy(managers);
        Step();
    }
}

}  // namespace
