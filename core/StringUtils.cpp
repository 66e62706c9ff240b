#include "core/StringUtils.h"

#include <cctype>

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

std::string StringUtils::ReplaceWhitespace(std::string_view input, std::string_view replacement) {
    return std::regex_replace(std::string(input), sWhitespace(), std::string(replacement));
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
