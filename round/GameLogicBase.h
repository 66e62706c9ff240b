#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "account/StoreManager.h"
#include "competition/TournamentRewards.h"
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
#include "round/ScoreLogicFactory.h"
#include "round/TurnManager.h"
#include "shot/BallSetter.h"
#include "shot/BallState.h"
#include "shot/DDAManager.h"
#include "shot/PlayerOffset.h"
#include "shot/PlayerSetter.h"
#include "shot/ServeZone.h"
#include "shot/Tee.h"
#include "social/EventsDB.h"

namespace Tarsel {

// The behaviour common to every mode's game logic. T is the mode's score logic class.
template <class T>
class GameLogicBase : public IGameLogic {
public:
    GolfManager* gm = nullptr;
    std::shared_ptr<GameInfo> gameInfo;
    std::unique_ptr<T> scoreLogic;
    bool initializeBall = true;

    GameInfo* GetGameInfo() final { return gameInfo.get(); }
    ScoreLogicBase* GetScoreLogic() final { return scoreLogic.get(); }

    engine::Transform* GetCurrentHole() override {
        return gm != nullptr && gm->hole ? &gm->hole->transform() : nullptr;
    }
    int ShotsLeft() override { return 1; }

    // Takes the record and builds the mode's score logic (std::bad_cast for another class).
    void Initialize(std::shared_ptr<GameInfo> info) override {
        gameInfo = std::move(info);
        gm = GolfManager::instance();
        std::unique_ptr<ScoreLogicBase> built =
            ScoreLogicFactory::CreateScoreLogic(gameInfo->scoreType);
        T* typed = dynamic_cast<T*>(built.get());
        if (typed == nullptr) {
            throw std::bad_cast();
        }
        built.release();
        scoreLogic.reset(typed);
    }
    void SetPause(bool) override {}
    void OnTransition(bool) override {}

