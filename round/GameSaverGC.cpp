/*
 * Adds the current hole and the scores to the shared steps of a course round, and makes a loaded
 * round start at the hole where it was saved.
 */
#include "round/GameSaverGC.h"

#include "round/GolfManager.h"
#include "round/SavedGameScores.h"
#include "round/ScoreLogicGC.h"

namespace Tarsel {

void GameSaverGC::RetrieveData(SavedGameGC& sg) {
    GameSaverBase::RetrieveData(sg);
    GolfManager* gm = GolfManager::instance();
    // If the running score logic is of another type, the cast gives null and the hole keeps the
    // record's default.
    if (auto* logic = gm != nullptr ? dynamic_cast<ScoreLogicGC*>(gm->GetScoreLogic()) : nullptr) {
        sg.currentHole = logic->currentHole;
    }
    SavedGameScores::Retrieve<ScoreLogicGC>(sg.gameInfo, sg.score, sg.scoreBot, sg.scoreBots);
}

std::optional<SavedGameGC> GameSaverGC::ParseData(const std::string& data) {
    std::optional<SavedGameGC> sg = GameSaverBase::ParseData(data);
    if (sg) {
        // A round saved with currentHole 7 starts with initialTarget 7. A refused record passes
        // through empty.
        sg->gameInfo.initialTarget = sg->currentHole;
    }
    return sg;
}

void GameSaverGC::ApplyData(SavedGameGC& sg) {
    GameSaverBase::ApplyData(sg);
    // The obstacle clearer's check of the view comes with the clearer.
    GolfManager* gm = GolfManager::instance();
    if (auto* logic = gm != nullptr ? dynamic_cast<ScoreLogicGC*>(gm->GetScoreLogic()) : nullptr) {
        // The hole is set back before the scores are applied.
        logic->currentHole = sg.currentHole;
    }
    SavedGameScores::Apply<ScoreLogicGC>(sg.gameInfo, sg.score, sg.scoreBot, sg.scoreBots);
}

}  // namespace Tarsel
