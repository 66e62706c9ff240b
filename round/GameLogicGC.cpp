/*
 * Plays a round hole by hole. StartGame hands the course to the score logic and picks the first
 * hole; later holes go through _goHole, which checks the number, changes the current hole and has
 * the loader restart or load the scene. Within a hole, OnStopBall passes the turn, CanPlay decides
 * by distance who may take it, and the main action moves on to the ball or sets it to wait.
 * Positions in the round are zero-based in the score logic but one-based in _goHole, while the
 * loader takes real hole numbers.
 */
#include "round/GameLogicGC.h"

#include <algorithm>

#include "account/ClubSelector.h"
#include "account/InventoryPanel.h"
#include "account/PlayerData.h"
#include "account/PlayerManager.h"
#include "course/CourseMap.h"
#include "course/CourseMapScaler.h"
#include "displays/PlayPanel.h"
#include "online/AvatarManager.h"
#include "platform/ObjectSelector.h"
#include "round/GameInfo.h"
#include "round/GolfLoader.h"
#include "round/GolfManager.h"
#include "round/TurnManager.h"
#include "shot/BallState.h"
#include "shot/ControllerSelector.h"
#include "shot/PhysicsSelector.h"
#include "shot/ServeZone.h"

namespace Tarsel {

int GameLogicGC::StartIndex() const {
    // The default of -1 counts as 0. With nine hole records a start of 8 is kept, while 9 falls
    // back to 0 with a warning; so does any start when there are no records.
    const int start = std::max(gameInfo->initialTarget, 0);
    if (start >= static_cast<int>(gameInfo->holesInfo.size())) {
        engine::Log::Warning("Start hole " + std::to_string(start) +
                             " is not a hole of this round; the round starts at its first");
        return 0;
    }
    return start;
}

void GameLogicGC::LoadSceneAndPlay() {
    GolfLoader* loader = GolfLoader::instance();
    if (loader == nullptr) {
        return;
    }
    // The loader takes a one-based real hole number. Without hole records the lookup gives -1, so
    // it gets 0, as in the base class.
    loader->LoadScene(
        gameInfo->scene, [this] { StartGame(StartSceneMode::Immediate); },
        gameInfo->GetHoleNumFromIndex(StartIndex()) + 1);
}

void GameLogicGC::StartGame(StartSceneMode startMode) {
    scoreLogic->SetCourseInfo(gameInfo->holesInfo);
    scoreLogic->gcType = gameInfo->golfCourseType;
    scoreLogic->holeSet = gameInfo->holeSet;
    scoreLogic->Initialize();
    if (gameInfo->initialTarget >= 0) {
        // Set after Initialize and held within the holes being played: with 18 records but
        // `numHoles` 9, a start of 12 becomes 8. With no holes it is 0.
        scoreLogic->currentHole = std::min(StartIndex(), std::max(scoreLogic->numHoles - 1, 0));
    }
    gm->clubType = ClubType::Wood;
    SetClubSelected(true);
    if (GolfLoader* loader = GolfLoader::instance()) {
        loader->InitializeScene(startMode);
    }
}

void GameLogicGC::GoPlayAgain() {
    ForgetOwnCharge();
    // Builds a new score logic, so no strokes carry over. GoPlay gathers the requirements itself,
    // which is why they are not asked for here.
    Initialize(gameInfo);
    GoPlay();
}

void GameLogicGC::OnStarted() {
    // Releases the lock taken in _goNextHole: requests for the next hole are dropped until the new
    // hole has started.
    goingNextTarget = false;
    movedToStart = false;
    // At the tee every player is as far from the hole as the tee itself.
    if (gm->hole && gm->serveZone) {
        scoreLogic->InitializeDistanceToHole(engine::Vector3::Distance(
            gm->hole->transform().position(), gm->serveZone->transform().position()));
    }
    if (gm->inventoryPanel) {
        gm->inventoryPanel->Initialize();
        gm->inventoryPanel->ForceBestClub("");
    }
    GameLogicStrokesBase<ScoreLogicGC>::OnStarted();
    if (gm->groundTitle) {
        gm->groundTitle->Select(0);
    }
    // The tee shot's club is still to be chosen.
    SetClubSelected(false);
    if (gm->inventoryPanel) {
        gm->inventoryPanel->UpdatePanel();
    }
}

void GameLogicGC::OnWaitBall() {
    GameLogicStrokesBase<ScoreLogicGC>::OnWaitBall();
    UpdateInventory(false);
}

void GameLogicGC::OnPlaceBall() {
    GameLogicStrokesBase<ScoreLogicGC>::OnPlaceBall();
    SelectTerrainMaterial();
    ZoomCourseMap();
}

void GameLogicGC::OnClubHit() {
    GameLogicStrokesBase<ScoreLogicGC>::OnClubHit();
    SelectTerrainMaterial();
}

void GameLogicGC::OnStopBall() {
    GameLogicStrokesBase<ScoreLogicGC>::OnStopBall();
    // The base class has updated the score by now, which CanPlay relies on when it compares the
    // players.
    gm->turnManager->NextTurn();
    ZoomCourseMap();
}

void GameLogicGC::_runMainAction() {
    BallState& ball = *gm->ball;
    // A pending next stroke takes the player to the ball, unless it is out of the scene or at the
    // hole. Otherwise practice sets the ball at once, and a game does so only from
    // kSetAgainDistance on: at 2.0 it may be set, at 1.5 nothing happens.
    if (!gm->IsPractice() && isNextStroke && !ball.IsOutOfScene() && !ball.IsAtHole(false)) {
        GoNextStroke();
    } else if (gm->IsPractice()) {
        OnWaitBall();
    } else if (!ball.IsAtHole(false) && ball.GetDistanceHole(true) >= kSetAgainDistance) {
        // Near the hole the ball is played where it lies.
        OnWaitBall();
    }
    // The request serves one action only, even when no branch was taken.
    isNextStroke = false;
}

void GameLogicGC::GoNextStroke() {
    GameLogicStrokesBase<ScoreLogicGC>::GoNextStroke();
    // The rig has been taken to the ball: on the green the putter comes to hand.
    if (!gm->ball->IsAtHole(false)) {
        UpdateInventory(false);
    }
    ZoomCourseMap();
}

void GameLogicGC::GoNextTarget() {
    if (gm->paused || !ControllerSelector::IsInteractingUI()) {
        return;
    }
    _goNextHole(true);
}

void GameLogicGC::GoNextTargetFromRemote() {
    // A peer's request needs no pointing at the panel, and it is not sent on, or the clients would
    // keep passing it back and forth.
    _goNextHole(false);
}

void GameLogicGC::GoTarget(int target) {
    GoHole(target);
}

void GameLogicGC::GoHole(int hole) {
    if (!ControllerSelector::IsInteractingUI()) {
        return;
    }
    _goHole(hole);
}

void GameLogicGC::_goNextHole(bool notifyOthers) {
    if (goingNextTarget) {
        return;
    }
    // After the last hole there is none to go to; a request from a panel or a peer is dropped.
    if (scoreLogic->IsLastHole()) {
        engine::Log::Warning("No hole after the last one");
        return;
    }
    goingNextTarget = true;
    if (gm->IsOnline() && notifyOthers && gm->avatarManager) {
        gm->avatarManager->GoNextTarget();
    }
    // `currentHole` is zero-based and _goHole one-based: on the fourth hole it is 3, and the fifth
    // is asked for as 5.
    _goHole(scoreLogic->currentHole + 2);
}

void GameLogicGC::_goHole(int hole) {
    if (hole < 1 || hole > scoreLogic->numHoles) {
        engine::Log::Warning("Hole " + std::to_string(hole) + " is not a hole of this round");
        // Gives up the lock, so that a refused hole does not block the next request.
        goingNextTarget = false;
        return;
    }
    if (gm->playPanel) {
        gm->playPanel->DisableDrone();
    }
    scoreLogic->preparingNextHole = true;
    // Read before `currentHole` is overwritten; it tells a replay of the same hole from a move to
    // another.
    const int previous = scoreLogic->currentHole;
    scoreLogic->currentHole = hole - 1;
    gm->clubType = ClubType::Wood;
    SetClubSelected(false);
    GolfLoader* loader = GolfLoader::instance();
    if (loader == nullptr) {
        return;
    }
    if (hole - 1 == previous) {
        loader->RestartScene();
    } else {
        // A position in the round may differ from the hole's number on the course, so the real
        // number is looked up after `currentHole` has changed.
        loader->LoadScene(loader->sceneBaseName, nullptr, scoreLogic->GetRealHole() + 1);
    }
}

void GameLogicGC::OnNextTurn() {
    GameLogicStrokesBase<ScoreLogicGC>::OnNextTurn();
    TurnManager& turns = *gm->turnManager;
    if (gameInfo->numPlayers > 1 && !turns.IsFirstTurn() && turns.IsLocalPlayerTurn() &&
        gm->serveZone) {
        gm->serveZone->Hide();
    }
    // The round plays the club in the local player's hand.
    if (turns.IsLocalPlayerTurn() && gm->clubSelector) {
        gm->clubType = PlayerData::ClubClassicToZelk(gm->clubSelector->clubType);
    }
}

bool GameLogicGC::CanPlay(int player) {
    if (gm->IsPractice()) {
        return true;
    }
    if (!IsInGame(player) || scoreLogic->PlayerFinishedHole(player)) {
        return false;
    }
    // A ball out of the scene is played again by the same player, whatever the distances.
    if (gm->ball->IsOutOfScene() && player != gm->turnManager->GetCurrentTurn()) {
        return false;
    }
    const ScorePlayerDataGC* mine = scoreLogic->GetPlayerScore(player);
    if (mine == nullptr) {
        return false;
    }
    // Only a player strictly farther away bars this one. With distances 120, 80 and 120, the first
    // and third may play and the second may not; on the tee, where all are equal, anyone may.
    // Players who are out or have finished the hole are skipped.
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

void GameLogicGC::UpdateInventory(bool force) {
    if (gm->inventoryPanel) {
        gm->inventoryPanel->UpdatePanel();
    }
    PlayerManager* players = PlayerManager::instance();
    if (players == nullptr || gm->mainMenu || !gm->turnManager->IsLocalPlayerTurn()) {
        return;
    }
    PlayerData& pd = players->GetPlayerData();
    const bool puttInHand =
        gm->clubType == ClubType::Putt && gm->clubSelector && gm->clubSelector->clubSelected;
    if (PlayerData::GreenClubsCondition()) {
        // A putter already chosen is kept, so repeated calls on the green do not replace the
        // player's own.
        if (force || !puttInHand) {
            pd.Equip(pd.GetBestClub(ClubType::ClassicPutt, "BasicPutt"), true, false);
            SetClubSelected(true);
        }
    } else if (force) {
        // Off the green the club changes only by force, and it stays unselected, so the player
        // still has to confirm a choice.
        pd.Equip(pd.GetBestClub(ClubType::ClassicWood, "Drive"), true, false);
        SetClubSelected(false);
    }
}

void GameLogicGC::SetClubSelected(bool selected) {
    if (gm->clubSelector) {
        gm->clubSelector->clubSelected = selected;
    }
}

void GameLogicGC::SelectTerrainMaterial() {
    if (gm->terrainPhysicsSelector) {
        // The club type's number is the index of the material, so the selector's entries must keep
        // the order of the enum.
        gm->terrainPhysicsSelector->Select(static_cast<int>(gm->clubType));
    }
}

void GameLogicGC::ZoomCourseMap() {
    if (gm->courseMap && gm->courseMap->scaler) {
        gm->courseMap->scaler->Zoom();
    }
}

}  // namespace Tarsel
