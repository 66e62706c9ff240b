/*
 * Switches the screen to the message of one club type, hiding the other children except those with
 * a ClubHint.
 */
#include "account/MenuNoEquipment.h"

#include <cstddef>

#include "account/ClubHint.h"
#include "engine/core/Transform.h"

namespace Tarsel {

void MenuNoEquipment::SetType(ClubType type) {
    engine::Transform& self = transform();
    for (int i = 0; i < self.childCount(); ++i) {
        engine::SceneObject& child = self.GetChild(i)->gameObject();
        if (child.GetComponent<ClubHint>() == nullptr) {
            child.SetActive(false);
        }
    }
    // Hiding comes first, so the chosen message ends up visible even if it is one of the children.
    const auto index = static_cast<std::size_t>(type);
    if (index < options.size() && options[index]) {
        options[index]->SetActive(true);
    }
    clubType = type;
}

}  // namespace Tarsel
