/*
 * Looks up screen entries by EScreenPart key through the KeyedRegistry base, with KeyOf supplying
 * each entry's key.
 */
#pragma once

#include "engine/core/SceneObject.h"
#include "lessons/KeyedRegistry.h"

namespace Tarsel {

ENGINE_ENUM(EScreenPart, "Tarsel.EScreenPart", none, full, left, right)

struct ScreenObjectReference {
    EScreenPart m_eScreenObject = EScreenPart::none;
    engine::Ref<engine::SceneObject> m_ScreenObject;
};

class ScreenObjectReferenceContainer
    : public KeyedRegistry<ScreenObjectReferenceContainer, EScreenPart, ScreenObjectReference> {
public:
    static EScreenPart KeyOf(const ScreenObjectReference& e) { return e.m_eScreenObject; }
    // Returns the whole entry, so a caller has to test the pointer and then m_ScreenObject, which
    // can be empty by itself.
    const ScreenObjectReference* GetScreenObject(EScreenPart key) const {
        return Find(key, "ScreenObject [");
    }
};

}  // namespace Tarsel
