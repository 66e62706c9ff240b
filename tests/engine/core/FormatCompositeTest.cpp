/*
 * Checks composite formatting, where numbered items in a text are replaced by arguments with an
 * optional alignment and format. The fixture collects engine warnings while a test runs, because
 * malformed items and unsupported formats don't fail: they yield a fallback text and a warning.
 * The small types in formattest stand for the ways an argument can supply its own text, and other
 * tests cover padding, brace escapes and the current culture.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"

#include <string>
#include <vector>

#include "engine/core/Culture.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace formattest {

struct Yardage {
    int yards;
    // Receives the item's format and culture and hands them to the number, so "N0" turns 1250 into
    // "1,250 yd", or "1.250 yd" in de-DE.
    std::string ToString(std::string_view format, const engine::Culture& culture) const {
        return engine::ToString(yards, format, culture) + " yd";
    }
};

struct Plain {
    // Takes no format or culture, the simplest member form that formatting accepts.
    std::string ToString() const { return "plain"; }
};

enum class Club { Driver, Putter };
// Makes Club print as a name; Bare has no such function and prints as its number.
inline const char* ToString(Club club) {
    return club == Club::Driver ? "Driver" : "Putter";
}

enum class Bare { Zero, One, Two };

// Rough is 4, so Bunker is 5, which "D" prints instead of the name. A value without a name, such
// as 9, prints as a number.
ENGINE_ENUM(Lie, "Tarsel.Lie", Fairway, Rough = 4, Bunker)

}  // namespace formattest

namespace {

using engine::Culture;
using engine::Format;
using engine::FormatInvariant;

class Composite : public ::testing::Test {
protected:
    engine::World world;
    // Declared after world, which it refers to, so that it is destroyed first.
    engine::World::Scope scope{world};

    void SetUp() override {
        subscription_ = engine::Log::Subscribe(
            [this](const std::string& message, const std::string&, engine::LogType type) {
                if (type == engine::LogType::Warning) {
                    warnings_.push_back(message);
                }
            });
    }

    std::vector<std::string> warnings_;
    // Declared after warnings_, which the callback fills, so that it is destroyed before the
    // vector.
    engine::LogSubscription subscription_;
};

TEST_F(Composite, SeveralArgumentsWithTheirOwnFormats) {
    EXPECT_EQ(FormatInvariant("{0} {1}, {2} {3}", "Mon", 27, "Dec", 2026), "Mon 27, Dec 2026");
    EXPECT_EQ(FormatInvariant("{0:D2}:{1:D2}", 5, 7), "05:07");
    EXPECT_EQ(FormatInvariant("{0:0.00} / 10", 7.256), "7.26 / 10");
    EXPECT_EQ(FormatInvariant("{1}-{0}-{1}", "a", "b"), "b-a-b");
    // 5.5 rounds away from zero to 6, and "00" pads it to two digits.
    EXPECT_EQ(FormatInvariant("{0:0.0}m and {0:00}", 5.5f), "5.5m and 06");
    EXPECT_EQ(FormatInvariant("no items"), "no items");
    EXPECT_EQ(Format(Culture::FromName("es-ES"), "{0:0.00} de {1:N0}", 2.5, 12000),
              "2,50 de 12.000");
    EXPECT_TRUE(warnings_.empty());
}

TEST_F(Composite, AlignmentPadsToCharacters) {
    EXPECT_EQ(FormatInvariant("[{0,5}]", 42), "[   42]");
    EXPECT_EQ(FormatInvariant("[{0,-5}]", 42), "[42   ]");
    EXPECT_EQ(FormatInvariant("[{0,8:0.00}]", 3.14159), "[    3.14]");
    // Spaces around the alignment are accepted. "D2" gives "03", and -4 then pads it on the right
    // to four characters.
    EXPECT_EQ(FormatInvariant("[{0, -4 :D2}]", 3), "[03  ]");
    // A width smaller than the text never cuts it.
    EXPECT_EQ(FormatInvariant("[{0,2}]", "long"), "[long]");
    // Padding counts characters, not the bytes of their UTF-8 text.
    EXPECT_EQ(FormatInvariant("[{0,3}]", "\u00e9"), "[  \u00e9]");
}

TEST_F(Composite, EscapedBraces) {
    EXPECT_EQ(FormatInvariant("{{0}}"), "{0}");
    // The outer pairs become single braces, and the item between them is still replaced.
    EXPECT_EQ(FormatInvariant("{{{0}}}", 1), "{1}");
    EXPECT_EQ(FormatInvariant("a}}b{{c"), "a}b{c");
    EXPECT_TRUE(warnings_.empty());
}

TEST_F(Composite, MalformedItemsAreKeptAndReported) {
    struct Case {
        const char* format;
        const char* text;
    };
    // The only argument is "x", so {1} is out of range. Bad items stay as written while good ones
    // in the same text are still replaced.
    for (const Case& c :
         {Case{"{1} of {0}", "{1} of x"}, Case{"{0", "{0"}, Case{"a}b", "a}b"}, Case{"{x}", "{x}"},
          Case{"{0:0.0{", "{0:0.0{"}, Case{"{}", "{}"}, Case{"{-1}", "{-1}"}, Case{"{0,}", "{0,}"},
          Case{"{99999999}", "{99999999}"}}) {
        SCOPED_TRACE(c.format);
        // Cleared for each case, so the count of one belongs to this format alone.
        warnings_.clear();
        EXPECT_EQ(FormatInvariant(c.format, "x"), c.text);
        ASSERT_EQ(warnings_.size(), 1u);
        EXPECT_NE(warnings_[0].find(c.format), std::string::npos);
    }
}

TEST_F(Composite, ArgumentKinds) {
    using namespace formattest;
    std::string owned = "text";
    std::string_view view = "view";
    // A null text is written as nothing.
    const char* none = nullptr;
    EXPECT_EQ(FormatInvariant("{0} {1}", true, false), "True False");
    EXPECT_EQ(FormatInvariant("{0}{1}{2}{3}", owned, view, 'c', none), "textviewc");
    EXPECT_EQ(FormatInvariant("{0:0.00}", owned), "text");  // texts ignore the format
    EXPECT_EQ(FormatInvariant("{0} {1} {2}", std::uint8_t{7}, static_cast<short>(-3), 4000000000u),
              "7 -3 4000000000");
    EXPECT_EQ(FormatInvariant("{0:N0}", Yardage{1250}), "1,250 yd");
    EXPECT_EQ(Format(Culture::FromName("de-DE"), "{0:N0}", Yardage{1250}), "1.250 yd");
    EXPECT_EQ(FormatInvariant("{0}", Plain{}), "plain");
    EXPECT_EQ(FormatInvariant("{0} {1}", Club::Putter, Bare::Two), "Putter 2");
    EXPECT_EQ(FormatInvariant("{0} {1:D} {2}", Lie::Bunker, Lie::Bunker, static_cast<Lie>(9)),
              "Bunker 5 9");
    EXPECT_EQ(engine::ToString(Yardage{3}, "D2", Culture::Invariant()), "03 yd");
}

TEST_F(Composite, CurrentCultureIsTheDefault) {
    EXPECT_EQ(Format("{0}", 1.5), "1.5");
    ASSERT_TRUE(Culture::SetCurrent("es-ES"));
    EXPECT_EQ(Format("{0}", 1.5), "1,5");
    EXPECT_EQ(engine::ToString(1234.5, "N1"), "1.234,5");
    EXPECT_EQ(FormatInvariant("{0}", 1.5), "1.5");
    EXPECT_EQ(engine::ToStringInvariant(1234.5, "N1"), "1,234.5");
}

TEST_F(Composite, UnsupportedNumberFormatsFallBackToTheDefault) {
    EXPECT_EQ(FormatInvariant("{0:D2}", 1.5), "1.5");
    EXPECT_EQ(FormatInvariant("{0:Q2}", 15), "15");
    // One warning for each call above; the assertion also guards the index below.
    ASSERT_EQ(warnings_.size(), 2u);
    EXPECT_NE(warnings_[0].find("\"D2\""), std::string::npos);
    // Precisions are clamped rather than building enormous texts.
    EXPECT_EQ(FormatInvariant("{0:F99999999}", 1.0).size(), 1u + 1u + 999u);
}

}  // namespace
