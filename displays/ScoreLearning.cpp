/*
 * Keeps the game's score logic for the lesson display, or null if it is another type.
 */
#include "displays/ScoreLearning.h"

#include "round/GolfManager.h"
#include "round/ScoreLogicLearning.h"

namespace Tarsel {

void ScoreLearning::Initialize() {
    GolfManager* gm = GolfManager::instance();
    scoreLogic = gm != nullptr ? dynamic_cast<ScoreLogicLearning*>(gm->GetScoreLogic()) : nullptr;
}

}  // namespace Tarsel
