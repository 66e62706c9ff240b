#pragma once

#include "course/ConformBase.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"

namespace Tarsel {

// The wind indicator beside the player while a grip is held: a rose turned to the hole's north
// and an arrow turned to the wind, with its speed in the player's units.
class WindRose : public engine::Component {
public:
    // Metres to the player's side (the other side for a left-handed player).
    float distance = 1.5f;
    // The whole indicator, laid on the ground.
    engine::Ref<QuadConform> container;
    engine::Ref<engine::Transform> canvasContainer;
    engine::Ref<engine::Transform> rose;
    engine::Ref<engine::Transform> arrow;
    engine::Ref<engine::Text> txtWind;

    void Update() override;

    // Whether the rose may show now (mode, model and a held grip).
    static bool ShouldShow();

private:
    void Place();
};

}  // namespace Tarsel
