#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "round/GameCodes.h"

namespace engine {
class SceneObject;
}

namespace Tarsel {

// Base of every screen. A screen's object is active exactly while it is shown; the menu stack
// (MenuManager) calls these operations as screens open over each other and go back.
class MenuBase : public engine::Component {
public:
    bool clearHistory = false;
    bool closePrevious = true;
    bool saveHistory = true;
    bool blocking = false;
    bool restoreOnStartMenu = true;
    bool enableBack = true;
    bool enableSettings = true;
    bool enablePlayerInfo = false;
    bool enableStore = false;
    bool enableRoster = false;
    bool enablePause = false;
    engine::Ref<engine::SceneObject> showHelp;
    ScoreType scoreTypeForMusic = ScoreType::None;

    // A screen with enablePause holds the round paused while it is shown.
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    virtual void Initialize() {}
    virtual void Open();
    virtual void Close();
    virtual void OpenOtherOverThis() {}
    virtual void Close(MenuBase& nextMenu);
    // False refuses a back that the player asked for.
    virtual bool PreBack() { return true; }
    virtual void Back();
    virtual void Back(MenuBase& nextMenu);
    virtual void UpdatePanel() {}
    virtual void ShowHelpPanel();
    virtual void OnFront() {}
};

}  // namespace Tarsel
