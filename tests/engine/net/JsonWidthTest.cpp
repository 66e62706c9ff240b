/*
 * Tests JSON objects with many members: the cap enforced while parsing, and look-ups by key that
 * must agree with the ordered member list. WideObject builds the large inputs, which ParseJson
 * turns into a tree. Further tests edit, copy, move and clear large objects or build them through
 * ToJson, then check that find, contains, at and the index operator still see the current members.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/net/Json.h"
#include "engine/net/Record.h"

namespace {

using engine::DumpJson;
using engine::Json;
using engine::ParseJson;

// Builds {"k0":0,"k1":1} for 2 members and {} for none; each key carries its position, so order
// and value can be checked from the index.
std::string WideObject(std::size_t members) {
    std::string text = "{";
    for (std::size_t i = 0; i < members; ++i) {
        text += (i == 0 ? "\"k" : ",\"k") + std::to_string(i) + "\":" + std::to_string(i);
    }
    return text + "}";
}

TEST(JsonWidth, ObjectsWiderThanTheCapAreRefusedWhereverTheyNest) {
    const std::size_t cap = engine::kMaxJsonMembers;
    struct Case {
        const char* name;
        std::string text;
        bool ok;
    };
    // The cap applies to each object by itself. The last case holds two members in each of cap + 1
    // objects, more than the cap in total, and must still parse.
    const std::vector<Case> cases = {
        {"at the cap", WideObject(cap), true},
        {"one over the cap", WideObject(cap + 1), false},
        {"nested in an array", "[1," + WideObject(cap + 1) + "]", false},
        {"nested in an object", "{\"inventory\":" + WideObject(cap + 1) + "}", false},
        // Colons inside strings and inside inner objects count for nobody else.
        {"colons in texts", "{\"a\":\"" + std::string(cap + 5, ':') + "\"}", true},
        {"many small objects",
         "[" +
             [&] {
                 std::string list;
                 for (std::size_t i = 0; i <= cap; ++i) {
                     list += (i == 0 ? "" : ",") + std::string("{\"a\":1,\"b\":2}");
                 }
                 return list;
             }() +
             "]",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto parsed = ParseJson(c.text);
        EXPECT_EQ(parsed.ok(), c.ok) << parsed.error;
        if (!c.ok) {
            // The message spells out the number, so changing kMaxJsonMembers means changing this
            // text as well.
            EXPECT_EQ(parsed.error, "an object with more than 10000 members");
            EXPECT_TRUE(parsed.value.is_null());
        }
    }
}

TEST(JsonWidth, WideObjectKeepsDocumentOrderAndFindsEveryMember) {
    const auto parsed = ParseJson(WideObject(5000));
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    const Json& value = parsed.value;
    ASSERT_EQ(value.size(), 5000u);
    std::size_t i = 0;
    for (const auto& [key, member] : value.items()) {
        ASSERT_EQ(key, "k" + std::to_string(i));
        ASSERT_EQ(member, i);
        ++i;
    }
    for (std::size_t k : {0u, 11u, 12u, 4999u}) {
        const std::string key = "k" + std::to_string(k);
        ASSERT_NE(value.find(key), value.end()) << key;
        EXPECT_EQ(value.at(key), k);
        EXPECT_TRUE(value.contains(key));
    }
    // Keys run from k0 to k4999, so this is the first one past the end.
    EXPECT_EQ(value.find("k5000"), value.end());
    EXPECT_EQ(DumpJson(value), WideObject(5000));
}

TEST(JsonWidth, DuplicateKeysKeepTheLastValueAtTheFirstPlace) {
    std::string text = WideObject(30);
    // Turning the closing brace into a comma reopens the object for a second "k3"; the size must
    // then stay 30.
    text.back() = ',';
    text += "\"k3\":\"again\"}";
    const auto parsed = ParseJson(text);
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    EXPECT_EQ(parsed.value.size(), 30u);
    EXPECT_EQ(parsed.value["k3"], "again");
    EXPECT_EQ(parsed.value.begin().key(), "k0");
}

// Editing after the object is large enough to be indexed: every look-up must still see what
// the member list holds.
TEST(JsonWidth, EditsOfALargeObjectKeepLookUpsTrue) {
    Json value = Json::object();
    for (int i = 0; i < 40; ++i) {
        value["m" + std::to_string(i)] = i;
    }
    // Erasing by key returns how many members went, so the second call finds nothing.
    EXPECT_EQ(value.erase("m0"), 1u);
    EXPECT_EQ(value.erase("m0"), 0u);
    value.erase(value.find("m20"));
    // A key added again after erasure goes to the end, not back to its old place; the check on the
    // last member relies on this.
    value["m0"] = "back";
    Json copy = value;
    copy["only in copy"] = true;
    Json moved = std::move(copy);
    // m19 and m21 surround the erased m20. Members behind an erased one move up, so m21 and m39
    // would be missed if look-ups kept their old positions.
    const std::vector<std::pair<std::string, Json>> expected = {
        {"m1", 1}, {"m19", 19}, {"m21", 21}, {"m39", 39}, {"m0", "back"}};
    for (const auto& [key, member] : expected) {
        SCOPED_TRACE(key);
        // This comes before the index operator, which would insert a null member for a missing key
        // and hide the loss.
        ASSERT_TRUE(value.contains(key));
        EXPECT_EQ(value[key], member);
        EXPECT_EQ(moved.at(key), member);
    }
    EXPECT_FALSE(value.contains("m20"));
    EXPECT_FALSE(value.contains("only in copy"));
    EXPECT_TRUE(moved.contains("only in copy"));
    // 40 members, less m0 and m20, plus m0 again.
    EXPECT_EQ(value.size(), 39u);
    EXPECT_EQ(std::prev(value.end()).key(), "m0");
    value.clear();
    EXPECT_FALSE(value.contains("m1"));
    // After clear, the key must be added as new and not matched to a position left from before.
    value["m1"] = 2;
    EXPECT_EQ(value.size(), 1u);
}

// Codecs append members they know to be new without a look-up; the members must still be found
// afterwards, and a member added later must not be taken for a second copy.
TEST(JsonWidth, MembersWrittenByACodecAreFoundLikeAnyOther) {
    std::map<std::string, int> wide;
    for (int i = 0; i < 50; ++i) {
        wide["m" + std::to_string(i)] = i;
    }
    Json json = engine::ToJson(wide);
    ASSERT_EQ(json.size(), 50u);
    for (const auto& [key, value] : wide) {
        ASSERT_TRUE(json.contains(key)) << key;
        EXPECT_EQ(json.at(key), value);
    }
    // The first assignment replaces an existing member and the second adds one, so 50 becomes 51.
    json["m7"] = -7;
    json["extra"] = 1;
    EXPECT_EQ(json.size(), 51u);
    EXPECT_EQ(json["m7"], -7);
    std::map<std::string, int> back;
    ASSERT_EQ(engine::FromJson(json, back), std::nullopt);
    EXPECT_EQ(back.size(), 51u);
    EXPECT_EQ(back["m7"], -7);
    EXPECT_EQ(back["m49"], 49);
}

TEST(JsonWidth, EqualityFollowsMemberOrder) {
    const Json ab = ParseJson(R"({"a":1,"b":2})").value;
    const Json ba = ParseJson(R"({"b":2,"a":1})").value;
    EXPECT_EQ(ab, ParseJson(R"({"a":1,"b":2})").value);
    // The same members in another order make a different value, so compare objects only when their
    // order is meant to count.
    EXPECT_NE(ab, ba);
}

}  // namespace
