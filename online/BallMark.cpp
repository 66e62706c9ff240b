/*
 * Places and shows the mark once, when the component is enabled, and afterwards only checks
 * whether it must go. OnEnable decides from the round's state, while Update hides the mark as soon
 * as neither the local player's ball nor his coin is visible.
 */
#include "online/BallMark.h"

#include "engine/core/SceneObject.h"
#include "online/AvatarBalls.h"
#include "online/BallDummy.h"
#include "round/GolfManager.h"
#include "round/IScoreLogic.h"
#include "round/ScoreLogicBase.h"
#include "round/TurnManager.h"
#include "shot/BallState.h"

namespace Tarsel {

void BallMark::Hide() {
    if (ballMark) {
        ballMark->gameObject().SetActive(false);
    }
}

void BallMark::OnEnable() {
    GolfManager* gm = GolfManager::instance();
    if (gm == nullptr || gm->IsMainMenu()) {
        return;
    }
    TurnManager* tm = TurnManager::instance();
    // Once the game ball has been hit the mark stays away.
    if (tm == nullptr || !tm->avatarBalls || (gm->ball && gm->ball->IsHit())) {
        Hide();
        return;
    }
    ScoreLogicBase* score = gm->GetScoreLogic();
    engine::Vector3 position;
    // GetLocalPlayerBallPosition fills position and reports success, so it has to run before the
    // mark is moved.
    if (score != nullptr && !score->IsFinishedTarget(tm->GetLocalPlayerTurn()) &&
        tm->avatarBalls->GetLocalPlayerBallPosition(position) && ballMark) {
        ballMark->SetPosition(position + offset);
        ballMark->gameObject().SetActive(true);
        return;
    }
    Hide();
}

void BallMark::Update() {
    TurnManager* tm = TurnManager::instance();
    if (tm == nullptr || !tm->avatarBalls) {
        Hide();
        return;
    }
    const BallStateBase* ball = tm->avatarBalls->GetLocalPlayerBall();
    const BallDummy* dummy = tm->avatarBalls->GetLocalPlayerDummyBall();
    const bool ballShown = ball != nullptr && ball->gameObject().activeInHierarchy();
    // The coin counts as well, since on the green the dummy hides its ball and lays a coin
    // instead.
    const bool coinShown =
        dummy != nullptr && dummy->GetCoin() != nullptr && dummy->GetCoin()->activeInHierarchy();
    // Nothing here shows the mark again; that takes another OnEnable.
    if (!ballShown && !coinShown) {
        Hide();
    }
}

}  // namespace Tarsel
