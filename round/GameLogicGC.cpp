#include "round/GameLogicGC.h"

#include <algorithm>

#include "course/CourseMap.h"
#include "course/CourseMapScaler.h"

namespace Tarsel {

void GameLogicGC::LoadSceneAndPlay() {
    GolfLoader* loader = GolfLoader::instance();
    if (loader == nullptr) {
        return;
    }
    const int start = std::max(gameInfo->initialTarget, 0);
    loader->LoadScene(
        gameInfo->scene, [this] { StartGame(StartSceneMode::Immediate); },
        gameInfo->GetHoleNumFromIndex(start) + 1);
}

void GameLogicGC::StartGame(StartSceneMode startMode) {
    scoreLogic->SetCourseInfo(gameInfo->holesInfo);
    scoreLogic->gcType = gameInfo->golfCourseType;
    scoreLogic->holeSet = gameInfo->holeSet;
    scoreLogic->Initialize();
    if (gameInfo->initialTarget >= 0) {
        scoreLogic->currentHole = gameInfo->initialTarget;
    }
    gm->clubType = ClubType::Wood;
    if (GolfLoader* loader = GolfLoader::instance()) {
        loader->InitializeScene(startMode);
    }
}

void GameLogicGC::GoPlayAgain() {
    Initialize(gameInfo);
    GoPlay();
}

void GameLogicGC::OnStarted() {
    goingNextTarget = false;
    movedToStart = false;
    if (gm->hole) {
        scoreLogic->InitializeDistanceToHole(engine::Vector3::Distance(
            gm->hole->transform().position(), gm->serveZone->transform().position()));
    }
    GameLogicStrokesBase<ScoreLogicGC>::OnStarted();
}

void GameLogicGC::OnStopBall() {
    GameLogicStrokesBase<ScoreLogicGC>::OnStopBall();
    gm->turnManager->NextTurn();
    if (gm->courseMap && gm->courseMap->scaler) {
        gm->courseMap->scaler->Zoom();
    }
}

bool GameLogicGC::CanPlay(int player) {
    if (gm->IsPractice()) {
        return true;
    }
    if (!IsInGame(player) || scoreLogic->PlayerFinishedHole(player)) {
        return false;
    }
    if (gm->ball->IsOutOfScene() && player != gm->turnManager->GetCurrentTurn()) {
        return false;
    }
    const ScorePlayerDataGC* mine = scoreLogic->GetPlayerScore(player);
    if (mine == nullptr) {
        return false;
    }
    for (int p = 0; p < gameInfo->numPlayers; ++p) {
        if (p == player || !IsInGame(p) || scoreLogic->PlayerFinishedHole(p)) {
            continue;
        }
        const ScorePlayerDataGC* other = scoreLogic->GetPlayerScore(p);
        if (other != nullptr && other->distanceToHole > mine->distanceToHole) {
            return false;
        }
    }
    return true;
}

}  // namespace Tarsel
