#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

namespace Tarsel {

// Buttons that fake a hit and drop the ball at a spot of a course scene, to test the lies.
class DebugPositions : public engine::Component {
public:
    static constexpr engine::Vector3 kLost{-87.0f, 15.46f, -28.9f};
    static constexpr engine::Vector3 kRough{-99.7f, 7.6f, -4.1f};
    static constexpr engine::Vector3 kOut{-93.43f, 7.6f, -72.33f};
    static constexpr engine::Vector3 kFlag{-171.8f, 9.0f, 4.13f};
    static constexpr engine::Vector3 kGreen{-280.831f, 0.175f, -36.954f};

    void SimulateLost() { Simulate(kLost); }
    void SimulateRough() { Simulate(kRough); }
    void SimulateOut() { Simulate(kOut); }
    void SimulateFlag() { Simulate(kFlag); }
    void SimulateGreen() { Simulate(kGreen); }
    // Half a metre above the hole.
    void SimulateHole();
    void SimulateOther(engine::Transform* target);

    // The ball's hit position saved, the selected club's hit raised, the ball put at p.
    void Simulate(const engine::Vector3& p);
};

}  // namespace Tarsel
