#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "shot/Swing.h"

namespace Tarsel {

// The club's swoosh knobs on the developer panel.
class DebugClubWind : public engine::Component {
public:
    engine::Ref<ClubWindSound> windSound;

    void SetMinSpeed(float v);
    void SetMaxSpeed(float v);
    void SetExponent(float v);
    void SetPitchFactor(float v);
    void SetMinPitch(float v);

private:
    ClubWindSound* Sound();
};

}  // namespace Tarsel
