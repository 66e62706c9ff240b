#include "scenes/FrontDoorScreens.h"

#include "account/LocationLauncher.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "platform/MenuBase.h"

namespace Tarsel::Scenes {

LocationLauncher& BuildLocationLauncher(engine::SceneObject& menuCanvas,
                                        engine::SceneObject& managers) {
    auto& launcher = managers.AddComponent<LocationLauncher>();
    if (engine::Transform* store = menuCanvas.transform().Find("MenuStoreClubsNew")) {
        if (auto* menu = store->gameObject().GetComponent<MenuBase>()) {
            launcher.MenuListClubSets.emplace_back(menu);
        }
    }
    return launcher;
}

}  // namespace Tarsel::Scenes
