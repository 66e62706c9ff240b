/*
 * Checks small stateless helpers: enum parsing, creating registered classes by name, text
 * clean-up, packing colours into integers, and hue, saturation and value edits on a material. The
 * types declared first exist only to be parsed or created by the tests below them. No world is
 * needed; the enum test captures the log because a failed parse is reported there rather than
 * thrown. Most tests loop over a local table of inputs and expected outputs.
 */
#include <gtest/gtest.h>

#include <typeinfo>

#include "core/ColorUtils.h"
#include "core/ConvertUtil.h"
#include "core/EnumParser.h"
#include "core/Reflection.h"
#include "core/StringUtils.h"
#include "engine/core/EnumNames.h"
#include "engine/render/Material.h"
#include "tests/support/LogCapture.h"

namespace Tarsel::Demo {
// The quoted name is the one that appears in parse errors. Members count up from 0, so the text
// "2" parses as forest, and none doubles as the fallback result.
ENGINE_ENUM(Course, "Tarsel.Course", none, quenby, forest, tropical, dubai)

struct Handler {
    // The class must be polymorphic: the test uses dynamic_cast on it, and a derived object
    // deleted through a Handler pointer needs the virtual destructor.
    virtual ~Handler() = default;
};
struct TestHandler : Handler {};
ENGINE_REGISTER_CLASS(TestHandler, "Tarsel.Demo.TestHandler", Handler);
// Registered without a Handler base, which lets the test ask for an existing class under the wrong
// type.
struct NotAHandler {};
ENGINE_REGISTER_CLASS(NotAHandler, "Tarsel.Demo.NotAHandler");
}  // namespace Tarsel::Demo

