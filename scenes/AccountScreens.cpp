/*
 * Assembles the screens in one pass: it creates objects under the canvas, adds their components
 * and stores the references those components hold. Three screens are built and then switched off,
 * while the object with the external links is left active. One handle to the link screen serves
 * two click listeners, on its own reset button and on the button added to the main options. That
 * last button needs a "MainOptions" object under the canvas before the call.
 */
#include "scenes/AccountScreens.h"

#include <string>

#include "account/MenuLinkApp.h"
#include "account/PlayerProfile.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "platform/MenuManager.h"

namespace Tarsel::Scenes {

namespace {

engine::SceneObject& Child(engine::SceneObject& parent, const std::string& name) {
    return engine::SceneObject::Create(name, parent.transform());
}

// The object is already inactive when returned, and callers go on adding components and children
// to it, as with the reset button and the code label.
engine::SceneObject& Hidden(engine::SceneObject& parent, const std::string& name) {
    engine::SceneObject& object = Child(parent, name);
    object.SetActive(false);
    return object;
}

// The member app's pictures, one per grid cell.
constexpr int kInfoPictures = 3;

}  // namespace

MenuLinkApp& BuildAccountScreens(engine::SceneObject& canvas) {
    engine::SceneObject& linkObject = Child(canvas, "MenuLinkApp");
    auto& link = linkObject.AddComponent<MenuLinkApp>();
    link.messageSuccess = &Hidden(linkObject, "MessageSuccess");
    link.buttonAccept = &Child(linkObject, "ButtonAccept");
    engine::SceneObject& reset = Hidden(linkObject, "ButtonReset");
    link.buttonReset = &reset;
    // Both listeners copy this handle, because the local references are gone by the time of a
    // click. An empty handle makes the click do nothing.
    engine::Ref<MenuLinkApp> linkRef(&link);
    reset.AddComponent<engine::Button>().onClick.AddListener([linkRef] {
        if (linkRef) {
            linkRef->Reset();
        }
    });
    engine::SceneObject& instructions = Hidden(linkObject, "LinkInstructions");
    link.linkInstructions = &instructions;
    link.txtCode = &Child(instructions, "Code").AddComponent<engine::RichText>("");
    link.loading = &Hidden(linkObject, "Loading");
    linkObject.SetActive(false);

    engine::SceneObject& infoObject = Child(canvas, "MenuInfoApp");
    auto& info = infoObject.AddComponent<MenuInfoApp>();
    engine::SceneObject& grid = Child(infoObject, "Grid");
    for (int i = 0; i < kInfoPictures; ++i) {
        info.gridImages.emplace_back(
            &Child(grid, "Picture" + std::to_string(i)).AddComponent<engine::Image>());
    }
    infoObject.SetActive(false);

    engine::SceneObject& profileObject = Child(canvas, "PlayerProfile");
    auto& profile = profileObject.AddComponent<PlayerProfile>();
    const auto label = [&](const std::string& name) {
        return &Child(profileObject, name).AddComponent<engine::RichText>("");
    };
    profile.txtPlayerName = label("PlayerName");
    profile.txtHandicap = label("Handicap");
    profile.txtUlvarPosition = label("UlvarPosition");
    profile.txtTournamentsWon = label("TournamentsWon");
    // The bound is the profile's own constant, so slot i pairs with the object named "Record" plus
    // i.
    for (std::size_t i = 0; i < PlayerProfile::kRecords; ++i) {
        profile.txtRecords[i] = label("Record" + std::to_string(i));
    }
    profile.loadingIcon = &Hidden(profileObject, "LoadingIcon");
    profile.btnAchievements = &Child(profileObject, "ButtonAchievements");
    profileObject.SetActive(false);

    // The news page's actions; the screens they lead to come with the tournaments' menus.
    Child(canvas, "ExternalLinks").AddComponent<ExternalLinks>();

    // Without main options the screens are still built, just without this button. The menu manager
    // is looked up at the click, so it need not exist during the build.
    if (engine::Transform* options = canvas.transform().Find("MainOptions")) {
        Child(options->gameObject(), "ButtonLinkApp")
            .AddComponent<engine::Button>()
            .onClick.AddListener([linkRef] {
                MenuManager* menus = MenuManager::main();
                if (linkRef && menus != nullptr) {
                    menus->Open(*linkRef);
                }
            });
    }
    return link;
}

}  // namespace Tarsel::Scenes
