/*
 * Wraps nlohmann's parser and writer so that bad input becomes an error text or replacement
 * characters.
 */
#include "engine/net/Json.h"

#include <exception>
#include <utility>

namespace engine {

namespace {

// nlohmann's messages start with "[json.exception.parse_error.101] ".
std::string WithoutExceptionTag(const char* what) {
    std::string_view text(what);
    // ok() means an empty error, so a failure must never carry an empty message.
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
    // Limits are tested first, so a text beyond them never reaches the parser.
    if (std::string problem = JsonLimitProblem(text); !problem.empty()) {
        result.error = std::move(problem);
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
