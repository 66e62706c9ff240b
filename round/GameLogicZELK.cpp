/*
 * Plays a series of events, one per club type, taken one after another from the front of
 * currentClubTypes. StartGame fills that queue and _goNextEvent moves its front entry to
 * gm->clubType and loads the scene, after which OnStarted prepares ball, player and panel.
 * OnStopBall ends a player's event once the shots are used up. A pitch close to the hole can turn
 * into a putt through GoNextStroke, and GoBackToPitch undoes that; puttingFromPitch tells the
 * other methods that this detour is on.
 */
#include "round/GameLogicZELK.h"

#include <string>

#include "account/BallSelector.h"
#include "displays/PlayPanel.h"
#include "engine/core/Log.h"
#include "online/AvatarManager.h"
#include "platform/ObjectSelector.h"
#include "round/GameInfo.h"
#include "round/GolfLoader.h"
#include "round/GolfManager.h"
#include "round/RoundInventory.h"
#include "round/SceneInitializer.h"
#include "round/TurnManager.h"
#include "shot/BallSetter.h"
#include "shot/BallState.h"
#include "shot/ControllerSelector.h"
#include "shot/PlayerSetter.h"
#include "shot/ServeZone.h"

namespace Tarsel {

// Practice reports 1 every time, so it does not run out. In a round with maxShots 5, two shots
// taken leave 3.
int GameLogicZELK::ShotsLeft() {
    if (gm->IsPractice()) {
        return 1;
    }
    return gameInfo->maxShots - scoreLogic->GetShotNum();
}

void GameLogicZELK::OnStarted() {
    GameLogicShotsBase<ScoreLogicZELK>::OnStarted();
    // Releases the lock that _protGoNextTarget set, now that the scene has started.
    goingNextTarget = false;
    if (puttingFromPitch) {
        gm->ball->InitializePutt(true);
        NextAttempt();
    } else {
        gm->ballSetter->Initialize();
        gm->ball->Initialize();
        gm->playerSetter->BackToInitial();
    }
    SetupSceneForCurrentClub();
}

void GameLogicZELK::OnWaitBall() {
    scoreLogic->OnWaitBall();
    if (gm->turnManager->IsLocalPlayerTurn()) {
        gm->playerSetter->BackToInitial();
    }
    GameLogicShotsBase<ScoreLogicZELK>::OnWaitBall();
}

// Nothing more happens while shots are left. After the last one the target is finished, a detour
// to the putter is undone for the next player, and the turn is passed on last, also when no event
// remains and the game ends.
void GameLogicZELK::OnStopBall() {
    GameLogicShotsBase<ScoreLogicZELK>::OnStopBall();
    if (ShotsLeft() > 0) {
        return;
    }
    OnFinishedTarget();
    if (gm->GetGameInfo() != nullptr && !gm->IsMainMenu() && gameInfo->numPlayers > 1 &&
        puttingFromPitch) {
        // The next player starts from the pitch tee.
        GoBackToPitch();
    }
    if (gm->controller) {
        gm->controller->SelectController();
    }
    if (GetNextEvent() == -1) {
        OnFinished();
    }
    gm->turnManager->NextTurn();
}

// Returns true only when the action was run on the ball. During a putt that came from the pitch,
// only a button press counts: it leads back to the pitch in practice and to the next target in a
// round.
bool GameLogicZELK::OnMainAction(bool fromButton) {
    if (!gm->turnManager->IsLocalPlayerTurn() || ShotsLeft() <= 0) {
        return false;
    }
    if (!puttingFromPitch) {
        RunMainAction();
        return true;
    }
    if (!fromButton) {
        return false;
    }
    if (gm->IsPractice()) {
        GoBackToPitch();
    } else {
        GoNextTarget();
    }
    return false;
}

void GameLogicZELK::CopyClubTypes(std::vector<ClubType>& dst, const std::vector<ClubType>& src) {
    dst = src;
}

void GameLogicZELK::StartGame(StartSceneMode startMode) {
    // The queue is a copy because events are erased as they are played, while the list in gameInfo
    // must stay whole. With initialTarget 2 the first two entries are dropped and the third is
    // played first.
    CopyClubTypes(currentClubTypes, gameInfo->clubTypes);
    for (int i = 0; i < gameInfo->initialTarget && !currentClubTypes.empty(); ++i) {
        currentClubTypes.erase(currentClubTypes.begin());
    }
    scoreLogic->Initialize();
    _goNextEvent(startMode);
}

void GameLogicZELK::_goNextEvent(StartSceneMode startMode) {
    puttingFromPitch = false;
    RoundInventory::SetClubSelected(*gm, true);
    if (currentClubTypes.empty()) {
        // A record from outside may list no events (or fewer than its first event index).
        engine::Log::Error("Target-shot game without an event to play");
        return;
    }
    gm->clubType = currentClubTypes.front();
    // Removed before the scene loads, so from here on GetNextEvent names the event after the one
    // in play.
    currentClubTypes.erase(currentClubTypes.begin());
    if (GolfLoader* loader = GolfLoader::instance()) {
        loader->InitializeScene(startMode);
    }
}

// Looks at the queue without changing it; -1 means that the event in play is the last.
int GameLogicZELK::GetNextEvent() const {
    return currentClubTypes.empty() ? -1 : static_cast<int>(currentClubTypes.front());
}

// Decides whether a putt may follow from where the ball lies: on the green, not holed, and in a
// round with a shot and a further event left. It also has a side effect: in practice with the
// putter it updates unlimitedPutt from the distance. Otherwise that flag keeps its value until
// NextAttempt clears it.
bool GameLogicZELK::CanPutt() {
    if (!gm->ball) {
        return false;
    }
    const bool practice = gm->IsPractice();
    if (!practice && GetNextEvent() == -1) {
        return false;
    }
    if (gm->ball->IsAtHole(false)) {
        engine::Log::Warning("Is at hole");
        return false;
    }
    if (!gm->ball->IsAtGreen()) {
        engine::Log::Warning("Is not at green");
        return false;
    }
    if (!practice && scoreLogic->GetShotNum() >= gameInfo->maxShots) {
        engine::Log::Warning("No shots left");
        return false;
    }
    if (practice && (gm->clubType == ClubType::Wood || gm->clubType == ClubType::Iron)) {
        return false;
    }
    const float d = gm->ball->GetDistanceHole(true);
    if (practice && gm->clubType == ClubType::Putt) {
        unlimitedPutt = d <= kUnlimitedPuttDistance;
    }
    return (d <= kPuttFromPitchDistance && gm->clubType == ClubType::Pitch) || unlimitedPutt;
}

void GameLogicZELK::GoNextStroke() {
    if (gm->paused) {
        return;
    }
    // With the putter already in hand only a new attempt is needed. Otherwise the other players
    // are told before the club and scene change.
    if (gm->clubType != ClubType::Putt) {
        if (gm->IsOnline() && gm->avatarManager) {
            gm->avatarManager->GoPuttTheBall();
        }
        SetupSceneForClub(ClubType::Putt);
    }
    NextAttempt();
}

void GameLogicZELK::SetupSceneForClub(ClubType nextClub) {
    // Must be worked out before the next line overwrites the club in hand, or a change from pitch
    // to putter would go unnoticed.
    puttingFromPitch = nextClub == ClubType::Putt && gm->clubType == ClubType::Pitch;
    gm->clubType = nextClub;
    if (nextClub == ClubType::Putt) {
        gm->ball->InitializePutt(true);
    }
    if (auto* initializer = dynamic_cast<SceneInitializer*>(gm->sceneInitializer.get())) {
        initializer->SetOffsetForZELK(nextClub);
    }
    gm->playerSetter->Initialize();
    if (puttingFromPitch) {
        // The detour uses up the pitch shots: with maxShots 5 and 3 taken, the count jumps to 5.
        scoreLogic->SetShotNum(scoreLogic->currentPlayer, gameInfo->maxShots);
    }
    SetupSceneForCurrentClub();
}

void GameLogicZELK::SetupSceneForCurrentClub() {
    if (gm->groundTitle) {
        // Titles for the clubs start at 1, as index 0 is the one GameLogicPG selects.
        gm->groundTitle->Select(static_cast<int>(gm->clubType) + 1);
    }
    RoundInventory::StartPanel(*gm, std::string(engine::EnumName(gm->clubType)));
    // The event's ball model, after the club in hand: the putter's line shows on it.
    if (BallSelector* models = gm->ball ? BallSelector::Of(*gm->ball) : nullptr) {
        models->UpdateBall();
    }
}

void GameLogicZELK::NextAttempt() {
    gm->playerSetter->SetReadyPosition(false, nullptr);
    scoreLogic->OnNextAttempt();
    // Permission for an unlimited putt lasts for one attempt; CanPutt has to grant it again.
    unlimitedPutt = false;
    gm->playPanel->Ready();
}

// The ball is placed after the club change and the new attempt, so it takes the serve zone's
// position as those steps left it.
void GameLogicZELK::GoBackToPitch() {
    puttingFromPitch = false;
    SetupSceneForClub(ClubType::Pitch);
    NextAttempt();
    gm->ball->transform().SetPosition(gm->serveZone->transform().position());
    gm->OnWaitBall();
    gm->playerSetter->BackToInitial();
}

void GameLogicZELK::GoTarget(int target) {
    GoEvent(target);
}

// The index is checked before the cast, so that no value outside the events reaches clubType. The
// scene restarts with the chosen club, and the queue of remaining events is left as it was.
void GameLogicZELK::GoEvent(int club) {
    if (club < 0 || club >= ScoreLogicZELK::kEvents) {
        engine::Log::Warning("Event " + std::to_string(club) + " is no event of the challenge");
        return;
    }
    gm->clubType = static_cast<ClubType>(club);
    gm->playerSetter->ResetBallDistance();
    if (GolfLoader* loader = GolfLoader::instance()) {
        loader->RestartScene();
    }
}

void GameLogicZELK::GoNextTarget() {
    if (gm->paused || !ControllerSelector::IsInteractingUI()) {
        return;
    }
    _protGoNextTarget(true);
}

// Skips the pause and interface checks and does not notify others, so a message from another
// player is not sent back out.
void GameLogicZELK::GoNextTargetFromRemote() {
    _protGoNextTarget(false);
}

void GameLogicZELK::_protGoNextTarget(bool notifyOthers) {
    // Drops repeated requests, such as a local and a remote one together, which would otherwise
    // take two events from the queue.
    if (goingNextTarget) {
        return;
    }
    goingNextTarget = true;
    if (gm->IsOnline() && notifyOthers && gm->avatarManager) {
        gm->avatarManager->GoNextTarget();
    }
    _doGoNextTarget();
}

void GameLogicZELK::_doGoNextTarget() {
    const int next = GetNextEvent();
    // Covers the empty queue, where next is -1. The score moves to the next event before its scene
    // is loaded.
    if (next < 0 || next > 7) {
        return;
    }
    scoreLogic->InitializeNextEvent();
    _goNextEvent(StartSceneMode::Restart);
}

// Applies the same shot count as a local change from pitch to putter, but leaves club and scene
// alone.
void GameLogicZELK::GoPuttTheBallFromRemote() {
    scoreLogic->SetShotNum(scoreLogic->currentPlayer, gameInfo->maxShots);
}

}  // namespace Tarsel
