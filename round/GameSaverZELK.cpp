/*
 * Moves the event being played, the putting flag and the scores of the target-shot challenge from
 * the running game into its record, and the scores back. The event is not applied to the logic
 * directly: ParseData passes it on as the initial target.
 */
#include "round/GameSaverZELK.h"

#include "round/GameLogicZELK.h"
#include "round/GolfManager.h"
#include "round/SavedGameScores.h"
#include "round/ScoreLogicZELK.h"

namespace Tarsel {

void GameSaverZELK::RetrieveData(SavedGameZELK& sg) {
    GameSaverBase::RetrieveData(sg);
    GolfManager* gm = GolfManager::instance();
    // With ten club types and six left in the logic's list, currentEvent is 10 - 6 - 1 = 3,
    // counted from zero. The sizes are made signed first, so equal lengths give -1 instead of
    // wrapping round.
    if (auto* logic = gm != nullptr ? dynamic_cast<GameLogicZELK*>(gm->gameLogic.get()) : nullptr) {
        // The events still to come are left in the logic's list; the one being played is not.
        sg.currentEvent = static_cast<std::int32_t>(sg.gameInfo.clubTypes.size()) -
                          static_cast<std::int32_t>(logic->currentClubTypes.size()) - 1;
        sg.puttingFromPitch = logic->puttingFromPitch;
    }
    SavedGameScores::Retrieve<ScoreLogicZELK>(sg.gameInfo, sg.score, sg.scoreBot, sg.scoreBots);
}

std::optional<SavedGameZELK> GameSaverZELK::ParseData(const std::string& data) {
    std::optional<SavedGameZELK> sg = GameSaverBase::ParseData(data);
    if (sg) {
        sg->gameInfo.initialTarget = sg->currentEvent;
    }
    return sg;
}

void GameSaverZELK::ApplyData(SavedGameZELK& sg) {
    GameSaverBase::ApplyData(sg);
    SavedGameScores::Apply<ScoreLogicZELK>(sg.gameInfo, sg.score, sg.scoreBot, sg.scoreBots);
}

}  // namespace Tarsel
