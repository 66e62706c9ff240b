/*
 * Adds the range's scores to the shared saving and loading steps.
 */
#include "round/GameSaverDR.h"

#include "round/GolfManager.h"
#include "round/SavedGameScores.h"
#include "round/ScoreLogicDR.h"

namespace Tarsel {

void GameSaverDR::RetrieveData(SavedGameDR& sg) {
    // Runs first because it fills gameInfo, which the score step receives.
    GameSaverBase::RetrieveData(sg);
    SavedGameScores::Retrieve<ScoreLogicDR>(sg.gameInfo, sg.score, sg.scoreBot, sg.scoreBots);
}

std::optional<SavedGameDR> GameSaverDR::ParseData(const std::string& data) {
    // The range has no hole or event to restart at.
    return GameSaverBase::ParseData(data);
}

void GameSaverDR::ApplyData(SavedGameDR& sg) {
    // The common state goes back before the scores, in the same order as when saving.
    GameSaverBase::ApplyData(sg);
    SavedGameScores::Apply<ScoreLogicDR>(sg.gameInfo, sg.score, sg.scoreBot, sg.scoreBots);
}

}  // namespace Tarsel
