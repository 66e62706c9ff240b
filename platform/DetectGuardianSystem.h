#pragma once

#include "engine/core/Component.h"

namespace Tarsel {

// The warning that the ball lies outside the play area; this component sits on the warning
// object itself. It shows half a second after a check finds the ball outside, together with
// the play area's centre marker, and goes as soon as the ball is inside again.
class DetectGuardianSystem : public engine::Component {
public:
    static constexpr float kShowDelay = 0.5f;

    // Checks the ball now; the warning follows after the delay when it is outside.
    void CheckBall();
    // While the warning shows, it hides as soon as the ball is back inside.
    void Update() override;

    void _CheckBall(bool disableOnly, bool immediate);
};

}  // namespace Tarsel
