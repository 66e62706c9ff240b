/*
 * Fills in the player count and turns, and reads the ball's lie into a fresh shot record.
 * ScoreLogicDR calls both base versions first and builds its own scoring on the results.
 */
#include "round/ScoreLogicBase.h"

#include "round/GameInfo.h"
#include "round/GolfManager.h"
#include "round/TurnManager.h"
#include "shot/BallState.h"

namespace Tarsel {

void ScoreLogicBase::Initialize() {
    GolfManager* gm = GolfManager::instance();
    // Without game info the player count keeps its earlier value; the turns do likewise without a
    // turn manager.
    if (gm != nullptr && gm->GetGameInfo() != nullptr) {
        numPlayers = gm->GetGameInfo()->numPlayers;
    }
    if (TurnManager* tm = TurnManager::instance()) {
        localPlayer = tm->GetLocalPlayerTurn();
        currentPlayer = tm->GetCurrentTurn();
    }
}

std::string ScoreLogicBase::SerializeScore(int) {
    return "";
}

void ScoreLogicBase::DeserializeScore(int, const std::string&) {}

ShotInfo ScoreLogicBase::EvaluateShot() {
    ShotInfo info;
    GolfManager* gm = GolfManager::instance();
    if (gm == nullptr || !gm->ball) {
        return info;
    }
    const BallState& ball = *gm->ball;
    info.outOfBounds = ball.IsOut();
    info.outOfGreen = !ball.IsAtGreen();
    // Neutral value: a mode's override puts in its own points.
    info.points = 0;
    info.bunker = ball.IsAtBunker();
    info.hole = ball.IsAtHole(false);
    return info;
}

}  // namespace Tarsel
