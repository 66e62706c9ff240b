/*
 * Hides a set of objects while enabled and restores them afterwards. OnEnable records what it hid,
 * so objects that were already inactive stay so.
 */
#include "displays/MenuRuvazo.h"

#include "engine/core/SceneObject.h"

namespace Tarsel {

void MenuRuvazo::OnEnable() {
    for (const auto& object : hide) {
        if (object && object->activeSelf()) {
            object->SetActive(false);
            hidden.push_back(object);
        }
    }
}

void MenuRuvazo::OnDisable() {
    for (const auto& object : hidden) {
        if (object) {
            object->SetActive(true);
        }
    }
    hidden.clear();
}

}  // namespace Tarsel
