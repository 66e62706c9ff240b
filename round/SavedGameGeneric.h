#pragma once

#include <string>

#include "engine/net/Record.h"
#include "round/GameCodes.h"

namespace Tarsel {

// The envelope stored in a slot: the mode, which tells which record the text holds, and the
// JSON text of that record.
struct SavedGameGeneric {
    ScoreType scoreType = ScoreType::None;
    std::string savedGame;
};
ENGINE_RECORD(SavedGameGeneric, scoreType, savedGame);

}  // namespace Tarsel
