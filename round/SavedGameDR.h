#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/net/Record.h"
#include "round/SavedGame.h"
#include "round/ScoreDataDR.h"

namespace Tarsel {

// A saved driving-range game: the scores.
struct SavedGameDR : SavedGame {
    ScoreDataDR score;
    ScoreDataDR scoreBot;
    // The later computer opponents' records (turn indexes 2 and up), so that a game against
    // several opponents resumes with all their scores.
    std::vector<ScoreDataDR> scoreBots;

    std::optional<std::string> Check() const override;
};
ENGINE_RECORD_DERIVED(SavedGameDR, SavedGame, score, scoreBot, scoreBots);

}  // namespace Tarsel
