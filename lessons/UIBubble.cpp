/*
 * Places a speech bubble, sets its text and shows it once it passes the fit check. OnCreate has to
 * run first, since it caches the two rectangles that placing and checking use. The shorter
 * ShowBubble overloads fill in the missing values and end in the one that takes a position and a
 * size.
 */
#include "lessons/UIBubble.h"

#include <stdexcept>

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"

namespace Tarsel {

void UIBubble::OnCreate() {
    _frameRect = GetComponent<engine::RectTransform>();
    if (_bubble) {
        _bubbleRect = _bubble->GetComponent<engine::RectTransform>();
    }
}

engine::Vector2 UIBubble::GetSizeFromRatio(float) {
    return {1.0f, 1.0f};
}

void UIBubble::ShowBubble(const std::string& text) {
    ShowBubble(_defaultBubblePosition, _defaultBubbleSize, text);
}

void UIBubble::ShowBubble(float ratio, const std::string& text) {
    ShowBubble(_defaultBubblePosition, GetSizeFromRatio(ratio), text);
}

void UIBubble::ShowBubble(const engine::Vector2& position, float ratio, const std::string& text) {
    ShowBubble(position, GetSizeFromRatio(ratio), text);
}

void UIBubble::ShowBubble(float xPos, float yPos, float width, float height,
                          const std::string& text) {
    ShowBubble(engine::Vector2(xPos, yPos), engine::Vector2(width, height), text);
}

void UIBubble::ShowBubble(const engine::Vector2& position, const engine::Vector2& size,
                          const std::string& text) {
    if (engine::RectTransform* rect = _bubbleRect.get()) {
        rect->SetAnchoredPosition(position);
        rect->sizeDelta = size;
    }
    if (_bubbleText) {
        _bubbleText->SetText(text);
    }
    // The check reads the rectangle just written, so it has to follow the resize. When it throws,
    // the new size and text stay and the bubble keeps its earlier active state.
    if (!CheckValidBubblePosition()) {
        throw std::invalid_argument("Thats not a valid Bubble position/size");
    }
    SetBubbleActive(true);
}

void UIBubble::SetBubbleActive(bool active) {
    if (_bubble) {
        _bubble->gameObject().SetActive(active);
    }
}

bool UIBubble::CheckValidBubblePosition() const {
    const engine::RectTransform* frame = _frameRect.get();
    const engine::RectTransform* bubble = _bubbleRect.get();
    // Without both rectangles nothing can be compared, so ShowBubble throws.
    if (frame == nullptr || bubble == nullptr) {
        return false;
    }
    const engine::Rect f = frame->rect();
    const engine::Rect b = bubble->rect();
    // Taking the centre off leaves the half extents around zero: a bubble 300 wide spans -150 to
    // 150 and fits a frame from -200 to 200. Equal edges still pass.
    const engine::Vector2 c = b.center();
    return f.xMin() <= b.xMin() - c.x && f.yMin() <= b.yMin() - c.y && f.xMax() >= b.xMax() - c.x &&
           f.yMax() >= b.yMax() - c.y;
}

}  // namespace Tarsel
