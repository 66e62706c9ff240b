#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace Tarsel {

// Switches other objects on when enabled (`enableObjects`) and off when disabled
// (`disableObjects`): two separate lists.
class EnableAlso : public engine::Component {
public:
    std::vector<engine::Ref<engine::SceneObject>> enableObjects;
    std::vector<engine::Ref<engine::SceneObject>> disableObjects;

    void OnEnable() override { Set(enableObjects, true); }
    void OnDisable() override { Set(disableObjects, false); }

private:
    static void Set(const std::vector<engine::Ref<engine::SceneObject>>& objects, bool active) {
        for (const auto& object : objects) {
            if (object) {
                object->SetActive(active);
            }
        }
    }
};

}  // namespace Tarsel
