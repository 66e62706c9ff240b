#pragma once

#include <string>

#include "engine/math/Vector3.h"
#include "shot/DDABase.h"

namespace Tarsel {

// Draws a putt on the green toward the cup while it rolls: its direction turns toward the hole
// and its speed toward a good rolling speed, more so the nearer the ball comes.
class PuttDDA : public DDABase {
public:
    float maxRadius = 15.0f;
    float minRadius = 3.0f;
    float averageVelocity = 1.0f;
    float velocityMargin = 1.2f;
    float velocityFactor = 1.0f;
    float directionFactor = 1.0f;

    engine::Vector3 shotPosition;
    float shotDistance = 0.0f;
    float minDistanceToHole = 10000.0f;
    engine::Vector3 positionAtMinDistanceToHole;
    float velocityAtMinDistanceToHole = 0.0f;

    std::string GetPrefsToken() const override { return "ddaPuttLevel"; }
    bool CheckConditions() override;
    void OnClubHit() override;
    void CorrectByDDA() override {}
    void OnStopBall();
    void OnWaitBall() {}
    // How far the putt missed: the speed error at its closest approach plus its angle off the
    // line to the hole, in quarter turns.
    float MissMeasure() const;

    void LateUpdate() override;
};

}  // namespace Tarsel
