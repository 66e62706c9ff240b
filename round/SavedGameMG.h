#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/net/Record.h"
#include "round/SavedGame.h"
#include "round/ScorePlayerDataStrokes.h"

namespace Tarsel {

// A saved mini-golf game: the hole being played and the scores.
struct SavedGameMG : SavedGame {
    std::int32_t currentHole = 0;
    ScorePlayerDataStrokes score;
    ScorePlayerDataStrokes scoreBot;
    // The later computer opponents' records (turn indexes 2 and up), so that a game against
    // several opponents resumes with all their scores.
    std::vector<ScorePlayerDataStrokes> scoreBots;

    std::optional<std::string> Check() const override;
};
ENGINE_RECORD_DERIVED(SavedGameMG, SavedGame, currentHole, score, scoreBot, scoreBots);

}  // namespace Tarsel
