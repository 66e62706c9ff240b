/*
 * Passes the round's events on to the score display that Initialize selects by score type. If no
 * display is found, panel updates and ball events do nothing. UpdateRanking and ShowRanking go
 * straight to the ranking row and need no display.
 */
#include "displays/ScorePanel.h"

#include "displays/IScoreCurrentTable.h"
#include "displays/ScoreRanking.h"
#include "platform/ObjectSelector.h"
#include "round/GolfManager.h"

namespace Tarsel {

void ScorePanel::Initialize() {
    GolfManager* gm = GolfManager::instance();
    // Both are cleared first, so that an early return cannot leave an earlier choice in place.
    scoreCurrent = nullptr;
    distancePanel = nullptr;
    if (gm == nullptr || !scoreSelector) {
        return;
    }
    scoreCurrent = scoreSelector->SelectAs<PanelBase>(static_cast<int>(gm->scoreType));
    if (!scoreCurrent) {
        return;
    }
    scoreCurrent->Initialize();
    // The display may have gone with its object during its own initialisation.
    if (PanelBase* display = scoreCurrent.get()) {
        distancePanel = dynamic_cast<IScoreCurrentTable*>(display);
    }
    if (gm->IsZELK() && ranking) {
        ranking->UpdatePanel();
    }
}

void ScorePanel::UpdatePanel() {
    if (scoreCurrent) {
        scoreCurrent->UpdatePanel();
    }
}

void ScorePanel::SetTheBall() {
    // distancePanel is a plain pointer to the same object as scoreCurrent, so the reference is
    // tested too in case the display has gone.
    if (distancePanel != nullptr && scoreCurrent) {
        distancePanel->UpdateShots();
    }
}

void ScorePanel::OnStopBall() {
    if (distancePanel != nullptr && scoreCurrent) {
        distancePanel->UpdateShotDistanceForCurrentPlayer();
        distancePanel->UpdatePinDistanceForCurrentPlayer();
    }
}

void ScorePanel::UpdateRanking() {
    if (ranking) {
        ranking->UpdatePanel();
    }
}

void ScorePanel::ShowRanking() {
    GolfManager* gm = GolfManager::instance();
    // Practice is refused even in the two modes that have a ranking view.
    if (gm == nullptr || gm->IsPractice() || !(gm->IsZELK() || gm->IsDrivingRange())) {
        return;
    }
    if (ranking) {
        ranking->SwitchRankingView();
    }
}

}  // namespace Tarsel
