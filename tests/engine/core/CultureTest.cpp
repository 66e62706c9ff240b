/*
 * Tests the formatting conventions held for each culture, the loose matching of culture names, and
 * the current culture of a world. Names from callers or from the environment are resolved to a
 * known culture, with the invariant one standing in for unknown names. TryFromName is the call
 * that lets a caller tell the two outcomes apart. The current culture needs a world in scope,
 * which the fixture provides.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"

#include <cstdlib>
#include <string>

#include "engine/core/Culture.h"

namespace {

using engine::Culture;

// The current culture belongs to the world being run.
class CultureCurrent : public ::testing::Test {
protected:
    engine::World world;
    // Declared after world because it refers to it: members are built in this order and destroyed
    // in reverse.
    engine::World::Scope scope{world};
};

TEST(Culture, InvariantConventions) {
    const Culture& inv = Culture::Invariant();
    EXPECT_TRUE(inv.IsInvariant());
    EXPECT_EQ(inv.name(), "");
    EXPECT_EQ(inv.decimalSeparator(), ".");
    EXPECT_EQ(inv.groupSeparator(), ",");
    EXPECT_EQ(inv.groupSizes(), std::vector<int>{3});
    EXPECT_EQ(inv.negativeSign(), "-");
    EXPECT_EQ(inv.percentPositivePattern(), 0);
    EXPECT_EQ(Culture(), inv);
}

TEST(Culture, KnownCulturesBySeparators) {
    struct Case {
        const char* name;
        const char* decimal;
        const char* group;
        int percentPattern;
    };
    // German and Spanish swap the English separators, so 1234.5 is 1.234,5 in de-DE. French groups
    // with a no-break space, which does not compare equal to an ordinary one.
    for (const Case& c :
         {Case{"en-US", ".", ",", 1}, Case{"en-GB", ".", ",", 1}, Case{"es-ES", ",", ".", 0},
          Case{"de-DE", ",", ".", 0}, Case{"fr-FR", ",", "\u00A0", 0}, Case{"ja-JP", ".", ",", 1},
          Case{"ko-KR", ".", ",", 1}, Case{"zh-CN", ".", ",", 1}}) {
        SCOPED_TRACE(c.name);
        std::optional<Culture> culture = Culture::TryFromName(c.name);
        ASSERT_TRUE(culture.has_value());
        EXPECT_EQ(culture->name(), c.name);
        EXPECT_FALSE(culture->IsInvariant());
        EXPECT_EQ(culture->decimalSeparator(), c.decimal);
        EXPECT_EQ(culture->groupSeparator(), c.group);
        EXPECT_EQ(culture->percentPositivePattern(), c.percentPattern);
    }
}

TEST(Culture, NamesAreMatchedLoosely) {
    EXPECT_EQ(Culture::FromName("ES-es").name(), "es-ES");
    // An underscore counts as a hyphen, and an encoding or modifier after "." or "@" is dropped,
    // so POSIX locale names can be passed in directly.
    EXPECT_EQ(Culture::FromName("es_ES.UTF-8").name(), "es-ES");
    EXPECT_EQ(Culture::FromName(" de_DE@euro ").name(), "de-DE");
    Culture neutral = Culture::FromName("es");
    EXPECT_EQ(neutral.name(), "es");
    EXPECT_EQ(neutral.decimalSeparator(), ",");
    // The empty string is the invariant culture's own name, so it counts as found, not as unknown.
    EXPECT_TRUE(Culture::TryFromName("").has_value());
}

TEST(Culture, UnknownNamesGiveTheInvariantCultureAndCanBeTold) {
    EXPECT_FALSE(Culture::TryFromName("xx-YY").has_value());
    EXPECT_FALSE(Culture::TryFromName("C").has_value());
    EXPECT_TRUE(Culture::FromName("xx-YY").IsInvariant());
    for (const std::string& name : Culture::KnownNames()) {
        EXPECT_TRUE(Culture::TryFromName(name).has_value()) << name;
    }
}

TEST(Culture, FromEnvironmentReadsTheLocaleVariables) {
    const char* saved = std::getenv("LC_ALL");
    // Copied at once, since setenv may invalidate the pointer that getenv returned. The checks
    // below are EXPECTs so that a failed one still reaches the restoring code.
    std::string keep = saved ? saved : "";
    setenv("LC_ALL", "fr_FR.UTF-8", 1);
    EXPECT_EQ(Culture::FromEnvironment().name(), "fr-FR");
    setenv("LC_ALL", "C", 1);
    EXPECT_TRUE(Culture::FromEnvironment().IsInvariant());
    if (saved) {
        setenv("LC_ALL", keep.c_str(), 1);
    } else {
        // A variable that was not set is removed again, because an empty value is not the same as
        // none.
        unsetenv("LC_ALL");
    }
}

TEST_F(CultureCurrent, StartsInvariantAndCanBeSet) {
    EXPECT_TRUE(Culture::Current().IsInvariant());
    EXPECT_TRUE(Culture::SetCurrent("de-DE"));
    EXPECT_EQ(Culture::Current().name(), "de-DE");
    Culture::SetCurrent(Culture::FromName("ja-JP"));
    EXPECT_EQ(Culture::Current().name(), "ja-JP");
    // An unknown name does not leave the previous culture in place: ja-JP is replaced by the
    // invariant one.
    EXPECT_FALSE(Culture::SetCurrent("nowhere"));
    EXPECT_TRUE(Culture::Current().IsInvariant());
}

}  // namespace
