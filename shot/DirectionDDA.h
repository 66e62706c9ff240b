#pragma once

#include <string>

#include "engine/math/Vector3.h"
#include "shot/DDABase.h"

namespace Tarsel {

// Turns the launch of a bad shot toward the hole, or toward the nearest good point of the
// course, by a share of the angle that depends on the predicted surface.
class DirectionDDA : public DDABase {
public:
    float correctionFactorGreen = 0.5f;
    float correctionFactorFairway = 0.2f;
    float correctionFactorFirstCut = 0.4f;
    float correctionFactorOut = 0.7f;

    std::string GetPrefsToken() const override { return "ddaDirectionLevel"; }
    bool CheckConditions() override;
    bool BadPrediction() override;
    void CorrectByDDA() override;

    engine::Vector3 GetTargetPosition() const;
    float GetCorrectionFactor() const;
};

}  // namespace Tarsel
