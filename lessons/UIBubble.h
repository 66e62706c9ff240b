#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace engine {
class Image;
class RectTransform;
class RichText;
}  // namespace engine

namespace Tarsel {

// A speech bubble: a text box placed inside the component's own rectangle.
class UIBubble : public engine::Component {
public:
    engine::Ref<engine::Image> _bubble;
    engine::Ref<engine::Image> _tip;
    engine::Ref<engine::RichText> _bubbleText;
    engine::Vector2 _defaultBubbleSize{1.0f, 1.0f};
    engine::Vector2 _defaultBubblePosition{0.0f, 0.0f};

    void OnCreate() override;

    void ShowBubble(const std::string& text);
    void ShowBubble(float ratio, const std::string& text);
    void ShowBubble(const engine::Vector2& position, float ratio, const std::string& text);
    void ShowBubble(float xPos, float yPos, float width, float height, const std::string& text);
    // Throws std::invalid_argument when the bubble does not fit its frame.
    void ShowBubble(const engine::Vector2& position, const engine::Vector2& size,
                    const std::string& text);
    void SetBubbleActive(bool active);
    bool CheckValidBubblePosition() const;
    static engine::Vector2 GetSizeFromRatio(float ratio);

private:
    engine::Ref<engine::RectTransform> _frameRect;
    engine::Ref<engine::RectTransform> _bubbleRect;
};

}  // namespace Tarsel
