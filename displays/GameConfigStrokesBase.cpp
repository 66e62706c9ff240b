/*
 * Treats entry 0 of the scoring option as match play, which can be switched off in the list and is
 * refused unless two players take part.
 */
#include "displays/GameConfigStrokesBase.h"

#include "platform/MenuMessage.h"
#include "platform/OptionSelector.h"

namespace Tarsel {

void GameConfigStrokesBase::EnableMatchScoring(bool enable) {
    if (auto* scoring = dynamic_cast<OptionSelectorBase*>(Option(scoringId))) {
        if (enable) {
            scoring->EnableOption(0);
        } else {
            scoring->DisableOption(0);
        }
    }
}

bool GameConfigStrokesBase::CheckConditions() {
    // "0" with three players shows the message and returns false; any other value passes whatever
    // the number of players.
    if (GetString(scoringId) != "0" || GetTotalPlayers() == 2) {
        return true;
    }
    if (userMessage) {
        userMessage->Show(
            "Match mode is only available for 2 players", [] {}, nullptr);
    }
    return false;
}

void GameConfigStrokesBase::OnScoringUpdated(OptionSelector& os) {
    SetValue(scoringId, os.GetString(), true, false, false);
}

}  // namespace Tarsel
