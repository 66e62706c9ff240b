#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "platform/SelectorBase.h"

namespace Tarsel {

// One scene object of a set active at a time (scene variants, titles).
class ObjectSelector : public SelectorBase<engine::Ref<engine::SceneObject>> {
public:
    // Selects `index` and gives the selected object's component C, or none.
    template <class C>
    C* SelectAs(int index) {
        engine::Ref<engine::SceneObject> chosen = Select(index);
        return chosen ? chosen->GetComponent<C>() : nullptr;
    }

protected:
    void OnSelect(const engine::Ref<engine::SceneObject>& selected) override {
        for (const auto& object : objects) {
            if (object) {
                object->SetActive(false);
            }
        }
        if (selected) {
            selected->SetActive(true);
        }
    }
};

}  // namespace Tarsel
