/*
 * Opens the end screen in a fixed order: the score strip is initialised, updated and then moved to
 * its summary position, and only after that does UpdateFinalScore settle the outcome.
 */
#include "displays/ScoreFinalPG.h"

#include "displays/ScoreCurrentPG.h"
#include "round/GameInfo.h"
#include "round/GolfManager.h"

namespace Tarsel {

void ScoreFinalPG::Open() {
    MenuBase::Open();
    ShowFairPlay(buttonFairPlay.get());
    GolfManager* gm = GolfManager::instance();
    const GameInfo* game = gm != nullptr ? gm->GetGameInfo() : nullptr;
    SetPlayAgainText(txtPlayAgain.get(), game != nullptr ? game->tournamentFee : 0);
    if (scorePanel) {
        scorePanel->Initialize();
        scorePanel->UpdatePanel();
        scorePanel->SetSummaryPosition();
    }
    UpdateFinalScore(true);
}

}  // namespace Tarsel
