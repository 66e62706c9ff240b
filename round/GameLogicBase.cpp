/*
 * Carries out the steps of a game that the modes share, passing each event of a stroke or turn to
 * the panels, cameras, balls and score logic. Initialize must come first: nearly every other
 * member relies on the record, manager or score logic it stores. GoPlay checks and charges the
 * entry, then reaches the mode's StartGame, directly or through the scene loader's callback.
 * OnStarted prepares turns, serve zone and ball, and OnMainAction then lets the player set the
 * ball to wait when its state allows. The On... methods run on opponents' turns too, so they ask
 * the turn manager before doing what concerns the local player only.
 */
#include "round/GameLogicBase.h"

#include <cstddef>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "account/BallSelector.h"
#include "account/ClubSelector.h"
#include "account/StoreManager.h"
#include "competition/TournamentRewards.h"
#include "core/LocalizationManager.h"
#include "course/CourseMap.h"
#include "displays/PlayPanel.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "online/AvatarBalls.h"
#include "online/BallDummy.h"
#include "online/BotManager.h"
#include "platform/MenuManager.h"
#include "presentation/CameraManager.h"
#include "round/EventManager.h"
#include "round/GameEvents.h"
#include "round/GameInfo.h"
#include "round/GameRequirements.h"
#include "round/GolfLoader.h"
#include "round/GolfManager.h"
#include "round/IGameLogic.h"
#include "round/RoundGuard.h"
#include "round/ScoreLogicBase.h"
#include "round/ScoreLogicDR.h"
#include "round/ScoreLogicFactory.h"
#include "round/ScoreLogicGC.h"
#include "round/ScoreLogicLearning.h"
#include "round/ScoreLogicPG.h"
#include "round/ScoreLogicZELK.h"
#include "round/TurnManager.h"
#include "shot/BallSetter.h"
#include "shot/BallState.h"
#include "shot/Club.h"
#include "shot/DDAManager.h"
#include "shot/PlayerOffset.h"
#include "shot/PlayerSetter.h"
#include "shot/ServeZone.h"
#include "shot/Tee.h"
#include "social/EventsDB.h"

