/*
 * Carries a ball from stroke to stroke until it is holed. OnClubHit marks a next stroke as due in
 * isNextStroke, OnStopBall closes the target and perhaps the game, and RunMainAction uses the flag
 * and the ball's state to choose between playing on from the ball and returning it to wait.
 * Setting up a stroke or a target clears the flag again.
 */
#include "round/GameLogicStrokesBase.h"

#include <vector>

#include "account/StoreManager.h"
#include "competition/TournamentRewards.h"
#include "course/CourseMap.h"
#include "displays/PlayPanel.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "online/AvatarBalls.h"
#include "online/AvatarManager.h"
#include "online/BallDummy.h"
#include "online/BotManager.h"
#include "platform/MenuManager.h"
#include "presentation/CameraManager.h"
#include "round/EventManager.h"
#include "round/GameEvents.h"
#include "round/GameInfo.h"
#include "round/GameLogicBase.h"
#include "round/GameRequirements.h"
#include "round/GolfLoader.h"
#include "round/GolfManager.h"
#include "round/IGameLogic.h"
#include "round/IScoreLogicHoles.h"
#include "round/RoundGuard.h"
#include "round/ScoreLogicGC.h"
#include "round/ScoreLogicPG.h"
#include "round/TurnManager.h"
#include "shot/BallSetter.h"
#include "shot/BallState.h"
#include "shot/ControllerSelector.h"
#include "shot/DDAManager.h"
#include "shot/PlayerOffset.h"
#include "shot/PlayerSetter.h"
#include "shot/ServeZone.h"
#include "shot/Tee.h"
#include "social/EventsDB.h"

namespace Tarsel {

template <class T>
void GameLogicStrokesBase<T>::Initialize(std::shared_ptr<GameInfo> info) {
    GameLogicBase<T>::Initialize(std::move(info));
    isNextStroke = false;
}

template <class T>
void GameLogicStrokesBase<T>::OnStarted() {
    GameLogicBase<T>::OnStarted();
    GolfManager* gm = this->gm;
    gm->ballSetter->Initialize();
    gm->ball->Initialize();
    // While someone else plays, the local player waits near the serve zone, in a place picked by
    // their turn number.
    if (!gm->turnManager->IsLocalPlayerTurn()) {
        gm->playerSetter->SetWaitPositionToBall(gm->turnManager->GetLocalPlayerTurn(),
                                                gm->serveZone->transform().position());
    }
}

template <class T>
void GameLogicStrokesBase<T>::OnClubHit() {
    GameLogicBase<T>::OnClubHit();
    isNextStroke = true;
}

// The base call comes first, as the result in currentShot is read after it. The target is finished
// before the score logic is asked whether the whole game is. Practice and balls not holed stop
// here.
template <class T>
void GameLogicStrokesBase<T>::OnStopBall() {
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

template <class T>
void GameLogicStrokesBase<T>::OnFinished() {
    this->FinishGame();
}

// Ignored while the ball is waiting. A round also needs the ball to have stopped, while practice
// may cut a rolling ball short.
template <class T>
void GameLogicStrokesBase<T>::RunMainAction() {
    GolfManager* gm = this->gm;
    if (!gm->ball->IsWait() && (gm->IsPractice() || gm->ball->IsStopped())) {
        _runMainAction();
    }
}

// With a stroke due in a round and the ball in the scene, play goes on from the ball, or nothing
// happens if it is holed. Otherwise the ball goes back to wait in practice, when it is holed or
// out, or when it is at least 2 from the hole; at 1.5 it is left alone. Clearing the flag at the
// end keeps a second action from starting the same stroke again.
template <class T>
void GameLogicStrokesBase<T>::_runMainAction() {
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

// A holed ball needs no further stroke, and one out of the scene goes back to wait. A ball out of
// the course is first moved to a valid position and then offered as a drop.
template <class T>
void GameLogicStrokesBase<T>::GoNextStroke() {
    GolfManager* gm = this->gm;
    BallState& ball = *gm->ball;
    if (ball.IsAtHole(false)) {
        return;
    }
    if (ball.IsOutOfScene()) {
        this->OnWaitBall();
        return;
    }
    // Kept in a local because the ball is moved right after, while the answer is needed again for
    // the drop below.
    const bool outOfCourse = ball.IsOutOfCourse();
    if (outOfCourse) {
        gm->ballSetter->SetToValidPosition();
    }
    isNextStroke = false;
    // False only in practice that is not classic.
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
    // Read after the drop handling, so the others get the serve zone's position as it finally
    // stands.
    const engine::Vector3 next = gm->serveZone->transform().position();
    if (gm->avatarManager) {
        gm->avatarManager->GoNextStroke(next);
    }
    if (gm->botManager) {
        gm->botManager->OnNextStroke(next);
    }
}

template <class T>
void GameLogicStrokesBase<T>::GoNextTarget() {
    if (this->gm->paused) {
        return;
    }
    this->gm->playPanel->OnNextTarget();
    isNextStroke = false;
}

// Holes count from zero: on hole 3 the ranking of hole 2 sets the order. On hole 0, or when the
// score logic has no holes interface, the base order applies, so holes is not null at the last
// line.
template <class T>
std::vector<int> GameLogicStrokesBase<T>::GetTurnOrder() {
    auto* holes = dynamic_cast<IScoreLogicHoles*>(this->scoreLogic.get());
    const int hole = holes != nullptr ? holes->GetCurrentHole() : 0;
    if (hole <= 0) {
        return GameLogicBase<T>::GetTurnOrder();
    }
    return holes->GetPlayersByRankForHole(hole - 1);
}

// Outside practice a player must be in the game and not yet done with the current target.
template <class T>
bool GameLogicStrokesBase<T>::CanPlay(int player) {
    if (this->gm->IsPractice()) {
        return true;
    }
    return this->IsInGame(player) && !this->scoreLogic->IsFinishedTarget(player);
}

// The stroke modes' score logics.
template class GameLogicStrokesBase<ScoreLogicGC>;
// Another score logic needs its own line here, since the definitions are not in the header.
template class GameLogicStrokesBase<ScoreLogicPG>;

}  // namespace Tarsel
