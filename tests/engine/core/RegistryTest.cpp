/*
 * Checks two lookups by text: creating a registered class from its full name, and converting enum
 * values to names and back. The demo types are registered at namespace scope through the macros,
 * so the tests find them by name without any setup.
 */
#include <gtest/gtest.h>

#include "engine/core/ClassRegistry.h"
#include "engine/core/EnumNames.h"

namespace demo {

struct Handler {
    virtual ~Handler() = default;
    virtual int Id() const = 0;
};
struct FirstHandler : Handler {
    int Id() const override { return 1; }
};
struct Unrelated {};

ENGINE_REGISTER_CLASS(FirstHandler, "Demo.FirstHandler", Handler);
ENGINE_REGISTER_CLASS(Unrelated, "Demo.Unrelated");

// Online has no number of its own and follows Tournament = 5, so it is 6.
ENGINE_ENUM(Mode, "Demo.Mode", Practice, Competition, Tournament = 5, Online, none = 20)

struct Reply {
    ENGINE_NESTED_ENUM(Status, "Demo.Reply.Status", Ok, Error)
};

}  // namespace demo

namespace {

TEST(ClassRegistry, CreatesByFullNameAsARegisteredBase) {
    auto handler = engine::ClassRegistry::Create<demo::Handler>("Demo.FirstHandler");
    ASSERT_TRUE(handler);
    EXPECT_EQ(handler->Id(), 1);
    EXPECT_THROW(engine::ClassRegistry::Create<demo::Handler>("Demo.Missing"),
                 engine::ClassNotFoundError);
    // A known name with the wrong base throws std::bad_cast, while an unknown name throws
    // ClassNotFoundError; TryCreate returns null for the wrong base instead.
    EXPECT_THROW(engine::ClassRegistry::Create<demo::Handler>("Demo.Unrelated"), std::bad_cast);
    EXPECT_EQ(engine::ClassRegistry::TryCreate<demo::Handler>("Demo.Unrelated"), nullptr);
    EXPECT_TRUE(engine::ClassRegistry::Contains("Demo.Unrelated"));
}

TEST(EnumNames, NamesValuesAndParsing) {
    using demo::Mode;
    const auto& info = engine::EnumInfo<Mode>();
    EXPECT_EQ(info.fullName, "Demo.Mode");
    EXPECT_EQ(info.names, (std::vector<std::string>{"Practice", "Competition", "Tournament",
                                                    "Online", "none"}));
    EXPECT_EQ(info.values, (std::vector<long long>{0, 1, 5, 6, 20}));
    EXPECT_EQ(static_cast<int>(Mode::Online), 6);
    EXPECT_EQ(engine::EnumName(Mode::Tournament), "Tournament");
    EXPECT_EQ(engine::EnumName(static_cast<Mode>(3)), "3");

    struct Case {
        const char* text;
        std::optional<Mode> expected;
    };
    // Case and surrounding spaces are ignored, and digits count when an enumerator has that value:
    // "5" is Tournament, "3" is nothing. A mere prefix such as "Onlin" doesn't match.
    const Case cases[] = {
        {"online", Mode::Online}, {"ONLINE", Mode::Online}, {" Practice ", Mode::Practice},
        {"5", Mode::Tournament},  {"3", std::nullopt},      {"", std::nullopt},
        {"Onlin", std::nullopt},  {"-1", std::nullopt},     {"NONE", Mode::none},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::EnumParse<Mode>(c.text), c.expected) << c.text;
    }
    // Passing false makes the match case-sensitive, and the enumerator is spelled Online.
    EXPECT_EQ(engine::EnumParse<Mode>("online", false), std::nullopt);
    EXPECT_EQ(engine::EnumName(demo::Reply::Status::Error), "Error");
    EXPECT_EQ(engine::EnumInfo<demo::Reply::Status>().fullName, "Demo.Reply.Status");
}

}  // namespace
