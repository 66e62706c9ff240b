#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

class RectTransform;

// A view onto content larger than itself: the content moves under the view when dragged or
// scrolled, kept within its edges (the view's own rectangle is the viewport).
class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    ScrollRect() = default;
    ScrollRect(const ScrollRect& other);

    Ref<RectTransform> content;
    bool horizontal = true;
    bool vertical = true;
    float scrollSensitivity = 1.0f;

    // 0 to 1 on each axis: (0, 0) shows the bottom left of the content, (0, 1) its top left.
    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(const Vector2& position);

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnScroll(PointerEventData& eventData) override;

    bool dragging() const { return dragging_; }

    Event<Vector2> onValueChanged;

private:
    // How far the content may travel on each axis (zero when it fits the view).
    Vector2 Travel() const;
    void SetContentPosition(Vector2 position);
    bool PointerInView(const PointerEventData& eventData, Vector2& local) const;

    bool dragging_ = false;
    Vector2 pointerStart_;
    Vector2 contentStart_;
};

}  // namespace engine
