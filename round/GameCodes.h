#pragma once

#include "engine/core/EnumNames.h"

namespace Tarsel {

// The mode of a game. Match, Medal and None are only codes of other tables.
ENGINE_ENUM(ScoreType, "Tarsel.ScoreType", Classic, Points, Distance, PuttingGreen, Minigolf,
            Learning, Match, Medal, None)

// How a game is played.
ENGINE_ENUM(GameMode, "Tarsel.GameMode", Practice, Competition, Tournament, Individual, Online,
            Learning)

// The scoring variant of a course game (`GameInfo.scoringVariant`).
ENGINE_ENUM(ScoringMode, "Tarsel.ScoringMode", Match, Medal, Stableford, None)

// Kind of a target-shot coin prize.
ENGINE_ENUM(PrizeType, "Tarsel.PrizeType", Achievement, Attempt1, Attempt2, Attempt3, AttemptN)

// How a mode starts its scene.
ENGINE_ENUM(StartSceneMode, "Tarsel.StartSceneMode", Immediate, Reload, Restart)

// The loadable game scenes; a member's name is the scene's name.
ENGINE_ENUM(GolfScene, "Tarsel.GolfScene", Forest, Tropical, PGProcedural, ForestClassic,
            QuenbyClassic, TropicalClassic, DubaiClassic, DubaiClassic17, ForestDR, ForestPG,
            ForestMG, ForestZELK, TropicalZELK)

// The build edition.
ENGINE_ENUM(GameVersion, "Tarsel.GameVersion", ZELK2019, ZELK2020, ZELK2020Alpha, ZELK2020Beta,
            ZELK2020RC, Stroma, DravelShow, ZELK2020RCGo, ZELK2020AlphaGo)

}  // namespace Tarsel
