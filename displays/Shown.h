#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RichText.h"

namespace Tarsel {

// Shows or hides a display's optional part; an absent one is left alone.
inline void SetShown(const engine::Ref<engine::SceneObject>& object, bool shown) {
    if (object) {
        object->SetActive(shown);
    }
}

inline void SetShown(const engine::Ref<engine::RichText>& text, bool shown) {
    if (text) {
        text->gameObject().SetActive(shown);
    }
}

}  // namespace Tarsel
