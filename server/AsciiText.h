#pragma once

#include <string>

namespace golfserver {

// Ids, names and codes on the wire are ASCII; their letter case is compared without a locale.
class AsciiText {
public:
    static std::string Lower(std::string text) {
        for (char& c : text) {
            if (c >= 'A' && c <= 'Z') {
                c = static_cast<char>(c - 'A' + 'a');
            }
        }
        return text;
    }
};

}  // namespace golfserver
