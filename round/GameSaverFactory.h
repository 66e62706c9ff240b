#pragma once

#include <memory>

#include "round/GameCodes.h"

namespace Tarsel {

class IGameSaver;

// Builds the saver of a mode. Lessons and the code-table types have none.
class GameSaverFactory {
public:
    // A new saver for `type`, or none when the mode is never saved.
    static std::unique_ptr<IGameSaver> CreateGameSaver(ScoreType type);
    static bool HasGameSaver(ScoreType type);
};

}  // namespace Tarsel
