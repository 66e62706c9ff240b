/*
 * Puts an instruction page in front of a menu until the player opts out. Each public open method
 * passes a preference key, a checkbox and a target to InstructionsOrMenu, which opens this page
 * or, if ShowInstructions declines, the target. The toggle handlers write the same keys back, so a
 * tick takes effect at the next opening.
 */
#include "displays/MenuInstructions.h"

#include "engine/core/Prefs.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "platform/Checkbox.h"
#include "platform/MenuManager.h"
#include "round/GolfManager.h"

namespace Tarsel {

namespace {

// With no game manager there is no round either, so that counts as the main menu.
bool InMainMenu() {
    const GolfManager* gm = GolfManager::instance();
    return gm == nullptr || gm->IsMainMenu();
}

}  // namespace

bool MenuInstructions::ShowInstructions(const char* key, Checkbox* toggle) {
    const bool mainMenu = InMainMenu();
    // A key that was never stored reads as 1, so the first visit shows the page. A stored 0 skips
    // it in the main menu, but during a round the page opens even then.
    if (world().prefs().GetInt(key, 1) != 1 && mainMenu) {
        return false;
    }
    if (toggle != nullptr) {
        toggle->Check(false, false);
    }
    if (MenuManager* menus = MenuManager::main()) {
        menus->Open(*this, true, false);
    }
    if (continueArea) {
        continueArea->SetActive(mainMenu);
    }
    // Also true when there is no menu manager, so the caller does not go on to the target.
    return true;
}

void MenuInstructions::InstructionsOrMenu(const char* key, Checkbox* toggle, MenuBase* target) {
    // ShowInstructions is evaluated first, so the page can open even for a null target.
    if (ShowInstructions(key, toggle) || target == nullptr) {
        return;
    }
    if (MenuManager* menus = MenuManager::main()) {
        menus->Open(*target);
    }
}

void MenuInstructions::OpenZELKInstructionsOrMenu() {
    InstructionsOrMenu(kShowInstructions, tglShow.get(), menuZELKMode.get());
}

// The tournament lists are opened by name through the tournament menu; the list menus
// themselves are what this page opens.
void MenuInstructions::OpenInstructionsOrMenu() {
    InstructionsOrMenu(kShowOpenInstructions, tglOpenShow.get(), menuSpecialOpenTournaments.get());
}

// Uses the same key and checkbox as OpenInstructionsOrMenu, so ticking the page away for one hides
// it for both.
void MenuInstructions::DubaiOpenInstructionsOrMenu() {
    InstructionsOrMenu(kShowOpenInstructions, tglOpenShow.get(), menuSpecialOpenTournaments.get());
}

void MenuInstructions::FastCompetitionsInstructionsOrMenu() {
    InstructionsOrMenu(kShowFastInstructions, tglFastShow.get(), menuFastCompetitions.get());
}

void MenuInstructions::HCPChampionshipsInstructionsOrMenu() {
    InstructionsOrMenu(kShowHCPInstructions, tglHCPShow.get(), menuHCPChampionships.get());
}

void MenuInstructions::OpenRuvazo() {
    if (menuRuvazo) {
        menuRuvazo->gameObject().SetActive(true);
    }
}

void MenuInstructions::StoreToggle(const char* key, const Checkbox* toggle) {
    // The value is inverted: ticked stores 0, unticked stores 1, and 1 is what ShowInstructions
    // takes as "show".
    if (toggle != nullptr) {
        // A ticked box hides the instructions from then on.
        world().prefs().SetInt(key, toggle->GetBool() ? 0 : 1);
    }
}

void MenuInstructions::OnToggleChange() {
    StoreToggle(kShowInstructions, tglShow.get());
}
void MenuInstructions::OnOpenToggleChange() {
    StoreToggle(kShowOpenInstructions, tglOpenShow.get());
}
void MenuInstructions::OnFastToggleChange() {
    StoreToggle(kShowFastInstructions, tglFastShow.get());
}
void MenuInstructions::OnHCPToggleChange() {
    StoreToggle(kShowHCPInstructions, tglHCPShow.get());
}

// Static and given the preferences, so it works without an instance of this menu.
void MenuInstructions::ResetAll(engine::Prefs& prefs) {
    for (const char* key :
         {kShowInstructions, kShowOpenInstructions, kShowFastInstructions, kShowHCPInstructions}) {
        prefs.SetInt(key, 1);
    }
}

}  // namespace Tarsel
