/*
 * Boots the whole program to its main menu before each test and gives tests two ways in: a
 * screen's component looked up by object name, and the name of the menu now open.
 */
#pragma once

#include <string>

#include "engine/core/SceneObject.h"
#include "platform/MenuBase.h"
#include "platform/MenuManager.h"
#include "tests/support/GameProgram.h"

namespace setuptest {

// The program booted to its main menu, with the set-up screens the game's own builder placed.
class SetupMenus : public golftest::GameProgram {
protected:
    void SetUp() override {
        GameProgram::SetUp();
        ASSERT_TRUE(Boot());
        log().Clear();
    }

    template <class T>
    T& Screen(const std::string& name) {
        Tarsel::MenuManager* menus = Tarsel::MenuManager::main();
        engine::Transform* screen = menus->gameObject().transform().Find(name);
        EXPECT_NE(screen, nullptr) << name;
        return *screen->gameObject().GetComponent<T>();
    }

    // Empty when there is no menu manager or no menu is open, so a test can compare names without
    // a null check.
    std::string CurrentMenu() {
        Tarsel::MenuManager* menus = Tarsel::MenuManager::main();
        return menus != nullptr && menus->GetCurrentMenu() != nullptr
                   ? menus->GetCurrentMenu()->gameObject().name()
                   : std::string();
    }
};

}  // namespace setuptest
