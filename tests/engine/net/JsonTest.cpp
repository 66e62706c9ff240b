/*
 * Tests the text layer beneath the records. ParseJson returns a tree and an error text instead of
 * throwing, and DumpJson turns a tree back into text, compact or indented. The tests fix member
 * order, malformed input, the nesting limit and the handling of bytes that are not UTF-8.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/net/Json.h"

namespace {

using engine::DumpJson;
using engine::Json;
using engine::ParseJson;

TEST(JsonParse, GivesTheTreeInDocumentOrder) {
    const auto parsed = ParseJson(R"({"b":1,"a":[true,null,"x"],"c":{"z":2.5,"y":-3}})");
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    EXPECT_EQ(parsed.value["a"][2], "x");
    EXPECT_EQ(parsed.value["c"]["y"], -3);
    EXPECT_EQ(DumpJson(parsed.value), R"({"b":1,"a":[true,null,"x"],"c":{"z":2.5,"y":-3}})");
}

TEST(JsonParse, MalformedTextGivesAnErrorNotAnException) {
    const std::vector<std::string> texts = {
        "",        "{",    R"({"a":})", "[1,2",    "{} x", "nul",
        "{'a':1}", "[1,]", "// c\n1",   "\"\\x\"", "01",   "\"\xff\"",
    };
    for (const auto& text : texts) {
        SCOPED_TRACE(text);
        const auto parsed = ParseJson(text);
        EXPECT_FALSE(parsed.ok());
        EXPECT_TRUE(parsed.value.is_null());
        EXPECT_TRUE(parsed.error.starts_with("parse error at line 1, column ")) << parsed.error;
    }
}

TEST(JsonParse, RefusesNestingDeeperThanTheLimit) {
    const std::size_t limit = engine::kMaxJsonDepth;
    const std::string atLimit = std::string(limit, '[') + std::string(limit, ']');
    EXPECT_TRUE(ParseJson(atLimit).ok());

    // Input this deep must give an error and not exhaust the stack.
    const std::string tooDeep = std::string(100000, '[') + std::string(100000, ']');
    const auto parsed = ParseJson(tooDeep);
    EXPECT_FALSE(parsed.ok());
    EXPECT_EQ(parsed.error, "nesting deeper than 256 levels");

    // Brackets inside strings, escaped quotes included, do not count.
    const std::string inString = "[\"\\\"" + std::string(1000, '[') + "\"]";
    EXPECT_TRUE(ParseJson(inString).ok()) << ParseJson(inString).error;
}

TEST(JsonDump, InvalidUtf8IsReplacedInsteadOfThrowing) {
    // The literal is split because b is a hex digit and would otherwise become part of the \xff
    // escape.
    Json value = {{"name", std::string("a\xff"
                                       "b")}};
    // The single bad byte becomes the three-byte UTF-8 replacement character, and its neighbours
    // are kept.
    EXPECT_EQ(DumpJson(value),
              "{\"name\":\"a\xEF\xBF\xBD"
              "b\"}");
}

TEST(JsonDump, IndentPrettyPrintsAndKeepsUtf8) {
    Json value = {{"course", "For\xC3\xAAt"}, {"holes", 18}};
    EXPECT_EQ(DumpJson(value, 2), "{\n  \"course\": \"For\xC3\xAAt\",\n  \"holes\": 18\n}");
}

}  // namespace
