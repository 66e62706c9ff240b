/*
 * Carries the hole being played and the stroke scores between the running game and a mini golf
 * record. Saving reads the hole from the live score logic, parsing copies it into the initial
 * target so that the round restarts there, and applying writes the hole and the scores back. The
 * base saver's step runs first each time.
 */
#include "round/GameSaverMG.h"

#include "round/GolfManager.h"
#include "round/SavedGameScores.h"
#include "round/ScoreLogicPG.h"

namespace Tarsel {

void GameSaverMG::RetrieveData(SavedGameMG& sg) {
    GameSaverBase::RetrieveData(sg);
    GolfManager* gm = GolfManager::instance();
    // Without a manager, or with a score logic of another type, currentHole keeps the value it
    // already had.
    if (auto* logic = gm != nullptr ? dynamic_cast<ScoreLogicPG*>(gm->GetScoreLogic()) : nullptr) {
        sg.currentHole = logic->currentHole;
    }
    SavedGameScores::Retrieve<ScoreLogicPG>(sg.gameInfo, sg.score, sg.scoreBot, sg.scoreBots);
}

std::optional<SavedGameMG> GameSaverMG::ParseData(const std::string& data) {
    std::optional<SavedGameMG> sg = GameSaverBase::ParseData(data);
    if (sg) {
        sg->gameInfo.initialTarget = sg->currentHole;
    }
    return sg;
}

void GameSaverMG::ApplyData(SavedGameMG& sg) {
    GameSaverBase::ApplyData(sg);
    // The obstacle clearer's check of the view comes with the clearer.
    GolfManager* gm = GolfManager::instance();
    if (auto* logic = gm != nullptr ? dynamic_cast<ScoreLogicPG*>(gm->GetScoreLogic()) : nullptr) {
        logic->currentHole = sg.currentHole;
    }
    SavedGameScores::Apply<ScoreLogicPG>(sg.gameInfo, sg.score, sg.scoreBot, sg.scoreBots);
}

}  // namespace Tarsel
