/*
 * Turns URL-encoded text into a map of fields and hands them out as checked values. Parse splits
 * the text and Decode undoes the escapes; one bad pair makes Parse return nothing at all. The
 * Require methods build on Find and throw ServiceRefusal with the field's name, so a caller gets
 * either a usable value or an exception.
 */
#include "server/Form.h"

#include <charconv>
#include <cmath>

#include "server/AsciiText.h"
#include "server/ServiceRefusal.h"

namespace golfserver {

std::optional<std::string> Form::Decode(std::string_view encoded) {
    std::string text;
    text.reserve(encoded.size());
    for (std::size_t i = 0; i < encoded.size(); ++i) {
        const char c = encoded[i];
        if (c == '+') {
            text += ' ';
        } else if (c == '%') {
            // Both digits must be present: "%41" has its last digit at index 2 of 3 and gives 4 *
            // 16 + 1 = 65, the letter A, while "%4" is refused.
            if (i + 2 >= encoded.size()) {
                return std::nullopt;
            }
            const int high = AsciiText::HexDigit(encoded[i + 1]);
            const int low = AsciiText::HexDigit(encoded[i + 2]);
            if (high < 0 || low < 0) {
                return std::nullopt;
            }
            text += static_cast<char>(high * 16 + low);
            // Skips the two digits; the loop's own step passes the percent sign.
            i += 2;
        } else {
            text += c;
        }
    }
    // Checked only after decoding, because one character may be spread over several escapes, such
    // as "%C3%A9".
    if (!IsUtf8(text)) {
        return std::nullopt;
    }
    return text;
}

bool Form::IsUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t extra = 0;
        std::uint32_t code = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if ((lead & 0xe0) == 0xc0) {
            extra = 1;
            code = lead & 0x1f;
        } else if ((lead & 0xf0) == 0xe0) {
            extra = 2;
            code = lead & 0x0f;
        } else if ((lead & 0xf8) == 0xf0) {
            extra = 3;
            code = lead & 0x07;
        } else {
            return false;
        }
        // The last byte of the sequence must lie inside the text, or the loop below would read
        // past its end.
        if (i + extra >= text.size()) {
            return false;
        }
        for (std::size_t k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xc0) != 0x80) {
                return false;
            }
            // Each following byte adds six bits: 0xC3 0xA9 starts with 3 and gives 3 * 64 + 41 =
            // 233.
            code = (code << 6) | (next & 0x3f);
        }
        // Overlong forms, surrogates and values above the last code point are not UTF-8.
        static constexpr std::uint32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
        // The least value depends on the length: 0xC0 0x80 decodes to 0, which is below 0x80, so
        // it is refused.
        if (code < kLeast[extra] || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) {
            return false;
        }
        i += extra + 1;
    }
    return true;
}

std::optional<Form> Form::Parse(std::string_view encoded) {
    Form form;
    while (!encoded.empty()) {
        const std::size_t amp = encoded.find('&');
        const std::string_view pair = encoded.substr(0, amp);
        encoded = amp == std::string_view::npos ? std::string_view() : encoded.substr(amp + 1);
        // Doubled, leading or trailing separators are tolerated.
        if (pair.empty()) {
            continue;
        }
        // The split comes before decoding, so an escaped "&" or "=" stays part of the data. Only
        // the first "=" counts: "a=b=c" gives the value "b=c", and "a" alone gives an empty value.
        const std::size_t eq = pair.find('=');
        auto name = Decode(pair.substr(0, eq));
        auto value = eq == std::string_view::npos ? std::optional<std::string>(std::string())
                                                  : Decode(pair.substr(eq + 1));
        if (!name || !value || name->empty()) {
            return std::nullopt;
        }
        // As the original services did, a repeated field keeps its last value.
        form.fields_[*name] = std::move(*value);
    }
    return form;
}

// Null means absent, which differs from a field that is present but empty. The pointer refers into
// this form and must not outlive it.
const std::string* Form::Find(const std::string& name) const {
    const auto it = fields_.find(name);
    return it == fields_.end() ? nullptr : &it->second;
}

const std::string& Form::Require(const std::string& name) const {
    const std::string* value = Find(name);
    if (value == nullptr) {
        throw ServiceRefusal("missing field \"" + name + "\"");
    }
    return *value;
}

const std::string& Form::Require(const std::string& name, std::size_t maxBytes) const {
    const std::string& value = Require(name);
    // Counts decoded bytes, not characters.
    if (value.size() > maxBytes) {
        // The text itself is not repeated: the reply and the log line stay short.
        throw ServiceRefusal("field \"" + name + "\" is longer than " + std::to_string(maxBytes) +
                             " bytes");
    }
    return value;
}

const std::string& Form::RequireNonEmpty(const std::string& name, std::size_t maxBytes) const {
    const std::string& value = Require(name, maxBytes);
    if (value.empty()) {
        throw ServiceRefusal("empty field \"" + name + "\"");
    }
    return value;
}

const std::string& Form::RequireNonEmpty(const std::string& name) const {
    const std::string& value = Require(name);
    if (value.empty()) {
        throw ServiceRefusal("empty field \"" + name + "\"");
    }
    return value;
}

std::optional<std::int32_t> Form::ParseInt32(std::string_view text) {
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up, so "12a" is refused, as are surrounding spaces and values
    // such as 2147483648 that do not fit.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

std::optional<double> Form::ParseNumber(std::string_view text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars also accepts "inf" and "nan", hence the extra test for a finite value.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
        !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::int32_t Form::RequireInt32(const std::string& name) const {
    const auto value = ParseInt32(Require(name));
    if (!value) {
        throw ServiceRefusal("field \"" + name + "\" is not a 32-bit integer");
    }
    return *value;
}

std::optional<std::int32_t> Form::OptionalInt32(const std::string& name) const {
    // Only absence is optional: a field that is present but empty or malformed is still refused.
    if (!Has(name)) {
        return std::nullopt;
    }
    return RequireInt32(name);
}

double Form::RequireNumber(const std::string& name) const {
    const auto value = ParseNumber(Require(name));
    if (!value) {
        throw ServiceRefusal("field \"" + name + "\" is not a number");
    }
    return *value;
}

bool Form::RequireBool(const std::string& name) const {
    // Letter case is ignored, but "1" and "0" are refused.
    const std::string value = AsciiText::Lower(Require(name));
    if (value == "true") {
        return true;
    }
    if (value == "false") {
        return false;
    }
    throw ServiceRefusal("field \"" + name + "\" is not True or False");
}

}  // namespace golfserver
