#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "course/ProceduralTerrain.h"
#include "engine/math/Vector2.h"
#include "engine/net/Record.h"
#include "round/SavedGame.h"
#include "round/ScorePlayerDataStrokes.h"

namespace Tarsel {

// A saved putting-green game: the generated green, the hole being played and the scores.
struct SavedGamePG : SavedGame {
    engine::Vector2 origin;
    std::vector<TerrainCell> holesPos;
    std::int32_t orography = 0;
    std::int32_t greenSpeed = 0;
    std::int32_t currentHole = 0;
    ScorePlayerDataStrokes score;
    ScorePlayerDataStrokes scoreBot;
    // The later computer opponents' records (turn indexes 2 and up), so that a game against
    // several opponents resumes with all their scores.
    std::vector<ScorePlayerDataStrokes> scoreBots;

    std::optional<std::string> Check() const override;
};
ENGINE_RECORD_DERIVED(SavedGamePG, SavedGame, origin, holesPos, orography, greenSpeed, currentHole,
                      score, scoreBot, scoreBots);

}  // namespace Tarsel
