#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/net/JsonLimits.h"
#include "engine/net/JsonObjectMap.h"

namespace engine {

// The JSON tree. Objects keep their members in insertion order, so records write their fields in
// the order they list them and hand-built payloads keep the order they were built in; finding
// and adding a member does not slow down with the width of the object.
using Json = nlohmann::basic_json<JsonObjectMap>;

struct ParsedJson {
    Json value;         // null when the text did not parse
    std::string error;  // empty on success

    bool ok() const { return error.empty(); }
    explicit operator bool() const { return ok(); }
};

// Parses one JSON document (no comments, nothing after it) within the limits of JsonLimits.h.
// Never throws: a malformed text gives the parser's message ("parse error at line 1, column 5:
// ...").
ParsedJson ParseJson(std::string_view text);

// Compact text by default; indent >= 0 pretty-prints. Never throws: bytes that are not UTF-8 in a
// string are written as U+FFFD.
std::string DumpJson(const Json& value, int indent = -1);

}  // namespace engine
