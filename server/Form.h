#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace golfserver {

// A url-encoded form ("a=1&b=x+y"), as the client posts it and as the "cvk" query arrives.
// The typed getters throw ServiceRefusal with a message that names the field, so a service
// states its fields and never handles a missing or malformed one by hand.
class Form {
public:
    // Nothing when the text is not a valid url-encoded form of UTF-8 texts.
    static std::optional<Form> Parse(std::string_view encoded);
    static std::optional<std::string> Decode(std::string_view encoded);
    static bool IsUtf8(std::string_view text);

    bool Has(const std::string& name) const { return fields_.count(name) != 0; }
    // Replaces a field's text (a service's preparation stores a field's checked form).
    void Set(const std::string& name, std::string text) { fields_[name] = std::move(text); }
    const std::string* Find(const std::string& name) const;

    // The field's text; a missing field is refused.
    const std::string& Require(const std::string& name) const;
    // As Require, and a text longer than maxBytes is refused too.
    const std::string& Require(const std::string& name, std::size_t maxBytes) const;
    // As Require, and an empty text is refused too.
    const std::string& RequireNonEmpty(const std::string& name) const;
    const std::string& RequireNonEmpty(const std::string& name, std::size_t maxBytes) const;
    std::int32_t RequireInt32(const std::string& name) const;
    std::optional<std::int32_t> OptionalInt32(const std::string& name) const;
    // A number with "." as the decimal mark.
    double RequireNumber(const std::string& name) const;
    // "True" or "False" in any letter case.
    bool RequireBool(const std::string& name) const;

    static std::optional<std::int32_t> ParseInt32(std::string_view text);
    static std::optional<double> ParseNumber(std::string_view text);

private:
    std::map<std::string, std::string> fields_;
};

}  // namespace golfserver
