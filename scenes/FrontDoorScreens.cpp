/*
 * Builds the parts a player meets around the main menu: the deep-link launcher, the advert screen,
 * the news panel, the edition pictures and a hidden developer page. Each builder adds its
 * component to the managers or to a new object under the canvas, fills in the component's
 * references and returns the component or, for the developer page, its object. The main menu and
 * the store are looked up by name when a builder runs, so objects created later are not picked up.
 * The developer page needs the advert first, because its toggle is bound to it.
 */
#include "scenes/FrontDoorScreens.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "account/AdminConfig.h"
#include "account/Advertisement.h"
#include "account/DebugPublicity.h"
#include "account/LocationLauncher.h"
#include "account/NewsViewer.h"
#include "account/ResourceLoader.h"
#include "core/SetTextLocalizationComponent.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Texture.h"
#include "engine/render/VideoPlayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/WebViewWindow.h"
#include "platform/MenuBase.h"
#include "platform/WebView.h"
#include "round/GolfManager.h"

namespace Tarsel::Scenes {

namespace {

engine::SceneObject& Child(engine::SceneObject& parent, const std::string& name) {
    return engine::SceneObject::Create(name, parent.transform());
}

// The button is 160 by 60 and carries no label. `action` is moved into the click listeners and
// runs long after this call, so it must not capture references to the caller's locals.
engine::Button& AddButton(engine::SceneObject& parent, const std::string& name,
                          engine::Vector2 position, std::function<void()> action) {
    engine::SceneObject& object = Child(parent, name);
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.sizeDelta = engine::Vector2(160.0f, 60.0f);
    rect.SetAnchoredPosition(position);
    object.AddComponent<engine::Image>();
    auto& button = object.AddComponent<engine::Button>();
    button.onClick.AddListener(std::move(action));
    return button;
}

// The text starts empty, with the localization component beside it on the same object; callers
// keep only the text.
engine::Text& AddTranslatedText(engine::SceneObject& parent, const std::string& name) {
    engine::SceneObject& object = Child(parent, name);
    auto& text = object.AddComponent<engine::Text>("");
    object.AddComponent<SetTextLocalizationComponent>();
    return text;
}

}  // namespace

LocationLauncher& BuildLocationLauncher(engine::SceneObject& menuCanvas,
                                        engine::SceneObject& managers) {
    auto& launcher = managers.AddComponent<LocationLauncher>();
    // The lookup happens once. Without a store on the canvas, or with one that has no MenuBase,
    // the chain simply stays empty.
    if (engine::Transform* store = menuCanvas.transform().Find("MenuStoreClubsNew")) {
        if (auto* menu = store->gameObject().GetComponent<MenuBase>()) {
            launcher.MenuListClubSets.emplace_back(menu);
        }
    }
    return launcher;
}

Advertisement& BuildAdvertisement(engine::SceneObject& menuCanvas, GolfManager& gm) {
    engine::SceneObject& screen =
        engine::SceneObject::Create("MenuAdvertisement", menuCanvas.transform());
    // Switched off before anything is added, so the screen is never active while its references
    // are still unset.
    screen.SetActive(false);
    auto& ad = screen.AddComponent<Advertisement>();
    ad.loading = &engine::SceneObject::Create("Loading", screen.transform());
    ad.loading->SetActive(false);
    engine::SceneObject& video = engine::SceneObject::Create("Video", screen.transform());
    auto& player = video.AddComponent<engine::VideoPlayer>();
    // A clip must not start by itself when the screen is shown; playback waits for an explicit
    // start.
    player.playOnAwake = false;
    ad.videoPlayer = &player;
    ad.audioSource = &video.AddComponent<engine::AudioSource>();
    ad.textEnds =
        &engine::SceneObject::Create("TextEnds", screen.transform()).AddComponent<engine::Text>("");
    ad.cachedClips = {{"AdClubSets", 15.0f}, {"AdCourses", 20.0f}};
    // Handed over last, when the parts above are already in place.
    gm.advertisement = &ad;
    return ad;
}

NewsViewer& BuildNewsViewer(engine::SceneObject& menuCanvas) {
    engine::Transform* mainHome = menuCanvas.transform().Find("MainMenu");
    // Without a "MainMenu" the panel hangs directly on the canvas instead of failing.
    engine::SceneObject& home = mainHome != nullptr ? mainHome->gameObject() : menuCanvas;
    engine::SceneObject& object = Child(home, "NewsViewer");
    auto& viewer = object.AddComponent<NewsViewer>();
    // The button handlers below copy this reference and test it at each click, so an empty
    // reference makes the click do nothing.
    engine::Ref<NewsViewer> target(&viewer);
    engine::SceneObject& container = Child(object, "Container");
    // Only the container is hidden. The viewer's own object stays switched on, so the component is
    // not disabled along with its panel.
    container.SetActive(false);
    viewer.container = &container;
    engine::SceneObject& textView = Child(container, "TextView");
    viewer.textView = &textView;
    viewer.title = &AddTranslatedText(textView, "Title");
    viewer.body = &AddTranslatedText(textView, "Body");
    engine::SceneObject& page = Child(container, "WebView");
    auto& web = page.AddComponent<WebView>();
    web.message = &Child(page, "Status").AddComponent<engine::RichText>("");
    web.message->gameObject().SetActive(false);
    // The text view is left on and the web page off, so showing the container shows text first.
    page.SetActive(false);
    viewer.webView = &web;
    viewer.btnPrevious =
        &AddButton(container, "BtnPrevious", engine::Vector2(-300.0f, -250.0f), [target] {
            if (target) {
                target->PrevPage();
            }
        });
    viewer.btnNext = &AddButton(container, "BtnNext", engine::Vector2(300.0f, -250.0f), [target] {
        if (target) {
            target->NextPage();
        }
    });
    viewer.btnClose = &AddButton(container, "BtnClose", engine::Vector2(300.0f, 250.0f), [target] {
        if (target) {
            target->Close();
        }
    });
    return viewer;
}

ResourceLoader& BuildResourceLoader(engine::SceneObject& menuCanvas,
                                    engine::SceneObject& managers) {
    auto& loader = managers.AddComponent<ResourceLoader>();
    // The game ships its store.
    loader.showStore = true;
    engine::Transform* mainHome = menuCanvas.transform().Find("MainMenu");
    engine::SceneObject& home = mainHome != nullptr ? mainHome->gameObject() : menuCanvas;
    if (engine::Transform* store = menuCanvas.transform().Find("MenuStoreClubsNew")) {
        // With no store on the canvas the list stays empty, even though showStore is set.
        loader.storeObjects.emplace_back(&store->gameObject());
    }
    engine::SceneObject& info = Child(home, "InfoVersion");
    info.SetActive(false);
    loader.txtInfoVersion = &info.AddComponent<engine::Text>("");

    // The menu's edition-dependent pictures, and one picture per target and edition.
    engine::SceneObject& branding = Child(home, "Branding");
    // Makes a placeholder picture: 1 x 1 pixel, its four bytes all 255. Each call returns a
    // separate texture, told apart by its name.
    const auto sprite = [](const std::string& name) {
        return std::make_shared<engine::Texture>(name, 1, 1, std::vector<std::uint8_t>(4, 255));
    };
    // Each row holds the addresses of the loader's own fields, so the loop below fills the loader
    // through them. The 2020 field comes before the 2019 one; swapping them in a row would compile
    // and exchange the two editions' pictures.
    const std::tuple<engine::Ref<engine::Image>*, const char*, ResourceLoader::Sprite*,
                     ResourceLoader::Sprite*>
        targets[] = {
            {&loader.backgroundClassification, "BackgroundClassification",
             &loader.sprBackgroundClassification2020, &loader.sprBackgroundClassification2019},
            {&loader.inventory, "Inventory", &loader.sprInventory2020, &loader.sprInventory2019},
            {&loader.logoMenu, "LogoMenu", &loader.sprLogoMenu2020, &loader.sprLogoMenu2019},
            {&loader.bgrAccountOk, "AccountOk", &loader.sprAccountOk2020, &loader.sprAccountOk2019},
            {&loader.bgrName, "Name", &loader.sprName2020, &loader.sprName2019},
            {&loader.bgrEmail, "Email", &loader.sprEmail2020, &loader.sprEmail2019},
            {&loader.bgrFinish, "Finish", &loader.sprFinish2020, &loader.sprFinish2019},
            {&loader.bgrLogin, "Login", &loader.sprLogin2020, &loader.sprLogin2019},
            {&loader.bgrAge, "Age", &loader.sprAge2020, &loader.sprAge2019},
        };
    // For the row "Login" this creates the image object "Login" under the branding and the
    // textures "Login2020" and "Login2019". A new picture needs only a new row.
    for (const auto& [image, name, current, previous] : targets) {
        *image = &Child(branding, name).AddComponent<engine::Image>();
        *current = sprite(std::string(name) + "2020");
        *previous = sprite(std::string(name) + "2019");
    }
    // The hover pictures have no image object of their own, so they are set outside the table.
    loader.sprHoverButton2020 = sprite("HoverButton2020");
    loader.sprHoverButton2019 = sprite("HoverButton2019");
    engine::SceneObject& logoButton = Child(branding, "BtnInventoryLogo");
    logoButton.AddComponent<engine::Image>();
    loader.btnInventoryLogo = &logoButton.AddComponent<engine::Button>();
    // One marker object per edition; both are left switched on here.
    loader.sceneObjects2020.emplace_back(&Child(branding, "Edition2020"));
    loader.sceneObjects2019.emplace_back(&Child(branding, "Edition2019"));
    return loader;
}

engine::SceneObject& BuildFrontDoorDeveloperPage(engine::SceneObject& menuCanvas,
                                                 Advertisement& ad) {
    engine::SceneObject& page = Child(menuCanvas, "DebugFrontDoor");
    page.SetActive(false);
    auto& publicity = page.AddComponent<DebugPublicity>();
    // As in the news panel, the handler holds a tested reference rather than a plain one.
    engine::Ref<DebugPublicity> switcher(&publicity);
    AddButton(page, "BtnSwitchPublicity", engine::Vector2(0.0f, 100.0f), [switcher] {
        if (switcher) {
            switcher->SwitchPublicity();
        }
    });
    engine::SceneObject& adsObject = Child(page, "ToggleAds");
    adsObject.AddComponent<engine::Image>();
    auto& toggle = adsObject.AddComponent<engine::Toggle>();
    engine::Ref<Advertisement> advert(&ad);
    // Passes the toggle's new state straight on, so switching it on calls EnableAds(true).
    toggle.onValueChanged.AddListener([advert](bool on) {
        if (advert) {
            advert->EnableAds(on);
        }
    });
    // Given the toggle only after its listener is attached, so a change made through AdminConfig
    // cannot come before the binding.
    page.AddComponent<AdminConfig>().toggle = &toggle;
    return page;
}

}  // namespace Tarsel::Scenes