namespace {

using Tarsel::ConvertUtil;
using Tarsel::EnumParser;
using Tarsel::StringUtils;
using Tarsel::Demo::Course;

TEST(EnumParser, ParsesAnyCaseAndFallsBackToNoneWithTheExactLine) {
    // Must be constructed before the first parse, so that the empty-log check covers all the
    // successful ones.
    testing_support::LogCapture log;
    EXPECT_EQ(EnumParser::ToEnum<Course>("Forest"), Course::forest);
    EXPECT_EQ(EnumParser::ToEnum<Course>("DUBAI"), Course::dubai);
    EXPECT_EQ(EnumParser::ToEnum<Course>("2"), Course::forest);
    EXPECT_EQ(EnumParser::ToEnum<Course>("NONE"), Course::none);
    EXPECT_EQ(EnumParser::ToEnum<Course>("none"), Course::none);
    EXPECT_TRUE(log.entries().empty());

    EXPECT_EQ(EnumParser::ToEnum<Course>("augusta"), Course::none);
    EXPECT_EQ(EnumParser::ToEnum<Course>("17"), Course::none);  // no member has that value
    // The cast gives the null a character-pointer type. Null text is treated as an invalid name
    // and logged as "[]".
    EXPECT_EQ(EnumParser::ToEnum<Course>(static_cast<const char*>(nullptr)), Course::none);
    // Compares the whole list, which fixes the wording, the order and that each failure logs
    // exactly one line.
    EXPECT_EQ(log.errors(),
              (std::vector<std::string>{"[augusta] is not a valid enum of type [Tarsel.Course]",
                                        "[17] is not a valid enum of type [Tarsel.Course]",
                                        "[] is not a valid enum of type [Tarsel.Course]"}));
}

TEST(Reflection, CreatesRegisteredClassesOnly) {
    auto handler =
        Tarsel::Reflection::Instantiate<Tarsel::Demo::Handler>("Tarsel.Demo.TestHandler");
    // Checks the dynamic type, since a non-null Handler alone would not prove that the named class
    // was created.
    EXPECT_NE(dynamic_cast<Tarsel::Demo::TestHandler*>(handler.get()), nullptr);
    EXPECT_THROW(Tarsel::Reflection::Instantiate<Tarsel::Demo::Handler>("Tarsel.Demo.Nothing"),
                 engine::ClassNotFoundError);
    // A class of that name that is not a T is a type error, and nothing is created.
    EXPECT_THROW(Tarsel::Reflection::Instantiate<Tarsel::Demo::Handler>("Tarsel.Demo.NotAHandler"),
                 std::bad_cast);
    // The same name succeeds when asked for as its own type, so the bad_cast above came from the
    // requested type and not from the registration.
    EXPECT_NE(Tarsel::Reflection::Instantiate<Tarsel::Demo::NotAHandler>("Tarsel.Demo.NotAHandler"),
              nullptr);
}

TEST(StringUtils, TextConversions) {
    struct Case {
        std::string input;
        std::string underscores;  // "_" -> " "
        std::string whitespace;   // runs -> "_"
        std::string capitalized;
    };
    // Underscores are replaced one by one, while a whole run of blanks becomes a single "_".
    // Capitalising looks only at the first character, so text with leading spaces is unchanged.
    // That character is read as UTF-8: the two bytes of a small e acute become those of the
    // capital.
    const Case cases[] = {
        {"", "", "", ""},
        {"a", "a", "a", "A"},
        {"forest", "forest", "forest", "Forest"},
        {"Forest", "Forest", "Forest", "Forest"},
        {"club_house_lobby", "club house lobby", "club_house_lobby", "Club_house_lobby"},
        {"  word  ", "  word  ", "_word_", "  word  "},
        {"two\t \nwords", "two\t \nwords", "two_words", "Two\t \nwords"},
        {"\xc3\xa9t\xc3\xa9", "\xc3\xa9t\xc3\xa9", "\xc3\xa9t\xc3\xa9", "\xc3\x89t\xc3\xa9"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StringUtils::ReplaceUnderscores(c.input, " "), c.underscores) << c.input;
        EXPECT_EQ(StringUtils::ReplaceWhitespace(c.input, "_"), c.whitespace) << c.input;
        EXPECT_EQ(StringUtils::CapitalizeFirstLetter(c.input), c.capitalized) << c.input;
    }
    // Blanks inside a line go as well as line breaks, so "BEGIN KEY" becomes "BEGINKEY".
    EXPECT_EQ(StringUtils::RemoveWhiteSpaces("-----BEGIN KEY-----\r\nMIIB Ij\nAN\n"),
              "-----BEGINKEY-----MIIBIjAN");
}

TEST(StringUtils, WhitespaceIsReadAsUtf8) {
    struct Case {
        const char* name;
        std::string input;
        std::string joined;  // runs -> "_"
    };
    // Literals are split before "b" because b is a hex digit and would otherwise extend the
    // preceding \x escape. A run may mix ASCII and Unicode blanks and still gives one "_". The
    // zero width space is not a blank, and an incomplete sequence at the end is kept as it stands.
    const Case cases[] = {
        {"no-break space", "Club\xC2\xA0house", "Club_house"},
        {"ideographic spaces", "\xE3\x80\x80\xE5\x90\x8D\xE5\x89\x8D\xE3\x80\x80",
         "_\xE5\x90\x8D\xE5\x89\x8D_"},
        {"mixed run", "x\xE2\x80\x83 \xE2\x80\xA8\ty", "x_y"},
        {"next line and narrow space",
         "a\xC2\x85\xE2\x80\xAF"
         "b",
         "a_b"},
        // Letters and signs whose UTF-8 bytes look like Latin-1 blanks are kept whole.
        {"lookalike bytes", "\xC3\x85\xC3\xA0\xE2\x80\xA6", "\xC3\x85\xC3\xA0\xE2\x80\xA6"},
        {"zero width space is no blank",
         "a\xE2\x80\x8B"
         "b",
         "a\xE2\x80\x8B"
         "b"},
        {"cut sequence", "a \xC2", "a_\xC2"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StringUtils::ReplaceWhitespace(c.input, "_"), c.joined) << c.name;
    }
    EXPECT_EQ(StringUtils::RemoveWhiteSpaces("A\xC2\xA0"
                                             "B\r\n\xE3\x80\x80"
                                             "C"),
              "ABC");
}

TEST(ConvertUtil, PacksAndUnpacksArgb) {
    struct Case {
        engine::Color color;
        std::int32_t packed;
    };
    // Alpha takes the top byte, then red, green and blue. Opaque red is 0xFFFF0000, which is
    // -65536 as a signed int, and white has all bits set, hence -1. Channels are scaled by 255 and
    // rounded half to even without clamping: a blue of 2 gives 510, or 0x1FE, and a negative blue
    // borrows from the bytes above.
    const Case cases[] = {
        {{0, 0, 0, 0}, 0},
        {{1, 1, 1, 1}, -1},
        {{1, 0, 0, 1}, -65536},
        {{0, 0, 1, 0}, 255},
        {{0, 0, 2, 0}, 510},            // carries into green, not masked
        {{0, 0, 0.5f / 255.0f, 0}, 0},  // half rounds to even
        {{0, 0, 1.5f / 255.0f, 0}, 2},
        {{0, 0, -1.0f / 255.0f, 0}, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ConvertUtil::ToInt(c.color), c.packed);
    }
    const engine::Color white = ConvertUtil::ToColor(-1);
    EXPECT_EQ(white, engine::Color(1, 1, 1, 1));
    // 16711680 is 0xFF0000, so red is full while the empty top byte makes alpha 0.
    EXPECT_EQ(ConvertUtil::ToColor(16711680), engine::Color(1, 0, 0, 0));
    const engine::Color sample(0.2f, 0.4f, 0.6f, 0.8f);
    const engine::Color back = ConvertUtil::ToColor(ConvertUtil::ToInt(sample));
    // Rounding to the nearest of 255 steps can move a channel by at most half a step, which is the
    // tolerance used here.
    EXPECT_NEAR(back.r, sample.r, 0.5f / 255);
    EXPECT_NEAR(back.g, sample.g, 0.5f / 255);
    EXPECT_NEAR(back.b, sample.b, 0.5f / 255);
    EXPECT_NEAR(back.a, sample.a, 0.5f / 255);
}

TEST(ColorUtils, HueChangesKeepSaturationAndValueAndMakeTheColourOpaque) {
    engine::Material sea("Sea");
    sea.SetColor("_Color", engine::Color(1, 0, 0, 0.5f));
    // Hue is a fraction of a full turn, so one third is green. The alpha of 0.5 set above is
    // replaced by 1.
    Tarsel::ColorUtils::SetHue(sea, "_Color", 1.0f / 3.0f);
    const engine::Color green = sea.GetColor("_Color");
    EXPECT_NEAR(green.r, 0, 1e-5);
    EXPECT_NEAR(green.g, 1, 1e-5);
    EXPECT_NEAR(green.b, 0, 1e-5);
    EXPECT_FLOAT_EQ(green.a, 1.0f);

    // Each step works on the colour left by the one before: darkening keeps the green hue, and
    // removing saturation then leaves a grey whose channels equal the value of 0.5.
    Tarsel::ColorUtils::SetValue(sea, "_Color", 0.5f);
    Tarsel::HSV hsv = Tarsel::ColorUtils::GetHSVColor(sea, "_Color");
    EXPECT_NEAR(hsv.h, 1.0f / 3.0f, 1e-5);
    EXPECT_NEAR(hsv.s, 1.0f, 1e-5);
    EXPECT_NEAR(hsv.v, 0.5f, 1e-5);
    Tarsel::ColorUtils::SetSaturation(sea, "_Color", 0.0f);
    EXPECT_NEAR(sea.GetColor("_Color").r, 0.5f, 1e-5);
}

TEST(ColorUtils, ReadsTheHexconeModelWithoutAlpha) {
    struct Case {
        engine::Color color;
        float h, s, v;
    };
    // For (0.2, 0.4, 0.6) the largest channel is 0.6 and the spread 0.4, so saturation is 0.4 /
    // 0.6 = 2/3. Blue leads, so the hue is (4 + (0.2 - 0.4) / 0.4) * 60 = 210 degrees. Greys have
    // no spread and report hue 0, and black also reports saturation 0, where the division would be
    // by zero.
    const Case cases[] = {
        {{1, 0, 0, 0.2f}, 0, 1, 1},
        {{0, 0, 1, 1}, 2.0f / 3.0f, 1, 1},
        {{1, 0, 1, 1}, 5.0f / 6.0f, 1, 1},
        {{0.2f, 0.4f, 0.6f, 0}, 210.0f / 360.0f, 2.0f / 3.0f, 0.6f},
        {{0.5f, 0.5f, 0.5f, 1}, 0, 0, 0.5f},
        {{0, 0, 0, 1}, 0, 0, 0},
    };
    engine::Material material("Sea");
    for (const Case& c : cases) {
        material.SetColor("_Color", c.color);
        const Tarsel::HSV hsv = Tarsel::ColorUtils::GetHSVColor(material, "_Color");
        EXPECT_NEAR(hsv.h, c.h, 1e-5) << c.color.r << " " << c.color.g << " " << c.color.b;
        EXPECT_NEAR(hsv.s, c.s, 1e-5) << c.color.r << " " << c.color.g << " " << c.color.b;
        EXPECT_NEAR(hsv.v, c.v, 1e-5) << c.color.r << " " << c.color.g << " " << c.color.b;
    }

    // A full turn of hue is red again; the written colour is opaque.
    Tarsel::ColorUtils::SetHSVColor(material, "_Color", 1.0f, 1.0f, 0.5f);
    EXPECT_EQ(material.GetColor("_Color"), engine::Color(0.5f, 0, 0, 1));
    material.SetColor("_Color", engine::Color(0.2f, 0.4f, 0.6f, 0.5f));
    // Value is the largest channel, so with no saturation all three become 0.6, the former blue,
    // rather than an average.
    Tarsel::ColorUtils::SetSaturation(material, "_Color", 0.0f);
    const engine::Color grey = material.GetColor("_Color");
    EXPECT_NEAR(grey.r, 0.6f, 1e-5);
    EXPECT_NEAR(grey.g, 0.6f, 1e-5);
    EXPECT_NEAR(grey.b, 0.6f, 1e-5);
    EXPECT_FLOAT_EQ(grey.a, 1.0f);
}

}  // namespace
