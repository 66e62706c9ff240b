/*
 * Matches the current game against the parameters named in an achievement's target. The
 * constructor records which keys the target text holds and parses it once; Check then compares
 * only those fields with the live game, and the first mismatch answers false.
 */
#include "competition/AchievementTargetGameParams.h"

#include "competition/AchievementInfo.h"
#include "competition/AchievementTargets.h"
#include "course/ProceduralTerrain.h"
#include "round/GameInfo.h"
#include "round/GolfManager.h"

namespace Tarsel {

// The flags tell a missing key from a zero: {"numBots":0} demands a game without bots, while a
// target without that key accepts any number of them.
AchievementTargetGameParams::AchievementTargetGameParams(const AchievementInfo& info)
    : usesGameMode(info.target.find("gameMode") != std::string::npos),
      usesNumHoles(info.target.find("numHoles") != std::string::npos),
      usesNumPlayers(info.target.find("numPlayers") != std::string::npos),
      usesNumBots(info.target.find("numBots") != std::string::npos),
      usesOrography(info.target.find("orography") != std::string::npos),
      params_(ReadAchievementTarget<GameParamsInfo>(info.target, info.id)) {}

bool AchievementTargetGameParams::Check(const AchievementInfo&) const {
    GolfManager* gm = GolfManager::instance();
    GameInfo* game = gm != nullptr ? gm->GetGameInfo() : nullptr;
    if (game == nullptr || !params_) {
        return false;
    }
    // The mode is compared by its enum name as exact text, so upper and lower case count.
    if (usesGameMode && engine::EnumName(game->gameMode) != params_->gameMode) {
        return false;
    }
    if ((usesNumHoles && params_->numHoles != game->numHoles) ||
        (usesNumPlayers && params_->numPlayers != game->numPlayers) ||
        (usesNumBots && params_->numBots != game->numBots)) {
        return false;
    }
    if (usesOrography &&
        (!gm->proceduralTerrain || gm->proceduralTerrain->preset != params_->orography)) {
        return false;
    }
    return true;
}

}  // namespace Tarsel
