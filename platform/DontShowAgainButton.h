#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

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
    bool _initialActiveState = false;
    bool _showInPlayerTurnOnly = false;

    // The player has not switched the hint off.
    bool Show() const;
    void Open();
    void Hide();
    // Flips the check mark and stores the choice (bound to the check button).
    void DontShowAgain();

    // A hint switched off, or meant for another player's turn, hides itself when shown.
    void OnEnable() override;

private:
    bool TurnCondition() const;
};

}  // namespace Tarsel
