/*
 * Shows the record's hole count and scoring variant, takes changes straight back into the record,
 * and starts a minigolf game from it.
 */
#include "displays/ConfigMenuMG.h"

#include <algorithm>
#include <string>

#include "platform/OptionSelector.h"

namespace Tarsel {

void ConfigMenuMG::Open() {
    MenuBase::Open();
    ShowHeading(txtPlayers.get());
    // The minimum is written to the record before the selector shows it: 0 or 3 becomes 4, while 9
    // stays 9.
    gameInfo->numHoles = std::max(kMinHoles, gameInfo->numHoles);
    if (osNumHoles) {
        osNumHoles->SetValue(std::to_string(gameInfo->numHoles), false);
    }
    if (osScoring) {
        osScoring->SetValue(std::to_string(gameInfo->scoringVariant), false);
    }
}

void ConfigMenuMG::OnHolesUpdated(OptionSelector& os) {
    gameInfo->numHoles = os.GetInt();
}

void ConfigMenuMG::OnScoringUpdated(OptionSelector& os) {
    gameInfo->scoringVariant = os.GetInt();
}

void ConfigMenuMG::Play() {
    gameInfo->scene = "ForestMG";
    gameInfo->gameMode = GameMode::Individual;
    gameInfo->scoreType = ScoreType::Minigolf;
    ClearTournament();
    StartPlaying(gameInfo);
}

}  // namespace Tarsel
