/*
 * Builds the message for a failed read. The failing spot records the detail, then each enclosing
 * level adds its path segment as the call unwinds. Every recorder returns false, so callers can
 * return its result directly.
 */
#include "engine/net/JsonReadError.h"

#include <utility>

#include "engine/net/Json.h"

namespace engine {

bool JsonReadError::Fail(std::string detail) {
    detail_ = std::move(detail);
    segments_.clear();
    return false;
}

bool JsonReadError::Expected(std::string_view expected, std::string_view found) {
    std::string detail;
    // 17 is the fixed text: 9 characters of "expected " plus 8 of ", found ".
    detail.reserve(expected.size() + found.size() + 17);
    detail.append("expected ").append(expected).append(", found ").append(found);
    return Fail(std::move(detail));
}

bool JsonReadError::InField(std::string_view name) {
    segments_.push_back("." + std::string(name));
    return false;
}

bool JsonReadError::InIndex(std::size_t index) {
    segments_.push_back("[" + std::to_string(index) + "]");
    return false;
}

bool JsonReadError::InKey(std::string_view key) {
    // Quoted and escaped: keys come from outside and may hold anything.
    segments_.push_back("[" + DumpJson(Json(std::string(key))) + "]");
    return false;
}

std::string JsonReadError::Message(std::string_view root) const {
    std::string text(root);
    // Segments were added innermost first, so they are walked backwards: ".y", "[2]", ".points"
    // under root "save" gives "save.points[2].y".
    for (auto it = segments_.rbegin(); it != segments_.rend(); ++it) {
        text += *it;
    }
    text += ": ";
    text += detail_;
    return text;
}

}  // namespace engine
