#pragma once

#include <string>

#include "shot/DDABase.h"

namespace Tarsel {

// Scales the ball's launch speed so that a bad shot carries to the green when it is in reach,
// else to good ground beyond the predicted landing.
class ForceDDA : public DDABase {
public:
    float correctionFactor = 0.7f;
    float testStepSize = 5.0f;

    std::string GetPrefsToken() const override { return "ddaForceLevel"; }
    bool CheckConditions() override;
    bool BadPrediction() override;
    void CorrectByDDA() override;

    void TryToHitGreen();
    void AvoidLateralHazard();
};

}  // namespace Tarsel
