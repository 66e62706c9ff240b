#pragma once

#include "engine/net/Record.h"
#include "round/ScorePlayerDataShots.h"
#include "round/ShotInfo.h"

namespace Tarsel {

// One player's record on the driving range: his best shot.
struct ScoreDataDR : ScorePlayerDataShots {
    ShotInfo bestShot;
    ShotInfo currentShot;
};
ENGINE_RECORD_DERIVED(ScoreDataDR, ScorePlayerDataShots, bestShot, currentShot);

}  // namespace Tarsel
