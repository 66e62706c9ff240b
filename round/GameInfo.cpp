/*
 * Converts between hole records and hole numbers, and corrects the counts of players, bots and
 * holes so that they fit each other. Records number holes from 1, while the two lookups take and
 * return numbers from 0, with -1 for not found. The corrections change the fields in place and log
 * a warning.
 */
#include "round/GameInfo.h"

#include <algorithm>
#include <cstddef>

#include "engine/core/Log.h"
#include "online/BotManager.h"

namespace Tarsel {

bool GameInfo::IsSpecialHoleSet() const {
    return holeSet != HoleSet::All && holeSet != HoleSet::Back && holeSet != HoleSet::Front;
}

int GameInfo::GetHoleNumFromIndex(int index) const {
    if (index < 0 || index >= static_cast<int>(holesInfo.size())) {
        return -1;
    }
    return holesInfo[static_cast<std::size_t>(index)].holeNum - 1;
}

int GameInfo::GetIndexFromHoleNum(int holeNum) const {
    for (std::size_t i = 0; i < holesInfo.size(); ++i) {
        if (holesInfo[i].holeNum == holeNum + 1) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int GameInfo::GetNumRealPlayers() const {
    BotManager* bots = BotManager::instance();
    return numPlayers - (bots != nullptr ? bots->GetNumBots() : 0);
}

void GameInfo::ClampPlayerCounts() {
    const int players = std::clamp(numPlayers, 1, kMaxPlayers);
    // Bots are limited by the corrected player count, leaving room for at least one real player: 0
    // players with 2 bots becomes 1 and 0.
    const int bots = std::clamp(numBots, 0, players - 1);
    if (players != numPlayers || bots != numBots) {
        engine::Log::Warning("GameInfo: " + std::to_string(numPlayers) + " players and " +
                             std::to_string(numBots) + " bots out of range; playing " +
                             std::to_string(players) + " and " + std::to_string(bots));
    }
    numPlayers = players;
    numBots = bots;
}

// Returns false only when there are no records and a putting green or minigolf game asks for fewer
// than one hole. With 9 records, a numHoles of 0 or 12 becomes 9.
bool GameInfo::FitHoleCount() {
    const int records = static_cast<int>(holesInfo.size());
    if (records > 0) {
        if (numHoles < 1 || numHoles > records) {
            engine::Log::Warning("GameInfo: " + std::to_string(numHoles) + " holes with " +
                                 std::to_string(records) + " hole records; playing " +
                                 std::to_string(records));
            numHoles = records;
        }
        return true;
    }
    // The green's modes play numHoles holes of the scene; the shot modes count no holes.
    const bool byHoles = scoreType == ScoreType::PuttingGreen || scoreType == ScoreType::Minigolf;
    return !byHoles || numHoles >= 1;
}

}  // namespace Tarsel
