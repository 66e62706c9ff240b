#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}

namespace Tarsel {

// The bonus-points page: while it shows, the objects in `hide` that were shown are hidden, and
// only those are shown again when it closes.
class MenuRuvazo : public engine::Component {
public:
    std::vector<engine::Ref<engine::SceneObject>> hide;
    std::vector<engine::Ref<engine::SceneObject>> hidden;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Tarsel
