#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace Tarsel {

// A hazard or out-of-bounds zone drawn only while the player holds a grip button.
class VisibleZone : public engine::Component {
public:
    engine::Color color;

    void Start() override;
    void Update() override;
};

}  // namespace Tarsel
