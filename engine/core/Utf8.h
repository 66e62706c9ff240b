#pragma once

#include <cstddef>
#include <string_view>

// UTF-8 as the engine and the game read it: texts are bytes, characters are code points.
namespace engine::utf8 {

constexpr bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// The length in bytes of the well-formed sequence that starts at `offset`, or 0 where none does:
// a continuation byte, an overlong form, a surrogate, a value past U+10FFFF or a sequence cut
// short by the end of the text.
std::size_t SequenceLength(std::string_view text, std::size_t offset);

bool IsValid(std::string_view text);

// Characters counted by their first bytes.
std::size_t CharacterCount(std::string_view text);

// Where the text is cut to keep its first `characters` characters (each a byte and the
// continuation bytes after it); the whole text when it has fewer.
std::size_t OffsetAfterCharacters(std::string_view text, std::size_t characters);

// The largest offset not past `limit` that does not fall inside a character.
std::size_t BoundaryAtOrBefore(std::string_view text, std::size_t limit);

}  // namespace engine::utf8