    void OnStarted() override {
        TurnManager& turns = *gm->turnManager;
        if (gameInfo->numBots > 0 && gameInfo->spectatorMode) {
            RemoveFromGame(0);
        }
        turns.Initialize();
        scoreLogic->SetCurrentPlayer(turns.GetCurrentTurn());

        ServeZone& serveZone = *gm->serveZone;
        serveZone.Initialize();
        if (gm->ddaManager) {
            gm->ddaManager->Initialize();
        }
        if (gm->courseMap) {
            gm->courseMap->Initialize();
        }
        serveZone.Show();
        serveZone.transform().SetLocalScale(engine::Vector3::one());
        serveZone.SaveInitial();
        gm->playerSetter->Initialize();

        const engine::Vector3 start = ServeZonePoint();
        gm->ball->transform().SetPosition(start);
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

    void OnFinished() override {
        if (gm->turnManager->IsLocalPlayerTurn()) {
            FinishGame();
        }
    }
    void OnFinishedTarget() override {
        if (GameEvents* events = GameEvents::instance()) {
            events->InvokeFinishedTarget();
        }
        gm->eventManager->OnFinishedTarget();
    }

    void OnWaitBall() override {
        const bool local = gm->turnManager->IsLocalPlayerTurn();
        if (local) {
            gm->ballSetter->showTarget = true;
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

    void OnPlaceBall() override {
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

    void OnClubHit() override {
        if (gm->ballSetter->tee) {
            gm->ballSetter->tee->OnClubHit();
        }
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

    void OnStopBall() override {
        const bool local = gm->turnManager->IsLocalPlayerTurn();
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

    void OnClubSelected() override {
        if (gm->clubType != ClubType::Wood && gm->ballSetter->tee) {
            gm->ballSetter->tee->Unset();
        }
        if (gm->serveZone->serveMode == ServeMode::SelectAClub) {
            gm->playPanel->SetMessageTop("Set the ball");
            gm->serveZone->SetModeSetTheBall();
        }
    }

    void UpdatePanels() override { gm->playPanel->ShowResult(); }

    void OnNextTurn() override {
        RoundGuard::Comments("OnNextTurn", [this] { gm->eventManager->OnNextTurn(); });
        RoundGuard::Camera("OnNextTurn", [this] { gm->cameraManager->OnNextTurn(); });
        if (!gm->IsPractice()) {
            gm->playPanel->UpdateScore();
        }
        gm->playPanel->OnNextTurn();
        gm->ballSetter->showTarget = gm->turnManager->IsLocalPlayerTurn();
        if (gm->ballSetter->tee) {
            gm->ballSetter->tee->Unset();
        }
    }

    bool OnMainAction(bool) override {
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

    std::vector<int> GetTurnOrder() override {
        std::vector<int> order;
        for (int p = 0; p < gameInfo->numPlayers; ++p) {
            order.push_back(p);
        }
        return order;
    }

    // Entry requirements, then the scene: loaded when another one is up, else restarted.
    void GoPlay() final {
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
        const std::string loaded = loader != nullptr ? loader->CurrentScene() : std::string();
        if (!gameInfo->scene.empty() && gameInfo->scene != loaded) {
            LoadSceneAndPlay();
        } else {
            StartGame(StartSceneMode::Restart);
        }
    }

    void GoPlayAgain() override {
        ForgetOwnCharge();
        if (GatherRequirements(*gameInfo)) {
            StartGame(StartSceneMode::Restart);
        }
    }

    void GoNextTargetFromRemote() override {}

    bool CanPlay(int player) override { return IsInGame(player); }
    bool IsInGame(int player) final {
        const int players = gm != nullptr && gm->GetGameInfo() != nullptr
                                ? gm->GetGameInfo()->numPlayers
                                : gameInfo->numPlayers;
        if (player < 0 || player >= players ||
            player >= static_cast<int>(gameInfo->kickedPlayers.size())) {
            return false;
        }
        return !gameInfo->kickedPlayers[static_cast<std::size_t>(player)];
    }
    bool IsInGame(const std::string& nick) final {
        TurnManager* turns = TurnManager::instance();
        const int turn = turns != nullptr ? turns->GetPlayerTurnByNick(nick) : -1;
        return turn >= 0 && IsInGame(turn);
    }
    void RemoveFromGame(int player) final {
        if (player >= 0 && player < static_cast<int>(gameInfo->kickedPlayers.size())) {
            gameInfo->kickedPlayers[static_cast<std::size_t>(player)] = true;
        }
    }

    virtual void RunMainAction() {
        if (!gm->ball->IsWait() && (gm->IsPractice() || gm->ball->IsStopped())) {
            _runMainAction();
        }
    }
    virtual void _runMainAction() { OnWaitBall(); }
    virtual void _runMainActionOpponentTurn() {}
    virtual void StartGame(StartSceneMode startMode) = 0;
    virtual void LoadSceneAndPlay() {
        GolfLoader* loader = GolfLoader::instance();
        if (loader == nullptr) {
            return;
        }
        loader->LoadScene(
            gameInfo->scene, [this] { StartGame(StartSceneMode::Immediate); }, 0);
    }
    // A game already paid for passes at once; otherwise the checks, then the fee. A paid fee
    // marks the record as charged, so that a saved game resumed later is not charged again.
    virtual bool GatherRequirements(GameInfo& info) {
        if (info.charged) {
            return true;
        }
        if (!gm->requirements || !gm->requirements->CheckRequirements(info)) {
            return false;
        }
        if (info.tournamentFee > 0) {
            StoreManager::PayCoins(info.tournamentFee, true);
            info.charged = true;
            chargedHere_ = true;
        }
        return true;
    }

protected:
    // A replay is a new entry: a fee this logic charged is paid again (a fee paid before the
    // game was resumed is not).
    void ForgetOwnCharge() {
        if (chargedHere_) {
            gameInfo->charged = false;
            chargedHere_ = false;
        }
    }
    // The serve-zone spot of the scene's player offset (the offset itself when it has none).
    engine::Vector3 ServeZonePoint() const {
        if (gm->playerOffset && gm->playerOffset->serveZone) {
            return gm->playerOffset->serveZone->position();
        }
        return gm->playerOffset ? gm->playerOffset->transform().position()
                                : gm->serveZone->transform().position();
    }
    bool IsPractice() const { return gm->IsPractice(); }
    // The reward status of the tournament, the ranking upload and the game-finished event.
    void FinishGame() {
        if (TournamentRewards* rewards = TournamentRewards::instance()) {
            rewards->CreateRewardStatus();
        }
        scoreLogic->SaveRanking();
        gm->eventManager->OnGameFinished();
    }

private:
    bool chargedHere_ = false;
};

}  // namespace Tarsel
