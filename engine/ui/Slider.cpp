/*
 * Turns a press or drag into a value. UpdateDrag finds how far along the rectangle's width the
 * pointer is, SetNormalizedValue maps that onto the range, and SetValue clamps it and tells the
 * listeners. A press goes through the base class first, so selection is requested before the value
 * changes.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/ui/EventData.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Slider::Slider(const Slider& other)
    : Selectable(other),
      minValue(other.minValue),
      maxValue(other.maxValue),
      wholeNumbers(other.wholeNumbers),
      value_(other.value_) {}

float Slider::Clamped(float value) const {
    // std::clamp needs its bounds in order, and minValue may be the larger one on a reversed
    // slider.
    const float low = std::min(minValue, maxValue);
    const float high = std::max(minValue, maxValue);
    float v = std::clamp(value, low, high);
    if (wholeNumbers) {
        v = std::round(v);
    }
    return v;
}

void Slider::SetValue(float value) {
    const float v = Clamped(value);
    // The clamped value is compared, so dragging on past an end does not notify again.
    if (v == value_) {
        return;
    }
    value_ = v;
    onValueChanged.Invoke(v);
}

void Slider::SetValueWithoutNotify(float value) {
    value_ = Clamped(value);
}

float Slider::normalizedValue() const {
    // Equal bounds would divide by zero. A reversed range works: from 10 to 0, a value of 7.5
    // gives -2.5 / -10 = 0.25.
    return maxValue == minValue ? 0.0f : (value_ - minValue) / (maxValue - minValue);
}

void Slider::SetNormalizedValue(float normalized) {
    SetValue(minValue + (maxValue - minValue) * std::clamp(normalized, 0.0f, 1.0f));
}

void Slider::UpdateDrag(const PointerEventData& eventData) {
    const RectTransform* rect = GetComponent<RectTransform>();
    if (rect == nullptr || !eventData.pointerCurrentRaycast.isValid()) {
        return;
    }
    const Vector3 local =
        transform().InverseTransformPoint(eventData.pointerCurrentRaycast.worldPosition);
    const Rect r = rect->rect();
    if (r.width > 0.0f) {
        // r.x is the left edge relative to the pivot. With a width of 200 and a centred pivot it
        // is -100, so a local x of 50 gives 150 / 200 = 0.75.
        SetNormalizedValue((local.x - r.x) / r.width);
    }
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    if (eventData.button == InputButton::Left && IsInteractable()) {
        UpdateDrag(eventData);
    }
}

void Slider::OnDrag(PointerEventData& eventData) {
    if (eventData.button == InputButton::Left && IsInteractable()) {
        UpdateDrag(eventData);
    }
}

void Slider::OnInitializePotentialDrag(PointerEventData& eventData) {
    // The slider follows the pointer from the first movement.
    eventData.useDragThreshold = false;
}

}  // namespace engine
