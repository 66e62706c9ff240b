/*
 * Folds keys to upper case and bases both hash and equality on that form, so keys that compare
 * equal also hash equal.
 */
#include "core/DictionaryCaseInsensitive.h"

#include <functional>

namespace Tarsel {

std::string DictionaryCaseInsensitive::ToUpper(std::string_view text) {
    std::string out(text);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const auto c = static_cast<unsigned char>(out[i]);
        if (c >= 'a' && c <= 'z') {
            out[i] = static_cast<char>(c - 'a' + 'A');
        } else if (c == 0xC3 && i + 1 < out.size()) {
            // U+00E0..U+00FE (but U+00F7, the division sign) map to U+00C0..U+00DE.
            const auto next = static_cast<unsigned char>(out[i + 1]);
            // For example é is C3 A9; A9 - 20 = 89, and C3 89 is É.
            if (next >= 0xA0 && next <= 0xBE && next != 0xB7) {
                out[i + 1] = static_cast<char>(next - 0x20);
            }
            // Steps over the second byte of the pair.
            ++i;
        }
    }
    return out;
}

std::size_t DictionaryCaseInsensitive::operator()(std::string_view key) const {
    return std::hash<std::string>{}(ToUpper(key));
}

bool DictionaryCaseInsensitive::operator()(std::string_view a, std::string_view b) const {
    // Folding keeps the byte length, so differing sizes settle it without building strings.
    return a.size() == b.size() && ToUpper(a) == ToUpper(b);
}

}  // namespace Tarsel
