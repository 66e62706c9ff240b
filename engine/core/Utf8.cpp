/*
 * Decodes UTF-8 far enough to tell where characters begin and end. SequenceLength checks one
 * sequence strictly, and IsValid walks a text by adding up its lengths. The counting and cutting
 * functions look at continuation bits alone, so they also give an answer for malformed text.
 */
#include "engine/core/Utf8.h"

namespace engine::utf8 {

std::size_t SequenceLength(std::string_view text, std::size_t offset) {
    if (offset >= text.size()) {
        return 0;
    }
    const auto lead = static_cast<unsigned char>(text[offset]);
    std::size_t extra = 0;
    char32_t code = 0;
    if (lead < 0x80) {
        return 1;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        extra = 1;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        extra = 2;
        code = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        extra = 3;
        code = lead & 0x07;
    } else {
        return 0;
    }
    // The first check keeps offset below the size, so this subtraction cannot wrap. The lead byte
    // and its extra bytes must all fit.
    if (text.size() - offset <= extra) {
        return 0;
    }
    for (std::size_t k = 1; k <= extra; ++k) {
        const auto next = static_cast<unsigned char>(text[offset + k]);
        if (!IsContinuation(next)) {
            return 0;
        }
        code = (code << 6) | (next & 0x3F);
    }
    // Overlong forms show up after decoding: E0 80 80 gives 0, which is below 0x800. Two-byte ones
    // need no test here, since leads C0 and C1 were refused above.
    if ((extra == 2 && code < 0x800) || (extra == 3 && code < 0x10000) ||
        (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) {
        return 0;
    }
    return extra + 1;
}

bool IsValid(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = SequenceLength(text, i);
        if (length == 0) {
            return false;
        }
        i += length;
    }
    return true;
}

std::size_t CharacterCount(std::string_view text) {
    std::size_t count = 0;
    for (const char c : text) {
        if (!IsContinuation(static_cast<unsigned char>(c))) {
            ++count;
        }
    }
    return count;
}

std::size_t OffsetAfterCharacters(std::string_view text, std::size_t characters) {
    std::size_t offset = 0;
    for (std::size_t kept = 0; kept < characters && offset < text.size(); ++kept) {
        ++offset;
        while (offset < text.size() && IsContinuation(static_cast<unsigned char>(text[offset]))) {
            ++offset;
        }
    }
    return offset;
}

std::size_t BoundaryAtOrBefore(std::string_view text, std::size_t limit) {
    if (limit >= text.size()) {
        return text.size();
    }
    std::size_t offset = limit;
    // For the bytes C3 A9 and a limit of 1, byte 1 is a continuation, so the cut moves back to 0.
    while (offset > 0 && IsContinuation(static_cast<unsigned char>(text[offset]))) {
        --offset;
    }
    return offset;
}

}  // namespace engine::utf8
