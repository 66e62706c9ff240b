#pragma once

#include <vector>

#include "core/SingletonComponent.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}

namespace Tarsel {

class MenuBase;

// Sets the menu stack up each time the menu scene or a game scene has started.
class MenuInitializer : public SingletonComponent<MenuInitializer> {
public:
    engine::Ref<MenuBase> mainHome;
    engine::Ref<MenuBase> playHome;
    engine::Ref<engine::SceneObject> mainOptions;
    std::vector<engine::Ref<MenuBase>> initializeMenus;

    // Empties the stack of the manager on this object and opens the home of the menu or of a
    // game, then initialises it and the listed menus.
    void Setup();
};

}  // namespace Tarsel
