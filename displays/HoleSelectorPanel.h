#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "platform/PanelBase.h"

namespace engine {
class Transform;
}

namespace Tarsel {

// One page of the course-practice hole buttons: the page's holes in a row that ends where a
// full row ends.
class HoleSelectorPanel : public PanelBase {
public:
    // One per hole of a page; what a button does is bound in the scene.
    std::vector<engine::Ref<engine::Transform>> buttons;
    std::int32_t maxHoles = 9;
    float holeSeparation = 55.0f;
    engine::Ref<engine::Transform> prevButton;
    // Index of the page's first hole; above 8 marks the second page.
    std::int32_t firstHole = 0;

    void Initialize() override;
};

}  // namespace Tarsel
