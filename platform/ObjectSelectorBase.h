#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Log.h"

namespace Tarsel {

// A choice of one of its objects by index: every other one is deselected first. The base does
// nothing on select and deselect; what they mean is the subclass's.
template <class T>
class ObjectSelectorBase : public engine::Component {
public:
    std::vector<T> objects;

    virtual void SelectIndex(int index) {
        if (index >= 0 && static_cast<std::size_t>(index) < objects.size()) {
            for (T& entry : objects) {
                if (entry) {
                    Deselect(entry);
                }
            }
            if (T& chosen = objects[static_cast<std::size_t>(index)]) {
                Select(chosen);
                return;
            }
        }
        engine::Log::Error("Object for index " + std::to_string(index) + " not set");
    }
    virtual void Select(T& /*obj*/) {}
    virtual void Deselect(T& /*obj*/) {}
};

}  // namespace Tarsel
