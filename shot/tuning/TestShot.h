#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace Tarsel {

class Club;

// Two screen buttons that fire the selected club's test shot from the values set here: one from
// a club delivery, one from launch numbers.
class TestShot : public engine::Component {
public:
    engine::Vector3 clubPathSideDir{-1.0f, 0.0f, 0.0f};
    float faceAngle = 0.0f;
    float attackAngle = 0.0f;
    float forcedPitch = 0.0f;
    // mph.
    float clubHeadSpeed = 0.0f;
    float launchAngle = 0.0f;
    // mph.
    float ballSpeed = 0.0f;
    // rpm.
    float spinRate = 0.0f;
    float spinAxisDeg = 0.0f;

    void Update() override;

    void ShotByClubParams();
    void ShotByBallParams();
};

}  // namespace Tarsel
