/*
 * Stores the label's text by move, leaving any tags in it unparsed.
 */
#include "engine/ui/RichText.h"

#include <utility>

namespace engine {

RichText::RichText(std::string text) : text_(std::move(text)) {}

void RichText::SetText(std::string text) {
    text_ = std::move(text);
}

}  // namespace engine
