/*
 * Switches between two pages of hole buttons. Initialize prepares both pages, opens the one
 * holding the current hole and hides the arrows for a short course; afterwards the arrows swap the
 * pages.
 */
#include "displays/HolePages.h"

#include "displays/HoleSelectorPanel.h"
#include "engine/core/SceneObject.h"
#include "round/GolfManager.h"
#include "round/IScoreLogicHoles.h"
#include "round/ScoreLogicBase.h"
#include "shot/ControllerSelector.h"

namespace Tarsel {

namespace {

void Show(const engine::Ref<engine::SceneObject>& object, bool shown) {
    if (object) {
        object->SetActive(shown);
    }
}

void ShowPage(const engine::Ref<HoleSelectorPanel>& page, bool shown) {
    if (page) {
        page->gameObject().SetActive(shown);
    }
}

}  // namespace

void HolePages::Initialize() {
    for (const auto& page : {page1, page2}) {
        if (page) {
            page->Initialize();
        }
    }
    GolfManager* gm = GolfManager::instance();
    auto* holes = gm != nullptr ? dynamic_cast<IScoreLogicHoles*>(gm->GetScoreLogic()) : nullptr;
    // Without a score logic that has holes, the pages and arrows keep the visibility they had.
    if (holes == nullptr) {
        return;
    }
    // Holes count from 0 here: 8, the ninth hole, opens page 1 and 9 opens page 2.
    if (holes->GetCurrentHole() < 9) {
        ShowPage1();
    } else {
        ShowPage2();
    }
    // Must follow the page choice, because ShowPage1 and ShowPage2 each switch one arrow on.
    if (holes->GetNumHoles() <= 9) {
        Show(btnPrev, false);
        Show(btnNext, false);
    }
}

void HolePages::UpdatePanel() {
    for (const auto& page : {page1, page2}) {
        if (page) {
            page->UpdatePanel();
        }
    }
}

void HolePages::ShowPage1() {
    Show(btnPrev, false);
    Show(btnNext, true);
    ShowPage(page1, true);
    ShowPage(page2, false);
}

void HolePages::ShowPage2() {
    Show(btnPrev, true);
    Show(btnNext, false);
    ShowPage(page1, false);
    ShowPage(page2, true);
}

void HolePages::OnPrevClick() {
    // A click counts only while the controller is interacting with the UI.
    if (ControllerSelector::IsInteractingUI()) {
        ShowPage1();
    }
}

void HolePages::OnNextClick() {
    if (ControllerSelector::IsInteractingUI()) {
        ShowPage2();
    }
}

}  // namespace Tarsel
