#pragma once

#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

// A text label whose text may carry rich-text tags ("<br>", "<b>", "<color=#fff>"). It is a type
// of its own, not a kind of Text, so that a look-up for one never finds the other on an object
// that holds both. Its colour tints the whole label.
class RichText : public Graphic {
public:
    RichText() = default;
    explicit RichText(std::string text);

    const std::string& text() const { return text_; }
    void SetText(std::string text);

    // Colours at the label's four corners, blended over it while the gradient is on.
    struct CornerColors {
        Color topLeft = Color::white();
        Color topRight = Color::white();
        Color bottomLeft = Color::white();
        Color bottomRight = Color::white();
    };
    bool enableVertexGradient = false;
    // What a text longer than its box does: runs past it, or is cut at its edge.
    enum class Overflow { Overflow, Truncate };
    Overflow overflowMode = Overflow::Overflow;
    CornerColors colorGradient;

private:
    std::string text_;
};

}  // namespace engine
