#pragma once

#include "core/SingletonComponent.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace Tarsel {

class Club;

// The developer panel's club readouts and the force knob of the selected club.
class DebugCanvas : public SingletonComponent<DebugCanvas> {
public:
    engine::Ref<engine::Text> txtHitSpeed;

    // The local player's selected club, or none.
    static Club* SelectedClub();

    // For two DebugFloat controls (the force of the selected club).
    float getForce() const;
    bool setForce(float force);

    void SetHitSpeed(float speed);
};

}  // namespace Tarsel
