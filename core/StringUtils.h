#pragma once

#include <regex>
#include <string>
#include <string_view>

namespace Tarsel {

class StringUtils {
public:
    // One or more ASCII white-space characters ("\s+"), for callers that match with it.
    static const std::regex& sWhitespace();

    static std::string ReplaceUnderscores(std::string_view input, std::string_view replacement);
    // Every maximal run of white space (leading and trailing ones too) becomes one replacement.
    // UTF-8 aware: the Unicode spaces count as white space, other characters are kept whole.
    static std::string ReplaceWhitespace(std::string_view input, std::string_view replacement);
    static std::string RemoveWhiteSpaces(std::string_view input);
    // The first letter in upper case (ASCII and the accented Latin letters), the rest unchanged.
    static std::string CapitalizeFirstLetter(std::string_view input);
};

}  // namespace Tarsel
