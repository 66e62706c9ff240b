#pragma once

#include <memory>

#include "round/GameCodes.h"

namespace Tarsel {

class IGameLogic;

// Builds the game logic of a mode.
class GameLogicFactory {
public:
    // A new logic for `type`. Match, Medal and None have none: std::out_of_range.
    static std::unique_ptr<IGameLogic> CreateGameLogic(ScoreType type);
    // Whether `type` is a mode with a logic (records from outside may name any number).
    static bool HasGameLogic(ScoreType type);
};

}  // namespace Tarsel
