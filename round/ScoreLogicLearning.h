#pragma once

#include "round/ScoreLogicGC.h"

namespace Tarsel {

// A lesson is not scored and never finishes by itself.
class ScoreLogicLearning : public ScoreLogicGC {
public:
    int GetShotNum() override { return 0; }
    int GetShotNum(int) override { return 0; }
    bool IsFinished() override { return false; }
    bool IsFinishedTarget() override { return false; }
    void OnPlaceBall() override {}
    void OnClubHit() override {}
    void OnNextAttempt() override {}
    void UpdateScore() override {}
    void SaveRanking() override {}
};

}  // namespace Tarsel
