/*
 * Gives every screen its default behaviour: opening activates its object and starts its music,
 * closing deactivates it. All the back and close variants end in the plain Close, so overriding
 * that one changes them all. Pausing follows activation, not Open.
 */
#include "platform/MenuBase.h"

#include "engine/core/SceneObject.h"
#include "presentation/Music.h"
#include "round/GolfManager.h"

namespace Tarsel {

namespace {
void HoldPause(bool pause) {
    if (GolfManager* gm = GolfManager::instance()) {
        gm->SetPause(pause);
    }
}
}  // namespace

void MenuBase::OnEnable() {
    if (enablePause) {
        HoldPause(true);
    }
}

void MenuBase::OnDisable() {
    if (enablePause) {
        HoldPause(false);
    }
}

// Repeated on each update, so a pause lifted elsewhere is taken up again while the screen is
// shown.
void MenuBase::Update() {
    if (enablePause) {
        HoldPause(true);
    }
}

void MenuBase::Open() {
    // Content is refreshed before the object becomes active.
    UpdatePanel();
    gameObject().SetActive(true);
    if (Music* music = Music::instance()) {
        music->PlayTournamentMusic(scoreTypeForMusic);
    }
}

void MenuBase::Close() {
    gameObject().SetActive(false);
}

void MenuBase::Close(MenuBase&) {
    Close();
}

void MenuBase::Back() {
    Close();
}

void MenuBase::Back(MenuBase& nextMenu) {
    Close(nextMenu);
}

void MenuBase::ShowHelpPanel() {
    if (showHelp) {
        showHelp->SetActive(!showHelp->activeSelf());
    }
}

}  // namespace Tarsel
