#pragma once

#include "round/ScoreLogicStrokes.h"

namespace Tarsel {

// Scoring of the putting green and of mini golf.
class ScoreLogicPG : public ScoreLogicStrokes<ScorePlayerDataStrokes> {
public:
    void Initialize() override;
    // After the last player in turn order holes out, the next hole is played.
    void UpdateScore() override;
};

}  // namespace Tarsel
