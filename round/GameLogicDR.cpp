/*
 * Gives each player a fixed number of balls: the base class handles each stopped ball, and when
 * none is left the target is finished, the game's end is reported and the turn passes on.
 */
#include "round/GameLogicDR.h"

#include "platform/ObjectSelector.h"
#include "round/GameInfo.h"
#include "round/GolfLoader.h"
#include "round/GolfManager.h"
#include "round/RoundInventory.h"
#include "round/TurnManager.h"
#include "shot/BallSetter.h"
#include "shot/BallState.h"
#include "shot/ClubType.h"
#include "shot/ControllerSelector.h"

namespace Tarsel {

int GameLogicDR::ShotsLeft() {
    if (gm->IsPractice()) {
        return 1;
    }
    // With `maxShots` 10 and a shot number of 10 this gives 0, so OnStopBall ends the turn and
    // OnMainAction refuses.
    return gameInfo->maxShots - scoreLogic->GetShotNum();
}

void GameLogicDR::OnStarted() {
    GameLogicShotsBase<ScoreLogicDR>::OnStarted();
    gm->ballSetter->Initialize();
    gm->ball->Initialize();
    if (gm->groundTitle) {
        // The target range's title, or the open range's.
        gm->groundTitle->Select(gm->hole ? 0 : 5);
    }
    RoundInventory::StartPanel(*gm, "");
}

void GameLogicDR::OnStopBall() {
    GameLogicShotsBase<ScoreLogicDR>::OnStopBall();
    if (ShotsLeft() > 0) {
        return;
    }
    OnFinishedTarget();
    if (gm->controller) {
        gm->controller->SelectController();
    }
    // Must precede NextTurn, because the base OnFinished asks whether the local player still has
    // the turn.
    OnFinished();
    gm->turnManager->NextTurn();
}

void GameLogicDR::StartGame(StartSceneMode startMode) {
    scoreLogic->Initialize();
    gm->clubType = ClubType::Wood;
    RoundInventory::SetClubSelected(*gm, true);
    if (GolfLoader* loader = GolfLoader::instance()) {
        loader->InitializeScene(startMode);
    }
}

}  // namespace Tarsel
