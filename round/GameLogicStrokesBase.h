#pragma once

#include <vector>

#include "online/AvatarManager.h"
#include "round/GameLogicBase.h"
#include "round/IScoreLogicHoles.h"
#include "shot/ControllerSelector.h"

namespace Tarsel {

// The rules of the stroke modes: course play, the putting green and mini golf. T's score logic
// also answers the hole-by-hole questions.
template <class T>
class GameLogicStrokesBase : public GameLogicBase<T> {
public:
    static constexpr float kReplaceDistance = 2.0f;

    bool isNextStroke = false;

    void Initialize(std::shared_ptr<GameInfo> info) override {
        GameLogicBase<T>::Initialize(std::move(info));
        isNextStroke = false;
    }

    void OnStarted() override {
        GameLogicBase<T>::OnStarted();
        GolfManager* gm = this->gm;
        gm->ballSetter->Initialize();
        gm->ball->Initialize();
        if (!gm->turnManager->IsLocalPlayerTurn()) {
            gm->playerSetter->SetWaitPositionToBall(gm->turnManager->GetLocalPlayerTurn(),
                                                    gm->serveZone->transform().position());
        }
    }

    void OnClubHit() override {
        GameLogicBase<T>::OnClubHit();
        isNextStroke = true;
    }

    void OnStopBall() override {
        GameLogicBase<T>::OnStopBall();
        GolfManager* gm = this->gm;
        if (gm->IsPractice() || !this->scoreLogic->currentShot.hole) {
            return;
        }
        this->OnFinishedTarget();
        if (gm->controller) {
            gm->controller->SelectController();
        }
        if (this->scoreLogic->IsFinished()) {
            this->OnFinished();
        }
    }

    void OnFinished() override { this->FinishGame(); }

    void RunMainAction() override {
        GolfManager* gm = this->gm;
        if (!gm->ball->IsWait() && (gm->IsPractice() || gm->ball->IsStopped())) {
            _runMainAction();
        }
    }

    void _runMainAction() override {
        GolfManager* gm = this->gm;
        BallState& ball = *gm->ball;
        if (!gm->IsPractice() && isNextStroke && !ball.IsOutOfScene()) {
            if (!ball.IsAtHole(false)) {
                GoNextStroke();
            }
        } else if (gm->IsPractice() || ball.IsAtHole(false) || ball.IsOutOfScene() ||
                   ball.IsOutOfCourse() || ball.GetDistanceHole(true) >= kReplaceDistance) {
            this->OnWaitBall();
        }
        isNextStroke = false;
    }

    void GoNextStroke() override {
        GolfManager* gm = this->gm;
        BallState& ball = *gm->ball;
        if (ball.IsAtHole(false)) {
            return;
        }
        if (ball.IsOutOfScene()) {
            this->OnWaitBall();
            return;
        }
        const bool outOfCourse = ball.IsOutOfCourse();
        if (outOfCourse) {
            gm->ballSetter->SetToValidPosition();
        }
        isNextStroke = false;
        const bool placePanel = !(gm->IsPractice() && !gm->IsClassic());
        gm->playerSetter->SetReadyPosition(placePanel, nullptr, false);
        gm->playPanel->Ready();
        if (gm->turnManager->IsLocalPlayerTurn())
            MenuManager::ClearMainHistoryTo(gm->playPanel.get());
        RoundGuard::Comments("OnNextStroke", [gm] { gm->eventManager->OnNextStroke(); });
        RoundGuard::Camera("OnNextStroke", [gm] { gm->cameraManager->OnNextStroke(); });
        if (outOfCourse) {
            gm->serveZone->SetModeDropTheBall();
            gm->ballSetter->SetTheBall(false);
            gm->playPanel->DropTheBall();
        }
        const engine::Vector3 next = gm->serveZone->transform().position();
        if (gm->avatarManager) {
            gm->avatarManager->GoNextStroke(next);
        }
        if (gm->botManager) {
            gm->botManager->OnNextStroke(next);
        }
    }

    void GoNextTarget() override {
        if (this->gm->paused) {
            return;
        }
        this->gm->playPanel->OnNextTarget();
        isNextStroke = false;
    }

    void GoTarget(int) override {}

    // From the second hole on, the honour: the players ranked by the previous hole.
    std::vector<int> GetTurnOrder() override {
        auto* holes = dynamic_cast<IScoreLogicHoles*>(this->scoreLogic.get());
        const int hole = holes != nullptr ? holes->GetCurrentHole() : 0;
        if (hole <= 0) {
            return GameLogicBase<T>::GetTurnOrder();
        }
        return holes->GetPlayersByRankForHole(hole - 1);
    }

    bool CanPlay(int player) override {
        if (this->gm->IsPractice()) {
            return true;
        }
        return this->IsInGame(player) && !this->scoreLogic->IsFinishedTarget(player);
    }
};

}  // namespace Tarsel
