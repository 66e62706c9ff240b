/*
 * Turns a list of pars and stroke indexes into a game record, then sets up a golf manager to score
 * it. StartCourseScoring reads the holes, game mode and hole set from the record, so
 * MakeCourseGame has to fill it first.
 */
#include "tests/support/CourseGame.h"

#include <string>

#include "round/GameInfo.h"
#include "round/GameLogicFactory.h"
#include "round/GolfManager.h"
#include "round/ScoreLogicGC.h"

namespace golftest {

using namespace Tarsel;

std::shared_ptr<GameInfo> MakeCourseGame(std::shared_ptr<GameInfo> game, int players,
                                         const std::vector<CourseHole>& holes,
                                         ScoringMode variant) {
    game->numPlayers = players;
    game->numHoles = static_cast<int>(holes.size());
    game->scoringVariant = static_cast<int>(variant);
    // Holes already in the record are dropped, so the list matches numHoles.
    game->holesInfo.clear();
    for (std::size_t h = 0; h < holes.size(); ++h) {
        HolesInfo info;
        info.holeNum = static_cast<int>(h) + 1;
        info.name = "Hole " + std::to_string(h + 1);
        info.par = holes[h].par;
        info.handicap = holes[h].strokeIndex;
        game->holesInfo.push_back(info);
    }
    return game;
}

ScoreLogicGC& StartCourseScoring(GolfManager& gm, const std::shared_ptr<GameInfo>& game) {
    gm.gameLogic = GameLogicFactory::CreateGameLogic(ScoreType::Classic);
    gm.gameLogic->Initialize(game);
    gm.mainMenu = false;
    gm.gameMode = game->gameMode;
    gm.scoreType = ScoreType::Classic;
    ScoreLogicGC& score = *gm.GetScoreLogic<ScoreLogicGC>();
    // The score logic exists once the game logic is initialized; it gets the hole set and holes
    // before its own Initialize.
    score.holeSet = game->holeSet;
    score.SetCourseInfo(game->holesInfo);
    score.Initialize();
    return score;
}

}  // namespace golftest
