#pragma once

#include <memory>
#include <vector>

#include "round/GameCodes.h"

namespace Tarsel {
class GolfManager;
class ScoreLogicGC;
struct GameInfo;
}  // namespace Tarsel

namespace golftest {

struct CourseHole {
    int par;
    int strokeIndex;
};

// `game` (a course game record) made a round of `holes`, numbered from 1, for `players`.
std::shared_ptr<Tarsel::GameInfo> MakeCourseGame(std::shared_ptr<Tarsel::GameInfo> game,
                                                 int players, const std::vector<CourseHole>& holes,
                                                 Tarsel::ScoringMode variant);
// The game and its score logic built as a game start builds them, without playing shots.
Tarsel::ScoreLogicGC& StartCourseScoring(Tarsel::GolfManager& gm,
                                         const std::shared_ptr<Tarsel::GameInfo>& game);

}  // namespace golftest
