#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Deeper nesting than this is refused when parsing: printing, copying and comparing a tree recurse,
// and text from the network must not be able to exhaust the stack.
inline constexpr std::size_t kMaxJsonDepth = 256;

// An object with more members than this is refused when parsing: no record the game or its
// services exchange comes near it, and a wide object from outside only costs time and memory.
inline constexpr std::size_t kMaxJsonMembers = 10'000;

// What a text breaks of the limits above, or empty when it is within them; checked before the
// text is parsed. A malformed text passes here: the parser reports that.
inline std::string JsonLimitProblem(std::string_view text, std::size_t maxDepth = kMaxJsonDepth,
                                    std::size_t maxMembers = kMaxJsonMembers) {
    // One counter per open bracket, outside strings: the members seen so far in an object (each
    // has one colon at its own level), or npos for an array.
    constexpr std::size_t kArray = static_cast<std::size_t>(-1);
    std::vector<std::size_t> open;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (open.size() >= maxDepth) {
                return "nesting deeper than " + std::to_string(maxDepth) + " levels";
            }
            open.push_back(c == '{' ? 0 : kArray);
        } else if (c == ']' || c == '}') {
            if (!open.empty()) {
                open.pop_back();
            }
        } else if (c == ':' && !open.empty() && open.back() != kArray) {
            if (++open.back() > maxMembers) {
                return "an object with more than " + std::to_string(maxMembers) + " members";
            }
        }
    }
    return {};
}

}  // namespace engine
