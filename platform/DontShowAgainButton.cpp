/*
 * Hides a help hint once the player has dismissed it. Enabling reads the stored choice, mirrors it
 * in the check mark or toggle, then deactivates the object if the hint should not show. The click
 * handlers leave the object active, so a dismissed hint stays until Hide or the next enabling.
 */
#include "platform/DontShowAgainButton.h"

#include "engine/core/Prefs.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "round/TurnManager.h"

namespace Tarsel {

bool DontShowAgainButton::Show() const {
    return _playerPrefKey.empty() || world().prefs().GetInt(_playerPrefKey, 1) == 1;
}

bool DontShowAgainButton::TurnCondition() const {
    if (!_showInPlayerTurnOnly) {
        return true;
    }
    TurnManager* turns = TurnManager::instance();
    return turns == nullptr || turns->IsLocalPlayerTurn();
}

void DontShowAgainButton::Open() {
    gameObject().SetActive(true);
}

void DontShowAgainButton::Hide() {
    gameObject().SetActive(false);
}

void DontShowAgainButton::DontShowAgain() {
    // Without a check mark the stored choice itself is flipped: a hint still allowed gives true,
    // which stores 0.
    const bool checked = checkMark ? !checkMark->activeSelf() : Show();
    if (checkMark) {
        checkMark->SetActive(checked);
    }
    StoreChoice(checked);
}

void DontShowAgainButton::StoreChoice(bool dontShow) {
    if (_playerPrefKey.empty()) {
        return;
    }
    if (dontShow) {
        world().prefs().SetInt(_playerPrefKey, 0);
    } else {
        world().prefs().DeleteKey(_playerPrefKey);
    }
}

void DontShowAgainButton::DontShowAgainToggle() {
    if (toggle) {
        StoreChoice(toggle->isOn());
    }
}

void DontShowAgainButton::ResetAndSetActive() {
    // The stored 0 must go first, because activation runs OnEnable, which would hide the hint
    // again.
    StoreChoice(false);
    const bool turn = TurnCondition();
    if (!gameObject().activeInHierarchy()) {
        gameObject().SetActive(_initialActiveState && turn);
    }
}

void DontShowAgainButton::OnEnable() {
    if (_debug && !_debugCalled) {
        StoreChoice(false);
        _debugCalled = true;
    }
    const bool show = Show();
    if (checkMark) {
        checkMark->SetActive(!show);
    } else if (toggle) {
        // A notifying change could run DontShowAgainToggle and write the preference back.
        toggle->SetIsOnWithoutNotify(!show);
    }
    if (!show || !TurnCondition()) {
        gameObject().SetActive(false);
    }
}

}  // namespace Tarsel
