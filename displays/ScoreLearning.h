#pragma once

#include "engine/core/Ref.h"
#include "platform/PanelBase.h"

namespace Tarsel {

class ScoreLogicLearning;

// The lesson mode's score display: the lesson keeps its own screens, so it shows nothing.
class ScoreLearning : public PanelBase {
public:
    void Initialize() override;
    void UpdatePanel() override {}

    ScoreLogicLearning* scoreLogic = nullptr;
};

}  // namespace Tarsel
