#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Toggle.h"

namespace engine {
class SceneObject;
}

namespace Tarsel {

// A help hint that the player can switch off for good; the choice lives in the preference
// `_playerPrefKey` (absent or 1: show; 0: never again).
class DontShowAgainButton : public engine::Component {
public:
    std::string _playerPrefKey;
    engine::Ref<engine::SceneObject> checkMark;
    engine::Ref<engine::Toggle> toggle;
    bool _initialActiveState = false;
    // Forgets the choice once per run (for trying the hints out).
    bool _debug = false;
    bool _showInPlayerTurnOnly = false;
    bool _debugCalled = false;

    // The player has not switched the hint off.
    bool Show() const;
    void Open();
    void Hide();
    // Flips the check mark and stores the choice (bound to the check button).
    void DontShowAgain();
    // Stores the toggle's state as the choice (bound to the toggle).
    void DontShowAgainToggle();
    // Forgets the choice and shows the hint again, as it was set with the scene.
    void ResetAndSetActive();

    // A hint switched off, or meant for another player's turn, hides itself when shown.
    void OnEnable() override;

private:
    bool TurnCondition() const;
    void StoreChoice(bool dontShow);
};

}  // namespace Tarsel
