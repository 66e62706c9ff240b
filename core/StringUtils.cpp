#include "core/StringUtils.h"

#include <cctype>

#include "engine/core/TextUtil.h"

namespace Tarsel {

const std::regex& StringUtils::sWhitespace() {
    static const std::regex whitespace(R"(\s+)");
    return whitespace;
}

std::string StringUtils::ReplaceUnderscores(std::string_view input, std::string_view replacement) {
    std::string out;
    out.reserve(input.size());
    for (char c : input) {
        if (c == '_') {
            out += replacement;
        } else {
            out += c;
        }
    }
    return out;
}

namespace {

// Bytes of the white-space character that starts at `at`, or 0. Besides the ASCII controls and
// blank these are the Unicode spaces and separators (the no-break and ideographic spaces among
// them), so names typed on Korean and Japanese keyboards split like any other.
std::size_t WhitespaceAt(std::string_view text, std::size_t at) {
    const auto c = static_cast<unsigned char>(text[at]);
    if (engine::text::IsSpace(text[at])) {
        return 1;
    }
    auto byte = [&](std::size_t k) -> unsigned char {
        return at + k < text.size() ? static_cast<unsigned char>(text[at + k]) : 0;
    };
    if (c == 0xC2 && (byte(1) == 0x85 || byte(1) == 0xA0)) {
        return 2;  // U+0085, U+00A0
    }
    if (c == 0xE1 && byte(1) == 0x9A && byte(2) == 0x80) {
        return 3;  // U+1680
    }
    if (c == 0xE2 && byte(1) == 0x80) {
        const unsigned char last = byte(2);
        if ((last >= 0x80 && last <= 0x8A) || last == 0xA8 || last == 0xA9 || last == 0xAF) {
            return 3;  // U+2000..U+200A, U+2028, U+2029, U+202F
        }
    }
    if (c == 0xE2 && byte(1) == 0x81 && byte(2) == 0x9F) {
        return 3;  // U+205F
    }
    if (c == 0xE3 && byte(1) == 0x80 && byte(2) == 0x80) {
        return 3;  // U+3000
    }
    return 0;
}

}  // namespace

std::string StringUtils::ReplaceWhitespace(std::string_view input, std::string_view replacement) {
    std::string out;
    out.reserve(input.size());
    std::size_t i = 0;
    while (i < input.size()) {
        std::size_t length = WhitespaceAt(input, i);
        if (length == 0) {
            out += input[i++];
            continue;
        }
        while (length != 0) {
            i += length;
            length = i < input.size() ? WhitespaceAt(input, i) : 0;
        }
        out += replacement;
    }
    return out;
}

std::string StringUtils::RemoveWhiteSpaces(std::string_view input) {
    return ReplaceWhitespace(input, "");
}

std::string StringUtils::CapitalizeFirstLetter(std::string_view input) {
    std::string out(input);
    if (out.empty()) {
        return out;
    }
    const auto first = static_cast<unsigned char>(out[0]);
    if (first < 0x80) {
        out[0] = static_cast<char>(std::toupper(first));
    } else if (first == 0xC3 && out.size() >= 2) {
        // U+00E0..U+00FE (but U+00F7, the division sign) map to U+00C0..U+00DE.
        const auto second = static_cast<unsigned char>(out[1]);
        if (second >= 0xA0 && second <= 0xBE && second != 0xB7) {
            out[1] = static_cast<char>(second - 0x20);
        }
    }
    return out;
}

}  // namespace Tarsel
