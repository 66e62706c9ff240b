#include "round/GameLogicPG.h"

#include "course/Hole.h"
#include "course/PGHoleManager.h"
#include "engine/core/Find.h"

namespace Tarsel {

void GameLogicPG::FindHoleManager() {
    if (!holeManager) {
        holeManager = engine::FindObjectOfType<PGHoleManager>();
    }
}

engine::Transform* GameLogicPG::GetCurrentHole() {
    FindHoleManager();
    Hole* hole = holeManager ? holeManager->GetCurrentHole() : nullptr;
    return hole != nullptr ? &hole->transform() : nullptr;
}

void GameLogicPG::OnStarted() {
    holeManager = nullptr;
    FindHoleManager();
    if (holeManager) {
        holeManager->Initialize();
    }
    gm->ball->transform().SetPosition(gm->serveZone->transform().position());
    if (gm->IsPractice() && holeManager) {
        holeManager->SelectClosestHole();
    }
    GameLogicStrokesBase<ScoreLogicPG>::OnStarted();
    scoreLogic->numHoles = gameInfo->numHoles;
    scoreLogic->Initialize();
    gm->ballSetter->SetHitMark();
}

void GameLogicPG::OnStopBall() {
    GameLogicStrokesBase<ScoreLogicPG>::OnStopBall();
    if (gm->IsPractice()) {
        return;
    }
    if (scoreLogic->currentShot.hole) {
        gm->turnManager->NextTurn();
    } else if (scoreLogic->currentShot.wrongHole) {
        isNextStroke = true;
        gm->serveZone->EnableBallPosition();
    }
}

void GameLogicPG::StartGame(StartSceneMode startMode) {
    scoreLogic->numHoles = gameInfo->numHoles;
    scoreLogic->Initialize();
    gm->clubType = ClubType::Putt;
    if (GolfLoader* loader = GolfLoader::instance()) {
        loader->InitializeScene(startMode);
    }
}

}  // namespace Tarsel
