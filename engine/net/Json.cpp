#include "engine/net/Json.h"

#include <exception>

namespace engine {

namespace {

// Counts bracket nesting outside strings. The text may be malformed; the parser reports that.
bool NestsDeeperThan(std::string_view text, std::size_t limit) {
    std::size_t depth = 0;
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
            if (++depth > limit) {
                return true;
            }
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return false;
}

// nlohmann's messages start with "[json.exception.parse_error.101] ".
std::string WithoutExceptionTag(const char* what) {
    std::string_view text(what);
    if (text.empty()) {
        return "malformed JSON";
    }
    if (text.starts_with("[json.exception.")) {
        const auto end = text.find("] ");
        if (end != std::string_view::npos) {
            text.remove_prefix(end + 2);
        }
    }
    return std::string(text);
}

}  // namespace

ParsedJson ParseJson(std::string_view text) {
    ParsedJson result;
    if (NestsDeeperThan(text, kMaxJsonDepth)) {
        result.error = "nesting deeper than " + std::to_string(kMaxJsonDepth) + " levels";
        return result;
    }
    try {
        result.value = Json::parse(text.begin(), text.end());
    } catch (const std::exception& e) {
        result.error = WithoutExceptionTag(e.what());
    }
    if (!result.ok()) {
        result.value = nullptr;
    }
    return result;
}

std::string DumpJson(const Json& value, int indent) {
    return value.dump(indent, ' ', false, Json::error_handler_t::replace);
}

}  // namespace engine
