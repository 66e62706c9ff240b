#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Log.h"

namespace Tarsel {

// A scene selector: one of its entries is the selected one. Subclasses say what selecting an
// entry does (OnSelect; an empty entry means nothing is selected).
template <class T>
class SelectorBase : public engine::Component {
public:
    std::vector<T> objects;
    int defaultSelected = -1;

    void Start() override {
        if (defaultSelected >= 0) {
            Select(defaultSelected);
        }
    }

    // The entry at `index`; out of range: a warning, nothing selected, and the index kept.
    T Select(int index) {
        if (index >= 0 && index < static_cast<int>(objects.size())) {
            T entry = objects[static_cast<std::size_t>(index)];
            OnSelect(entry);
            selected_ = index;
            return entry;
        }
        engine::Log::Warning("ObjectSelector: Object index out of range: " + std::to_string(index));
        OnSelect(T{});
        selected_ = index;
        return T{};
    }
    void SelectFromUI(int index) { Select(index); }
    void SelectNone() {
        OnSelect(T{});
        selected_ = -1;
    }
    int GetSelectedIndex() const { return selected_; }
    int selected() const { return selected_; }
    // The entry at `selected`; none after SelectNone or an out-of-range Select.
    T GetSelected() const { return GetByIndex(selected_); }
    // None outside the entries.
    T GetByIndex(int index) const {
        if (index >= 0 && index < static_cast<int>(objects.size())) {
            return objects[static_cast<std::size_t>(index)];
        }
        return T{};
    }

protected:
    virtual void OnSelect(const T&) {}

private:
    int selected_ = 0;
};

}  // namespace Tarsel
