#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace Tarsel {

class HoleMaker;

// On a course hole's cup object: when the hole starts in course play it fills the cup modelled
// in the green under the object and cuts a new one at the day's pin, then moves onto it.
class HoleSetter : public engine::Component {
public:
    static constexpr const char* kTerrainLayerName = "terrain";

    bool plugHole = true;
    float radius = 0.06f;
    float depth = 0.17f;
    float yOffset = 0.0747f;
    engine::Vector3 rotation{0.0f, -3.6f, 0.0f};
    bool testMode = false;

    void EnablePlugHole(bool enable) { plugHole = enable; }
    void SetYOffset(float y) { yOffset = y; }
    // Plugs the old cup (when asked) and cuts one at (x, z); false when no cup was cut, and the
    // object then stays where it was.
    bool MakeHole(float x, float y, float z);

    void Start() override;
};

}  // namespace Tarsel
