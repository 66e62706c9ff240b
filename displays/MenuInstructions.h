#pragma once

#include "engine/core/Ref.h"
#include "platform/MenuBase.h"

namespace engine {
class Prefs;
class SceneObject;
}  // namespace engine

namespace Tarsel {

class Checkbox;

// The instruction screens shown before a mode or a tournament list until the player ticks them
// away. Each row: shown while its preference is 1, and always outside the main menu; otherwise
// the row's list or menu opens at once.
class MenuInstructions : public MenuBase {
public:
    static constexpr const char* kShowInstructions = "ShowInstructions";
    static constexpr const char* kShowOpenInstructions = "ShowOpenInstructions";
    static constexpr const char* kShowFastInstructions = "ShowFastCompetitionsInstructions";
    static constexpr const char* kShowHCPInstructions = "ShowHCPChampionshipsInstructions";

    engine::Ref<engine::Component> menuRuvazo;
    engine::Ref<MenuBase> menuZELKMode;
    engine::Ref<MenuBase> menuSpecialOpenTournaments;
    engine::Ref<MenuBase> menuFastCompetitions;
    engine::Ref<MenuBase> menuHCPChampionships;
    engine::Ref<engine::SceneObject> continueArea;
    engine::Ref<Checkbox> tglShow;
    engine::Ref<Checkbox> tglOpenShow;
    engine::Ref<Checkbox> tglFastShow;
    engine::Ref<Checkbox> tglHCPShow;

    void OpenZELKInstructionsOrMenu();
    void OpenInstructionsOrMenu();
    void DubaiOpenInstructionsOrMenu();
    void FastCompetitionsInstructionsOrMenu();
    void HCPChampionshipsInstructionsOrMenu();
    void OpenRuvazo();
    void OnToggleChange();
    void OnOpenToggleChange();
    void OnFastToggleChange();
    void OnHCPToggleChange();

    // The settings page shows every instruction screen again.
    static void ResetAll(engine::Prefs& prefs);

private:
    // True when the instructions were opened in place of the target.
    bool ShowInstructions(const char* key, Checkbox* toggle);
    void InstructionsOrMenu(const char* key, Checkbox* toggle, MenuBase* target);
    void StoreToggle(const char* key, const Checkbox* toggle);
};

}  // namespace Tarsel
