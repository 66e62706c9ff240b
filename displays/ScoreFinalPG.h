#pragma once

#include "displays/ScoreFinalBase.h"
#include "engine/core/Ref.h"

namespace Tarsel {

class ScoreCurrentPG;

// The end of a putting-green or mini-golf game: the outcome over the green strip as a summary.
class ScoreFinalPG : public ScoreFinalBase {
public:
    engine::Ref<ScoreCurrentPG> scorePanel;
    engine::Ref<SetTextLocalizationComponent> txtPlayAgain;

    void Open() override;
};

}  // namespace Tarsel