namespace Tarsel {

template <class T>
GameInfo* GameLogicBase<T>::GetGameInfo() {
    // Lent to the caller, not handed over; null until Initialize has run.
    return gameInfo.get();
}

template <class T>
ScoreLogicBase* GameLogicBase<T>::GetScoreLogic() {
    return scoreLogic.get();
}

template <class T>
engine::Transform* GameLogicBase<T>::GetCurrentHole() {
    // Null before Initialize and in a scene without a hole, so callers must check it.
    return gm != nullptr && gm->hole ? &gm->hole->transform() : nullptr;
}

template <class T>
int GameLogicBase<T>::ShotsLeft() {
    // A constant 1 means shots never run out here: OnMainAction refuses at 0 or less, so a mode
    // that limits shots overrides this.
    return 1;
}

template <class T>
void GameLogicBase<T>::Initialize(std::shared_ptr<GameInfo> info) {
    gameInfo = std::move(info);
    gm = GolfManager::instance();
    // The factory picks the class from the record's score type, while T was fixed at compile time.
    // The cast checks that the two agree, and `built` keeps ownership meanwhile, so a mismatch
    // throws without leaking the object.
    std::unique_ptr<ScoreLogicBase> built =
        ScoreLogicFactory::CreateScoreLogic(gameInfo->scoreType);
    T* typed = dynamic_cast<T*>(built.get());
    if (typed == nullptr) {
        throw std::bad_cast();
    }
    // Ownership is let go before it is taken over, so the object never has two owners. The reset
    // also destroys the score logic of an earlier Initialize.
    built.release();
    scoreLogic.reset(typed);
}

template <class T>
void GameLogicBase<T>::OnStarted() {
    TurnManager& turns = *gm->turnManager;
    // A spectator watching bots takes no part: turn index 0 is marked as kicked, and IsInGame then
    // answers false for it. The mark is set before the turns are initialized and the current turn
    // is read.
    if (gameInfo->numBots > 0 && gameInfo->spectatorMode) {
        RemoveFromGame(0);
    }
    turns.Initialize();
    // Must follow the turn manager's Initialize, as the current turn is read from it.
    scoreLogic->SetCurrentPlayer(turns.GetCurrentTurn());

    ServeZone& serveZone = *gm->serveZone;
    serveZone.Initialize();
    if (gm->ddaManager) {
        gm->ddaManager->Initialize();
    }
    if (gm->courseMap) {
        gm->courseMap->Initialize();
    }
    // A club taken in hand at the menu is bound to no ball yet.
    if (Club* club = gm->clubSelector ? gm->clubSelector->GetSelectedClub() : nullptr) {
        club->Initialize();
    }
    serveZone.Show();
    // The scale goes back to one before SaveInitial, so the reset is already in place when the
    // initial state is saved.
    serveZone.transform().SetLocalScale(engine::Vector3::one());
    serveZone.SaveInitial();
    gm->playerSetter->Initialize();

    const engine::Vector3 start = ServeZonePoint();
    gm->ball->transform().SetPosition(start);
    // Every game starts with the ball's own look; the target-shot challenge then shows the
    // model of its event.
    if (BallSelector* models = BallSelector::Of(*gm->ball)) {
        models->Select(0);
    }
    if (gameInfo->numPlayers > 1) {
        if (turns.avatarBalls) {
            if (BallDummy* dummy = turns.avatarBalls->GetLocalPlayerDummyBall();
                dummy != nullptr && dummy->ball) {
                dummy->ball->transform().SetPosition(start);
            }
        }
        if (gm->botManager) {
            gm->botManager->SetBallsToInitialPosition(start);
        }
    }
    serveZone.EnableBallPosition();
    RoundGuard::Camera("OnGameStarted", [this] { gm->cameraManager->OnGameStarted(); });
    RoundGuard::Comments("OnGameStarted", [this] { gm->eventManager->OnGameStarted(); });
}

template <class T>
void GameLogicBase<T>::OnFinished() {
    // The game is finished only where the local player has the turn, so a client watching an
    // opponent's last shot does not create rewards or save the ranking for it.
    if (gm->turnManager->IsLocalPlayerTurn()) {
        FinishGame();
    }
}

template <class T>
void GameLogicBase<T>::OnFinishedTarget() {
    if (GameEvents* events = GameEvents::instance()) {
        events->InvokeFinishedTarget();
    }
    gm->eventManager->OnFinishedTarget();
}

template <class T>
void GameLogicBase<T>::OnWaitBall() {
    const bool local = gm->turnManager->IsLocalPlayerTurn();
    if (local) {
        gm->ballSetter->showTarget = true;
        // The out-of-scene answer is taken before SetStateWait below changes the ball's state.
        gm->ballSetter->PlaceServeZoneForWait(gm->ball->IsOutOfScene());
    }
    gm->ball->SetStateWait();
    gm->playPanel->SetTheBall(false, true);
    RoundGuard::Comments("OnWaitBall", [this] { gm->eventManager->OnWaitBall(); });
    RoundGuard::Camera("OnWaitBall", [this] { gm->cameraManager->OnWaitBall(); });
    if (gameInfo->numPlayers > 1 && gm->turnManager->avatarBalls) {
        gm->turnManager->avatarBalls->OnWaitBall();
    }
    if (local)
        MenuManager::ClearMainHistoryTo(gm->playPanel.get());
}

template <class T>
void GameLogicBase<T>::OnPlaceBall() {
    RoundGuard::Comments("OnPlaceBall", [this] { gm->eventManager->OnPlaceBall(); });
    RoundGuard::Camera("OnPlaceBall", [this] { gm->cameraManager->OnPlaceBall(); });
    gm->ball->OnPlaceBall();
    gm->playPanel->Ready();
    if (gameInfo->numPlayers > 1 && gm->turnManager->avatarBalls) {
        gm->turnManager->avatarBalls->OnPlaceBall();
    }
    if (gm->turnManager->IsLocalPlayerTurn())
        MenuManager::ClearMainHistoryTo(gm->playPanel.get());
    scoreLogic->OnPlaceBall();
}

template <class T>
void GameLogicBase<T>::OnClubHit() {
    if (gm->ballSetter->tee) {
        gm->ballSetter->tee->OnClubHit();
    }
    // The ball is in play: a ball played again is set where this one was struck.
    if (gm->turnManager->IsLocalPlayerTurn()) {
        gm->ballSetter->OnLocalHit(gm->ball->transform().position());
    }
    // Comes after the strike position was stored above, so that position is read before the ball
    // reacts to the hit.
    gm->ball->OnClubHit();
    RoundGuard::Comments("OnHitBall", [this] { gm->eventManager->OnHitBall(); });
    RoundGuard::Camera("OnHitBall", [this] { gm->cameraManager->OnHitBall(); });
    gm->playPanel->ShowHit();
    gm->playerSetter->SetBallInitial();
    if (gameInfo->numPlayers > 1 && gm->turnManager->avatarBalls) {
        gm->turnManager->avatarBalls->OnClubHit();
    }
    if (gm->turnManager->IsLocalPlayerTurn())
        MenuManager::ClearMainHistoryTo(gm->playPanel.get());
    scoreLogic->OnClubHit();
    if (gm->playerSetter->guardianSystem) {
        gm->playerSetter->guardianSystem->SetActive(false);
    }
}

template <class T>
void GameLogicBase<T>::OnStopBall() {
    const bool local = gm->turnManager->IsLocalPlayerTurn();
    // The score is brought up to date first, so the events, camera and panel that follow are told
    // of the stop with the shot already counted in.
    scoreLogic->UpdateScore();
    RoundGuard::Comments("OnStopBall", [this] { gm->eventManager->OnStopBall(); });
    RoundGuard::Camera("OnStopBall", [this] { gm->cameraManager->OnStopBall(); });
    gm->playPanel->OnStopBall();
    if (gameInfo->numPlayers > 1 && gm->turnManager->avatarBalls) {
        gm->turnManager->avatarBalls->OnStopBall();
    }
    if (local) {
        EventsDB::RegisterShot();
    }
}

template <class T>
void GameLogicBase<T>::OnClubSelected() {
    // The tee serves the wood only; choosing another club takes it away.
    if (gm->clubType != ClubType::Wood && gm->ballSetter->tee) {
        gm->ballSetter->tee->Unset();
    }
    // The choice moves the serve zone on only while it is waiting for a club. A change of club in
    // another mode leaves the mode and the message as they are.
    if (gm->serveZone->serveMode == ServeMode::SelectAClub) {
        gm->playPanel->SetMessageTop(LocalizationManager::TranslateText("Set the ball"));
        gm->serveZone->SetModeSetTheBall();
    }
}

template <class T>
void GameLogicBase<T>::UpdatePanels() {
    gm->playPanel->ShowResult();
}

template <class T>
void GameLogicBase<T>::OnNextTurn() {
    RoundGuard::Comments("OnNextTurn", [this] { gm->eventManager->OnNextTurn(); });
    RoundGuard::Camera("OnNextTurn", [this] { gm->cameraManager->OnNextTurn(); });
    if (!gm->IsPractice()) {
        gm->playPanel->UpdateScore();
    }
    gm->playPanel->OnNextTurn();
    // The target is shown to the local player on his own turn and hidden during an opponent's.
    gm->ballSetter->showTarget = gm->turnManager->IsLocalPlayerTurn();
    if (gm->ballSetter->tee) {
        gm->ballSetter->tee->Unset();
    }
}

// True means that the local player's action was passed on, not that it had an effect:
// RunMainAction may still ignore it because of the ball's state. An opponent's turn runs its own
// hook and yields false.
template <class T>
bool GameLogicBase<T>::OnMainAction(bool) {
    if (gm->paused) {
        return false;
    }
    if (gm->turnManager->IsLocalPlayerTurn()) {
        if (scoreLogic->IsFinished() || ShotsLeft() <= 0) {
            return false;
        }
        RunMainAction();
        return true;
    }
    _runMainActionOpponentTurn();
    return false;
}

template <class T>
std::vector<int> GameLogicBase<T>::GetTurnOrder() {
    std::vector<int> order;
    // Plain index order, so three players give 0, 1, 2. Kicked players are listed too; whether
    // they may play is for CanPlay to say.
    for (int p = 0; p < gameInfo->numPlayers; ++p) {
        order.push_back(p);
    }
    return order;
}

template <class T>
void GameLogicBase<T>::GoPlay() {
    // The manager takes over the mode and score type only after this passes, so a refused entry
    // leaves them unchanged.
    if (!GatherRequirements(*gameInfo)) {
        // The menu blocked its panel while the game was being started.
        if (MenuManager* menus = MenuManager::main()) {
            menus->BlockPanel(false);
        }
        return;
    }
    gm->gameMode = gameInfo->gameMode;
    gm->scoreType = gameInfo->scoreType;
    gm->mainMenu = false;
    GolfLoader* loader = GolfLoader::instance();
    // Without a loader the name is empty: a record that names a scene then goes to
    // LoadSceneAndPlay, which does nothing without a loader. A record with no scene name restarts
    // the one that is up.
    const std::string loaded = loader != nullptr ? loader->CurrentScene() : std::string();
    if (!gameInfo->scene.empty() && gameInfo->scene != loaded) {
        LoadSceneAndPlay();
    } else {
        StartGame(StartSceneMode::Restart);
    }
}

template <class T>
void GameLogicBase<T>::GoPlayAgain() {
    // The mark must go before the requirements are gathered, since a charged record passes them at
    // once and the new entry would cost nothing.
    ForgetOwnCharge();
    if (GatherRequirements(*gameInfo)) {
        StartGame(StartSceneMode::Restart);
    }
}

template <class T>
bool GameLogicBase<T>::CanPlay(int player) {
    return IsInGame(player);
}

template <class T>
bool GameLogicBase<T>::IsInGame(int player) {
    // The player count comes from the manager's current game when there is one, otherwise from
    // this logic's record; the kicked marks always come from this record. Both limits are tested:
    // with a count of 6 and four marks, index 4 is not in the game.
    const int players = gm != nullptr && gm->GetGameInfo() != nullptr
                            ? gm->GetGameInfo()->numPlayers
                            : gameInfo->numPlayers;
    if (player < 0 || player >= players ||
        player >= static_cast<int>(gameInfo->kickedPlayers.size())) {
        return false;
    }
    return !gameInfo->kickedPlayers[static_cast<std::size_t>(player)];
}

template <class T>
bool GameLogicBase<T>::IsInGame(const std::string& nick) {
    TurnManager* turns = TurnManager::instance();
    // Without a turn manager the turn is -1, which counts as not in the game.
    const int turn = turns != nullptr ? turns->GetPlayerTurnByNick(nick) : -1;
    return turn >= 0 && IsInGame(turn);
}

template <class T>
void GameLogicBase<T>::RemoveFromGame(int player) {
    // An index outside the array is ignored. The mark is part of the record, so it is saved with
    // it, and nothing in this class clears it.
    if (player >= 0 && player < static_cast<int>(gameInfo->kickedPlayers.size())) {
        gameInfo->kickedPlayers[static_cast<std::size_t>(player)] = true;
    }
}

template <class T>
void GameLogicBase<T>::RunMainAction() {
    // A ball already waiting is not set to wait again. Outside practice it must also have stopped,
    // so a shot cannot be cut short while the ball rolls.
    if (!gm->ball->IsWait() && (gm->IsPractice() || gm->ball->IsStopped())) {
        _runMainAction();
    }
}

template <class T>
void GameLogicBase<T>::_runMainAction() {
    OnWaitBall();
}

template <class T>
void GameLogicBase<T>::LoadSceneAndPlay() {
    GolfLoader* loader = GolfLoader::instance();
    if (loader == nullptr) {
        return;
    }
    // The callback holds `this`, so the logic must stay alive until the scene has loaded.
    loader->LoadScene(
        gameInfo->scene, [this] { StartGame(StartSceneMode::Immediate); }, 0);
}

template <class T>
bool GameLogicBase<T>::GatherRequirements(GameInfo& info) {
    // Skips the checks as well as the fee, so a resumed game is not turned away by requirements it
    // met on entry.
    if (info.charged) {
        return true;
    }
    // With no requirements object in the scene, an uncharged game is refused.
    if (!gm->requirements || !gm->requirements->CheckRequirements(info)) {
        return false;
    }
    // A fee of 50 is paid once and sets both marks: `charged` goes with the record, `chargedHere_`
    // stays with this logic. A free game sets neither, so its checks run again at each entry.
    if (info.tournamentFee > 0) {
        StoreManager::PayCoins(info.tournamentFee, true);
        info.charged = true;
        chargedHere_ = true;
    }
    return true;
}

template <class T>
void GameLogicBase<T>::ForgetOwnCharge() {
    // A resumed game arrives with `charged` true and `chargedHere_` false, so its mark stays and a
    // replay is free. After a fee paid here both are true, and both are cleared.
    if (chargedHere_) {
        gameInfo->charged = false;
        chargedHere_ = false;
    }
}

template <class T>
engine::Vector3 GameLogicBase<T>::ServeZonePoint() const {
    // Tries the player offset's own serve-zone spot, then the offset itself, then the manager's
    // serve zone, which must exist if there is no offset.
    if (gm->playerOffset && gm->playerOffset->serveZone) {
        return gm->playerOffset->serveZone->position();
    }
    return gm->playerOffset ? gm->playerOffset->transform().position()
                            : gm->serveZone->transform().position();
}

template <class T>
bool GameLogicBase<T>::IsPractice() const {
    return gm->IsPractice();
}

template <class T>
void GameLogicBase<T>::FinishGame() {
    if (TournamentRewards* rewards = TournamentRewards::instance()) {
        rewards->CreateRewardStatus();
    }
    // Saved before the finished event goes out, so listeners run after the reward status and the
    // ranking have been dealt with.
    scoreLogic->SaveRanking();
    gm->eventManager->OnGameFinished();
}

// The modes' score logics.
template class GameLogicBase<ScoreLogicDR>;
// The member bodies are visible only in this source, so a score logic class without a line here
// leaves its game logic with unresolved symbols at link time.
template class GameLogicBase<ScoreLogicGC>;
template class GameLogicBase<ScoreLogicLearning>;
template class GameLogicBase<ScoreLogicPG>;
template class GameLogicBase<ScoreLogicZELK>;

}  // namespace Tarsel
