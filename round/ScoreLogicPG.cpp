#include "round/ScoreLogicPG.h"

#include <algorithm>

namespace Tarsel {

void ScoreLogicPG::Initialize() {
    engine::Log::Warning("Initialize");
    ScoreLogicStrokes<ScorePlayerDataStrokes>::Initialize();
}

void ScoreLogicPG::UpdateScore() {
    ScoreLogicStrokes<ScorePlayerDataStrokes>::UpdateScore();
    TurnManager* tm = TurnManager::instance();
    if (currentShot.hole && tm != nullptr && tm->IsLastPlayerTurn()) {
        currentHole = std::min(currentHole + 1, numHoles - 1);
    }
}

}  // namespace Tarsel
