/*
 * Declares a panel with a parallel set of members for force, direction and putt: a corrector, a
 * number input, an override checkbox and a level readout. The Debug methods only display a level,
 * while the Set methods change the correctors. References may stay empty, in which case the
 * matching action is skipped.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RichText.h"
#include "platform/Checkbox.h"
#include "platform/NumberInput.h"
#include "shot/DirectionDDA.h"
#include "shot/ForceDDA.h"
#include "shot/PuttDDA.h"

namespace Tarsel {

// The developer panel of the adaptive correction: it shows the three levels and overrides and
// tunes every value of the correctors.
class DebugDDA : public engine::Component {
public:
    engine::Ref<ForceDDA> force;
    engine::Ref<DirectionDDA> direction;
    engine::Ref<PuttDDA> putt;
    // Read when the matching override checkbox is switched on, to supply the manual level.
    engine::Ref<NumberInput> forceInput;
    engine::Ref<NumberInput> directionInput;
    engine::Ref<NumberInput> puttInput;
    engine::Ref<Checkbox> forceOverride;
    engine::Ref<Checkbox> directionOverride;
    engine::Ref<Checkbox> puttOverride;
    engine::Ref<engine::RichText> forceLevelText;
    engine::Ref<engine::RichText> directionLevelText;
    engine::Ref<engine::RichText> puttLevelText;

    // Display only: the corrector's own level is not affected.
    void DebugForceLevel(float level);
    void DebugDirectionLevel(float level);
    void DebugPuttLevel(float level);
    // These three also turn the matching override on.
    void SetForceLevel(float n);
    void SetDirectionLevel(float n);
    void SetPuttLevel(float n);
    void SetForceOverride(const Checkbox& checkbox);
    void SetDirectionOverride(const Checkbox& checkbox);
    void SetPuttOverride(const Checkbox& checkbox);
    // The step sizes go to all three correctors at once.
    void SetIncrement(float n);
    void SetDecrement(float n);
    void SetDirectionFactor(float n);
    void SetMaxDirectionError(float n);
    void SetMaxForceError(float n);
    void SetForceFactor(float n);
    void SetPuttDirectionFactor(float n);
    void SetPuttVelocityFactor(float n);
    void SetMinForceToApply(float n);
    void RestartDDA();
    void SetLimitedByHandicap(const Checkbox& checkbox);
};

}  // namespace Tarsel
