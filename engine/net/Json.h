#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// The JSON tree. Objects keep their members in insertion order, so records write their fields in
// the order they list them and hand-built payloads keep the order they were built in.
using Json = nlohmann::ordered_json;

// Deeper nesting than this is refused when parsing: printing, copying and comparing a tree recurse,
// and text from the network must not be able to exhaust the stack.
inline constexpr std::size_t kMaxJsonDepth = 256;

struct ParsedJson {
    Json value;         // null when the text did not parse
    std::string error;  // empty on success

    bool ok() const { return error.empty(); }
    explicit operator bool() const { return ok(); }
};

// Parses one JSON document (no comments, nothing after it). Never throws: a malformed text gives
// the parser's message ("parse error at line 1, column 5: ...").
ParsedJson ParseJson(std::string_view text);

// Compact text by default; indent >= 0 pretty-prints. Never throws: bytes that are not UTF-8 in a
// string are written as U+FFFD.
std::string DumpJson(const Json& value, int indent = -1);

}  // namespace engine
