#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

namespace engine {

class RectTransform;

// A value between minValue and maxValue set by pressing or dragging along the slider's
// rectangle (left to right), or from code.
class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    Slider() = default;
    // A copy keeps the range and value but starts without listeners.
    Slider(const Slider& other);

    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;

    float value() const { return value_; }
    // Clamped to the range (and rounded with wholeNumbers); listeners hear real changes only.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float normalizedValue() const;
    void SetNormalizedValue(float normalized);

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;

    Event<float> onValueChanged;

private:
    float Clamped(float value) const;
    void UpdateDrag(const PointerEventData& eventData);

    float value_ = 0.0f;
};

}  // namespace engine
