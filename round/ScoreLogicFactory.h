#pragma once

#include <memory>

#include "round/GameCodes.h"

namespace Tarsel {

class ScoreLogicBase;

// Builds the score logic of a mode.
class ScoreLogicFactory {
public:
    // A new score logic for `type`. Match, Medal and None have none: std::out_of_range.
    static std::unique_ptr<ScoreLogicBase> CreateScoreLogic(ScoreType type);
};

}  // namespace Tarsel
