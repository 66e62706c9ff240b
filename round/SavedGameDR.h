#pragma once

#include <optional>
#include <string>

#include "engine/net/Record.h"
#include "round/SavedGame.h"
#include "round/ScoreDataDR.h"

namespace Tarsel {

// A saved driving-range game: the scores.
struct SavedGameDR : SavedGame {
    ScoreDataDR score;
    ScoreDataDR scoreBot;

    std::optional<std::string> Check() const override;
};
ENGINE_RECORD_DERIVED(SavedGameDR, SavedGame, score, scoreBot);

}  // namespace Tarsel
