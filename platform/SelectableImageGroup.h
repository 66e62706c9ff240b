/*
 * Keeps two independent flags, selected and highlighted, and repaints a set of images whenever
 * either is set. One colour is worked out from both flags and given to the whole set, while a
 * second set of objects is switched by selection alone.
 */
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Color.h"
#include "engine/ui/Image.h"

namespace Tarsel {

// The selected and highlighted look of a table row: the selection wins over the highlight.
class SelectableImageGroup : public engine::Component {
public:
    std::vector<engine::Ref<engine::Image>> images;
    std::vector<engine::Ref<engine::SceneObject>> enableObjects;
    engine::Color normalColor;
    engine::Color highlightedColor;
    engine::Color selectedColor;
    bool IsHighlighted = false;
    bool IsSelected = false;

    virtual engine::Color GetNonSelectedColor() const { return normalColor; }
    virtual void Select(bool select) {
        IsSelected = select;
        Paint();
        // These objects follow the selection only; highlighting a row does not show them.
        for (const auto& object : enableObjects) {
            if (object) {
                object->SetActive(select);
            }
        }
    }
    virtual void Highlight(bool highlight) {
        IsHighlighted = highlight;
        Paint();
    }

private:
    // Works from both flags, so the calls may come in either order: a row selected while
    // highlighted shows selectedColor, and Select(false) then brings back highlightedColor, not
    // normalColor.
    void Paint() {
        const engine::Color& shown =
            IsSelected ? selectedColor : (IsHighlighted ? highlightedColor : normalColor);
        for (const auto& image : images) {
            if (image) {
                image->SetColor(shown);
            }
        }
    }
};

// A named list of scene objects kept with the scene.
class ObjectGroup : public engine::Component {
public:
    std::vector<engine::Ref<engine::SceneObject>> objects;
};

}  // namespace Tarsel
