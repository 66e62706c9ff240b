#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Tarsel {

// Key comparer of the translation table: two keys are equal when their upper-case forms are, and
// a key hashes as its upper-case form. Upper case covers ASCII and the accented Latin letters of
// UTF-8 text; other characters compare as they are. Serves as both hash and equality:
// std::unordered_map<std::string, V, DictionaryCaseInsensitive, DictionaryCaseInsensitive>.
struct DictionaryCaseInsensitive {
    using is_transparent = void;

    static std::string ToUpper(std::string_view text);

    std::size_t operator()(std::string_view key) const;
    bool operator()(std::string_view a, std::string_view b) const;
};

}  // namespace Tarsel
