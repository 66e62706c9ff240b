/*
 * Stores the label's text, moved in from a by-value argument.
 */
#include "engine/ui/Text.h"

#include <utility>

namespace engine {

Text::Text(std::string text) : text_(std::move(text)) {}

void Text::SetText(std::string text) {
    text_ = std::move(text);
}

}  // namespace engine
