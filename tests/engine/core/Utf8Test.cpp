/*
 * Checks that UTF-8 text is measured and cut in whole characters. One test feeds single sequences,
 * well formed and malformed, to the length and validity functions; the other converts between
 * character counts and byte offsets in a mixed string.
 */
#include "engine/core/Utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace engine::utf8;

struct SequenceCase {
    const char* name;
    std::string text;
    std::size_t length;  // of the sequence at offset 0; 0 where it is malformed
};

TEST(Utf8, SequenceLengthAcceptsWellFormedCharactersOnly) {
    // The last row splits its literal because a hex escape would otherwise take the following
    // letter as another digit.
    const SequenceCase cases[] = {
        {"ascii", "a", 1},
        {"two bytes", "\xC3\xA9", 2},
        {"three bytes", "\xE2\x82\xAC", 3},
        {"four bytes", "\xF0\x9F\x8F\x8C", 4},
        {"stray continuation", "\x80", 0},
        {"overlong two bytes", "\xC0\xAF", 0},
        {"overlong three bytes", "\xE0\x80\xAF", 0},
        {"surrogate", "\xED\xA0\x80", 0},
        {"past U+10FFFF", "\xF4\x90\x80\x80", 0},
        {"cut short", "\xE2\x82", 0},
        {"lead then ascii",
         "\xC3"
         "a",
         0},
    };
    for (const SequenceCase& c : cases) {
        EXPECT_EQ(SequenceLength(c.text, 0), c.length) << c.name;
        // Each text holds one sequence at most, so it is valid exactly when that sequence spans
        // it. A malformed one has length 0, which no text here has as its size.
        EXPECT_EQ(IsValid(c.text), c.length == c.text.size()) << c.name;
    }
    EXPECT_EQ(SequenceLength("a", 1), 0u) << "past the end";
}

TEST(Utf8, CountsAndCutsByCharacters) {
    const std::string text =
        "a\xC3\xA9\xE2\x82\xAC"
        "b";  // a, é, €, b
    EXPECT_EQ(CharacterCount(text), 4u);
    EXPECT_EQ(OffsetAfterCharacters(text, 0), 0u);
    // One byte for a and two for é put the cut at 3; the three bytes of the euro sign put the next
    // at 6. Asking for more characters than there are gives the end of the text.
    EXPECT_EQ(OffsetAfterCharacters(text, 2), 3u);
    EXPECT_EQ(OffsetAfterCharacters(text, 3), 6u);
    EXPECT_EQ(OffsetAfterCharacters(text, 9), text.size());
    // A cut never falls inside the euro sign (bytes 3 to 5).
    EXPECT_EQ(BoundaryAtOrBefore(text, 4), 3u);
    EXPECT_EQ(BoundaryAtOrBefore(text, 5), 3u);
    // Offset 6 already starts a character, so it is returned unchanged; offsets past the end are
    // clamped to the size.
    EXPECT_EQ(BoundaryAtOrBefore(text, 6), 6u);
    EXPECT_EQ(BoundaryAtOrBefore(text, 100), text.size());
}

}  // namespace
