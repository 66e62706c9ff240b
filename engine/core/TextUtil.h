/*
 * Small helpers that treat text as single bytes: trimming narrows a view without copying, while
 * case conversion returns a new string of the same length.
 */
#pragma once

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

namespace engine::text {

// ASCII white space: blank, tab, line feed, vertical tab, form feed, carriage return.
inline bool IsSpace(char c) {
    // The five control characters are contiguous, from tab (9) to carriage return (13).
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// The result points into the caller's characters and must not outlive them. Text made only of
// white space gives an empty view.
inline std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) {
        s.remove_prefix(1);
    }
    while (!s.empty() && IsSpace(s.back())) {
        s.remove_suffix(1);
    }
    return s;
}

// Equal but for the case of ASCII letters.
inline bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    // Sizes are compared first because std::equal would otherwise read past a shorter b.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // A negative char passed to std::tolower is undefined behaviour, hence the cast to
               // unsigned char.
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

inline std::string ToLowerAscii(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

inline std::string ToUpperAscii(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return out;
}

}  // namespace engine::text
