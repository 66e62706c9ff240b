#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/net/Record.h"
#include "round/SavedGame.h"
#include "round/ScoreDataZELK.h"

namespace Tarsel {

// A saved target-shot game: the event being played and the scores.
struct SavedGameZELK : SavedGame {
    std::int32_t currentEvent = 0;
    bool puttingFromPitch = false;
    ScoreDataZELK score;
    ScoreDataZELK scoreBot;
    // The later computer opponents' records (turn indexes 2 and up), so that a game against
    // several opponents resumes with all their scores.
    std::vector<ScoreDataZELK> scoreBots;

    std::optional<std::string> Check() const override;
};
ENGINE_RECORD_DERIVED(SavedGameZELK, SavedGame, currentEvent, puttingFromPitch, score, scoreBot,
                      scoreBots);

}  // namespace Tarsel
