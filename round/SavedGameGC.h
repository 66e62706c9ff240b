#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/net/Record.h"
#include "round/SavedGame.h"
#include "round/ScorePlayerDataGC.h"

namespace Tarsel {

// A saved course-play game: the hole being played and the scores.
struct SavedGameGC : SavedGame {
    std::int32_t currentHole = 0;
    ScorePlayerDataGC score;
    ScorePlayerDataGC scoreBot;
    // The later computer opponents' records (turn indexes 2 and up), so that a game against
    // several opponents resumes with all their scores.
    std::vector<ScorePlayerDataGC> scoreBots;

    std::optional<std::string> Check() const override;
};
ENGINE_RECORD_DERIVED(SavedGameGC, SavedGame, currentHole, score, scoreBot, scoreBots);

}  // namespace Tarsel
