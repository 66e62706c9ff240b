/*
 * Pins the contract between C++ records and JSON in both directions: member order, number text,
 * defaults, accepted ranges and exact error texts. Small types are registered with the
 * ENGINE_RECORD macros, then sent through ToJson and FromJson or their text forms. Reading returns
 * nullopt on success, otherwise a message that starts with the type name and leads down to the bad
 * value. A failed read must leave its target as it was, so many tests compare the target with a
 * copy or a known record afterwards. FullRecord serves both as the round-trip value and as that
 * known record.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/net/Record.h"

// A record in the global namespace.
struct GlobalRecord {
    int value = 7;
    bool operator==(const GlobalRecord&) const = default;
};
ENGINE_RECORD(GlobalRecord, value);

namespace recordtest {

enum class GameMode { Practice, Match, Online };
// The declared range is checked on reading: with Online equal to 2, the number 3 is refused as
// outside 0 to 2.
ENGINE_ENUM_RANGE(GameMode, GameMode::Practice, GameMode::Online);

// No declared range: any value of the underlying type reads back.
enum class Flags : std::uint8_t { None = 0, Left = 1, Right = 2 };

struct HoleInfo {
    // A default other than zero lets tests tell a field left at its default from one that was
    // zeroed: a null element of a HoleInfo list must read as par 3, length 0.
    int par = 3;
    float length = 0.0f;
    bool operator==(const HoleInfo&) const = default;
};
ENGINE_RECORD(HoleInfo, par, length);

// Gathers scalar, enum, container, nested and free-form members in one record. A new member also
// has to go into the ENGINE_RECORD list below, into the expected keys of
// WritesEveryFieldInListedOrder and, with a value other than its default, into FullRecord;
// otherwise the tests fail or do not notice when it is lost.
struct Everything {
    bool flag = false;
    std::int8_t i8 = 0;
    std::uint8_t u8 = 0;
    std::int16_t i16 = 0;
    std::uint16_t u16 = 0;
    std::int32_t i32 = 0;
    std::uint32_t u32 = 0;
    std::int64_t i64 = 0;
    std::uint64_t u64 = 0;
    float f = 0.0f;
    double d = 0.0;
    std::string name = "default";
    GameMode mode = GameMode::Practice;
    Flags flags = Flags::None;
    std::vector<int> list;
    std::vector<bool> bits;
    std::array<float, 3> triple{};
    HoleInfo hole;
    std::vector<HoleInfo> holes;
    std::map<std::string, int> scores;
    std::map<std::string, HoleInfo> named;
    std::optional<int> maybe;
    std::optional<HoleInfo> maybeHole;
    std::vector<std::vector<std::string>> grid;
    engine::Json extra;
    bool operator==(const Everything&) const = default;
};
ENGINE_RECORD(Everything, flag, i8, u8, i16, u16, i32, u32, i64, u64, f, d, name, mode, flags, list,
              bits, triple, hole, holes, scores, named, maybe, maybeHole, grid, extra);

// No member is left at its default, so one that is dropped while writing or reading makes the
// comparison fail. Each integer sits on a limit of its type. The optional maybe holds 0, which
// must come back as a value and not as empty, and flags holds 3, which no enumerator names.
Everything FullRecord() {
    Everything e;
    e.flag = true;
    e.i8 = -128;
    e.u8 = 255;
    e.i16 = -32768;
    e.u16 = 65535;
    e.i32 = std::numeric_limits<std::int32_t>::min();
    e.u32 = std::numeric_limits<std::uint32_t>::max();
    e.i64 = std::numeric_limits<std::int64_t>::min();
    e.u64 = std::numeric_limits<std::uint64_t>::max();
    // Neither 0.1 nor one third is exact in binary, so comparing with == after a round trip holds
    // only if the text carries enough digits for the member's type.
    e.f = 0.1f;
    e.d = 1.0 / 3.0;
    // The quotes, backslash and newline need escaping in JSON, while the last two bytes are one
    // UTF-8 character that must survive unchanged.
    e.name = "Quote \" backslash \\ newline \n accent \xC3\xA9";
    e.mode = GameMode::Online;
    e.flags = static_cast<Flags>(3);
    e.list = {1, -2, 3};
    e.bits = {true, false, true};
    e.triple = {1.5f, -2.25f, 1e-7f};
    e.hole = {4, 310.5f};
    e.holes = {{3, 120.0f}, {5, 480.25f}};
    e.scores = {{"ann", 72}, {"bob", -1}};
    e.named = {{"first", {4, 1.0f}}};
    e.maybe = 0;
    e.maybeHole = HoleInfo{5, 2.0f};
    // The empty row in the middle must stay a row of its own; skipping it would move "c" from
    // index 2 to index 1.
    e.grid = {{"a", "b"}, {}, {"c"}};
    // Braces holding a pair that starts with a string make an object, so this is an object whose
    // member "free" is an array of three mixed values.
    e.extra = engine::Json{{"free", {1, "two", nullptr}}};
    return e;
}

struct GameInfo {
    int courseId = 0;
    std::string scene = "Forest";
    int gameMode = 0;
    std::vector<HoleInfo> holesInfo;
    bool operator==(const GameInfo&) const = default;
};
ENGINE_RECORD(GameInfo, courseId, scene, gameMode, holesInfo);

// The payload is text, not a tree, so a record placed in it is written as an escaped JSON string
// and needs a second FromJsonText call to come back.
struct Envelope {
    std::string type;
    std::string payload;
};
ENGINE_RECORD(Envelope, type, payload);

struct Outer {
    struct Inner {
        int a = 0;
    };
};
// The name is registered as written here, so error paths for this type begin with "Outer::Inner",
// not "Inner".
ENGINE_RECORD(Outer::Inner, a);

// Each default differs from the empty or default-constructed value of its type, so a reader that
// resets a member to that instead of the record's default is caught.
struct WithDefaults {
    std::optional<int> engaged = 5;
    std::vector<int> list = {1, 2, 3};
    std::array<int, 2> pair = {8, 9};
    HoleInfo hole = {6, 1.0f};
};
ENGINE_RECORD(WithDefaults, engaged, list, pair, hole);

}  // namespace recordtest

// A derived record in another namespace than its base.
namespace recordtest::saved {

struct SavedGame : recordtest::GameInfo {
    int currentHole = 0;
    std::vector<int> strokes;
    bool operator==(const SavedGame&) const = default;
};
// Naming the base brings its fields in ahead of the two listed here; they need not be repeated.
ENGINE_RECORD_DERIVED(SavedGame, recordtest::GameInfo, currentHole, strokes);

struct NoNewFields : SavedGame {};
// An empty field list is allowed. The type still reads the members it inherits through both
// levels, courseId from GameInfo and strokes from SavedGame.
ENGINE_RECORD_DERIVED(NoNewFields, SavedGame);

}  // namespace recordtest::saved

namespace {

using engine::FromJson;
using engine::FromJsonText;
using engine::Json;
using engine::ToJson;
using engine::ToJsonText;
using recordtest::Everything;
using recordtest::GameInfo;
using recordtest::HoleInfo;

TEST(JsonRecord, EveryFieldKindRoundTrips) {
    const Everything original = recordtest::FullRecord();
    const std::string text = ToJsonText(original);
    Everything read;
    ASSERT_EQ(FromJsonText(text, read), std::nullopt) << text;
    EXPECT_EQ(read, original) << text;
    // And again through the tree and a pretty-printed text.
    Everything again;
    ASSERT_EQ(FromJsonText(ToJsonText(read, 2), again), std::nullopt);
    EXPECT_EQ(again, original);
}

TEST(JsonRecord, WritesEveryFieldInListedOrder) {
    const Json json = ToJson(Everything{});
    std::vector<std::string> keys;
    // Comparing the keys as a sequence works only because Json keeps insertion order; a container
    // that sorted its keys would start with "bits" instead of "flag".
    for (const auto& [key, value] : json.items()) {
        keys.push_back(key);
    }
    const std::vector<std::string> expected = {
        "flag",  "i8",     "u8",    "i16",   "u16",       "i32",  "u32",  "i64",    "u64",
        "f",     "d",      "name",  "mode",  "flags",     "list", "bits", "triple", "hole",
        "holes", "scores", "named", "maybe", "maybeHole", "grid", "extra"};
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(ToJsonText(HoleInfo{4, 12.5f}), R"({"par":4,"length":12.5})");
    // An empty optional is written as null and not left out, which is why its key is in the list
    // above.
    EXPECT_TRUE(json["maybe"].is_null());
}

TEST(JsonRecord, MissingAndNullMembersKeepDefaults) {
    recordtest::WithDefaults read;
    read.list = {42};
    ASSERT_EQ(FromJsonText("{}", read), std::nullopt);
    // Defaults are the record's own, not what the target held before.
    EXPECT_EQ(read.engaged, 5);
    EXPECT_EQ(read.list, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(read.pair, (std::array<int, 2>{8, 9}));
    EXPECT_EQ(read.hole, (HoleInfo{6, 1.0f}));

    // Null keeps the default at every depth shown here, and that default comes from the enclosing
    // record. Slot 0 of pair stays 8, and par stays 6 as WithDefaults sets it, not 3 as a fresh
    // HoleInfo would have.
    ASSERT_EQ(FromJsonText(R"({"list":null,"pair":[null,4],"hole":{"par":null,"length":2}})", read),
              std::nullopt);
    EXPECT_EQ(read.list, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(read.pair, (std::array<int, 2>{8, 4}));
    EXPECT_EQ(read.hole, (HoleInfo{6, 2.0f}));

    // An optional reads null as empty; null elements of a list are default elements.
    ASSERT_EQ(FromJsonText(R"({"engaged":null})", read), std::nullopt);
    // Null and absence differ for an optional: the empty object above gave 5, while an explicit
    // null clears it.
    EXPECT_EQ(read.engaged, std::nullopt);
    Everything e;
    ASSERT_EQ(FromJsonText(R"({"list":[1,null,3],"holes":[null,{"par":5}]})", e), std::nullopt);
    EXPECT_EQ(e.list, (std::vector<int>{1, 0, 3}));
    // List elements have no default set by the record, so the null element takes HoleInfo's own
    // par of 3.
    EXPECT_EQ(e.holes, (std::vector<HoleInfo>{{3, 0.0f}, {5, 0.0f}}));
}

TEST(JsonRecord, UnknownMembersAreIgnored) {
    GameInfo read;
    ASSERT_EQ(FromJsonText(R"({"extra":{"deep":[1,2]},"courseId":12,"scene":"ForestDR",)"
                           R"("holesInfo":[{"par":4,"wind":"strong"}],"zzz":null})",
                           read),
              std::nullopt);
    // The unknown "wind" inside a list element is skipped just like the unknown members at the
    // top, and the absent gameMode stays 0.
    EXPECT_EQ(read, (GameInfo{12, "ForestDR", 0, {{4, 0.0f}}}));
}

TEST(JsonRecord, MembersInAnyOrderAreFound) {
    GameInfo read;
    // The members come in the reverse of their registered order, in the nested record too, so a
    // reader that walked both lists forward once would miss some.
    ASSERT_EQ(
        FromJsonText(R"({"holesInfo":[{"length":3,"par":5}],"gameMode":2,"courseId":9})", read),
        std::nullopt);
    EXPECT_EQ(read, (GameInfo{9, "Forest", 2, {{5, 3.0f}}}));
}

// Pairs an input with the whole error text expected for it, so any change of wording shows up as a
// failure.
struct BadCase {
    const char* json;
    const char* error;
};

// Messages give the path, what was expected and what was found. List and array elements appear as
// [1], map keys as quoted and escaped strings in brackets, and an optional adds no step of its
// own. An enum with a declared range reports that range, while flags, which has none, reports the
// limits of its underlying type, so 256 is refused as outside 0 to 255.
TEST(JsonRecord, WrongTypesNameTheFieldAndLeaveTheTargetUntouched) {
    // Several inputs sit just past a limit. The double 1.8446744073709552e19 equals 2 to the power
    // 64, one more than the largest u64. That largest value rounds up to the same double, so a
    // plain "not greater than the maximum" test done in double would let it through. Likewise
    // 3.4028235677973366e38 lies halfway between the largest float and the next power of two step,
    // where conversion to float rounds to infinity.
    const std::vector<BadCase> cases = {
        {R"({"i32":"x"})", "Everything.i32: expected number, found string"},
        {R"({"i32":2.5})", "Everything.i32: expected integer, found 2.5"},
        {R"({"i32":true})", "Everything.i32: expected number, found boolean"},
        {R"({"i8":128})", "Everything.i8: expected integer from -128 to 127, found 128"},
        {R"({"i8":-129})", "Everything.i8: expected integer from -128 to 127, found -129"},
        {R"({"u8":-1})", "Everything.u8: expected integer from 0 to 255, found -1"},
        {R"({"u16":65536})", "Everything.u16: expected integer from 0 to 65535, found 65536"},
        {R"({"i32":2147483648})",
         "Everything.i32: expected integer from -2147483648 to 2147483647, found 2147483648"},
        {R"({"u32":4294967296})",
         "Everything.u32: expected integer from 0 to 4294967295, found 4294967296"},
        {R"({"i64":9223372036854775808})",
         "Everything.i64: expected integer from -9223372036854775808 to 9223372036854775807, "
         "found 9223372036854775808"},
        {R"({"i64":1e19})",
         "Everything.i64: expected integer from -9223372036854775808 to 9223372036854775807, "
         "found 1e+19"},
        {R"({"u64":-1})",
         "Everything.u64: expected integer from 0 to 18446744073709551615, found -1"},
        {R"({"u64":1.8446744073709552e19})",
         "Everything.u64: expected integer from 0 to 18446744073709551615, found "
         "1.8446744073709552e+19"},
        {R"({"f":"1"})", "Everything.f: expected number, found string"},
        {R"({"f":-1e39})", "Everything.f: expected number in float range, found -1e+39"},
        {R"({"f":3.4028235677973366e38})",
         "Everything.f: expected number in float range, found 3.4028235677973366e+38"},
        {R"({"d":[]})", "Everything.d: expected number, found array"},
        {R"({"flag":1})", "Everything.flag: expected boolean, found number"},
        {R"({"name":5})", "Everything.name: expected string, found number"},
        {R"({"mode":3})", "Everything.mode: expected enum value from 0 to 2, found 3"},
        {R"({"mode":-1})", "Everything.mode: expected enum value from 0 to 2, found -1"},
        {R"({"mode":"Match"})", "Everything.mode: expected number, found string"},
        {R"({"flags":256})", "Everything.flags: expected integer from 0 to 255, found 256"},
        {R"({"list":{}})", "Everything.list: expected array, found object"},
        {R"({"list":[1,"a"]})", "Everything.list[1]: expected number, found string"},
        {R"({"bits":[true,0]})", "Everything.bits[1]: expected boolean, found number"},
        {R"({"triple":[1,2]})",
         "Everything.triple: expected array of 3 elements, found 2 elements"},
        {R"({"triple":[1,2,3,4]})",
         "Everything.triple: expected array of 3 elements, found 4 elements"},
        {R"({"triple":[1,2,"x"]})", "Everything.triple[2]: expected number, found string"},
        {R"({"hole":[]})", "Everything.hole: expected object, found array"},
        {R"({"hole":{"length":false}})", "Everything.hole.length: expected number, found boolean"},
        {R"({"holes":[{},{},{"par":"x"}]})",
         "Everything.holes[2].par: expected number, found string"},
        {R"({"scores":[]})", "Everything.scores: expected object, found array"},
        {R"({"scores":{"ann":1,"bob":"x"}})",
         R"(Everything.scores["bob"]: expected number, found string)"},
        {R"({"named":{"a\"b":{"par":1.5}}})",
         R"(Everything.named["a\"b"].par: expected integer, found 1.5)"},
        {R"({"maybe":"x"})", "Everything.maybe: expected number, found string"},
        {R"({"maybeHole":{"par":true}})",
         "Everything.maybeHole.par: expected number, found boolean"},
        {R"({"grid":[[],["a",1]]})", "Everything.grid[1][1]: expected string, found number"},
    };
    // As no member has its default here, both a partly written target and one reset to defaults
    // differ from the sentinel.
    const Everything sentinel = recordtest::FullRecord();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        Everything target = sentinel;
        const auto error = FromJsonText(c.json, target);
        // This must be an ASSERT: it leaves the test when there is no error, before the next line
        // dereferences the optional.
        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(*error, c.error);
        EXPECT_EQ(target, sentinel);
    }
}

TEST(JsonRecord, TopLevelValueOfTheWrongShapeIsAnError) {
    // Null keeps the default for a member but is an error for the whole record. A string that
    // contains record text is not parsed a second time; it is reported as a string.
    const std::vector<BadCase> cases = {
        {"[]", "Everything: expected object, found array"},
        {"null", "Everything: expected object, found null"},
        {"\"{}\"", "Everything: expected object, found string"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        Everything target;
        const auto error = FromJsonText(c.json, target);
        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(*error, c.error);
    }

    std::vector<HoleInfo> holes;
    // A list at the top has no name of its own, so the path starts with the element's record name
    // followed by the index.
    EXPECT_EQ(FromJsonText(R"([{},{"par":"4"}])", holes),
              "HoleInfo[1].par: expected number, found string");
    int number = 0;
    // A plain number has no record name either, and "value" takes its place in the message.
    EXPECT_EQ(FromJsonText("\"4\"", number), "value: expected number, found string");
    recordtest::Outer::Inner inner;
    EXPECT_EQ(FromJsonText(R"({"a":[]})", inner), "Outer::Inner.a: expected number, found array");
}

TEST(JsonRecord, MalformedTextIsAnErrorAndLeavesTheTargetUntouched) {
    // The inputs are empty text, a cut-off object, a missing value, content after the end and an
    // unquoted key.
    for (const char* text : {"", "{", R"({"courseId":})", R"({"courseId":1} {})", "{courseId:1}"}) {
        SCOPED_TRACE(text);
        GameInfo target{5, "Forest", 1, {{4, 1.0f}}};
        const GameInfo before = target;
        const auto error = FromJsonText(text, target);
        ASSERT_TRUE(error.has_value());
        // The type name is put in front of the parser's message. None of the inputs has a line
        // break, so the line is 1; the column differs and is left open.
        EXPECT_TRUE(error->starts_with("GameInfo: parse error at line 1, column ")) << *error;
        EXPECT_EQ(target, before);
    }
}

TEST(JsonRecord, NumbersConvertOnlyWithoutLoss) {
    Everything e;
    // An integer field takes any number whose value is whole and in range, however it is spelled:
    // 1e2 is 100, and -9.223372036854775808e18 is exactly the smallest i64.
    ASSERT_EQ(FromJsonText(R"({"i32":3.0,"u8":1e2,"i64":-9.223372036854775808e18,"f":3,)"
                           R"("d":-9007199254740993,"u64":18446744073709551615})",
                           e),
              std::nullopt);
    EXPECT_EQ(e.i32, 3);
    EXPECT_EQ(e.u8, 100);
    EXPECT_EQ(e.i64, std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(e.f, 3.0f);
    // For a double field an integer is rounded instead of refused: 9007199254740993 is 2 to the
    // power 53 plus 1, which a double cannot hold, so it reads as the even neighbour.
    EXPECT_EQ(e.d, -9007199254740992.0);
    // This value is above the i64 maximum, so it survives only if the number is kept as unsigned
    // on the way.
    EXPECT_EQ(e.u64, std::numeric_limits<std::uint64_t>::max());
}

struct FloatCase {
    float value;
    const char* text;
};

TEST(JsonRecord, FloatsAreWrittenAsTheirShortestDecimal) {
    // Whole values keep ".0" so that they still look like floats. 16777216 is 2 to the power 24,
    // beyond which floats no longer hold every integer. The smallest denormal is about 1.4e-45,
    // but one digit is enough to get it back, so its text is 1e-45.
    const std::vector<FloatCase> cases = {
        {0.1f, "0.1"},
        {1.1f, "1.1"},
        {0.3f, "0.3"},
        {-2.675f, "-2.675"},
        {1.0f, "1.0"},
        {16777216.0f, "16777216.0"},
        {123456.79f, "123456.79"},
        {std::numeric_limits<float>::max(), "3.4028235e+38"},
        {std::numeric_limits<float>::min(), "1.1754944e-38"},
        {std::numeric_limits<float>::denorm_min(), "1e-45"},
        {-0.0f, "-0.0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ToJsonText(c.value), c.text);
        float back = 0.0f;
        ASSERT_EQ(FromJsonText(c.text, back), std::nullopt);
        // Bytes are compared because -0.0 == 0.0 is true, and == would not notice a lost sign.
        EXPECT_EQ(std::memcmp(&back, &c.value, sizeof(float)), 0);
    }
    // Doubles keep their full precision.
    EXPECT_EQ(ToJsonText(0.1), "0.1");
    // The writer has to go by the static type: the value of 0.1f held in a double needs seventeen
    // digits to be read back as the same double.
    EXPECT_EQ(ToJsonText(static_cast<double>(0.1f)), "0.10000000149011612");
    // JSON has no NaN or infinity; they are written as null.
    EXPECT_EQ(ToJsonText(std::numeric_limits<float>::quiet_NaN()), "null");
    EXPECT_EQ(ToJsonText(-std::numeric_limits<double>::infinity()), "null");
}

TEST(JsonRecord, FloatsRoundTripExactlyAcrossTheRange) {
    // A stride that is prime to the bit layout visits every exponent and many mantissas.
    for (std::uint64_t bits = 0; bits < 0x7F800000u; bits += 104729u) {
        float value = 0.0f;
        const auto raw = static_cast<std::uint32_t>(bits);
        std::memcpy(&value, &raw, sizeof(value));
        for (const float signedValue : {value, -value}) {
            // Starting at 1 and not 0 makes a read that leaves the variable alone fail for the
            // very first pattern, which is zero.
            float back = 1.0f;
            const std::string text = ToJsonText(signedValue);
            ASSERT_EQ(FromJsonText(text, back), std::nullopt) << text;
            ASSERT_EQ(std::memcmp(&back, &signedValue, sizeof(float)), 0) << text;
        }
    }
}

TEST(JsonRecord, EnumsAreNumbers) {
    Everything e;
    e.mode = recordtest::GameMode::Match;
    // No enumerator has the value 200, yet it must be written as a plain number, since Flags
    // declares no range.
    e.flags = static_cast<recordtest::Flags>(200);
    const Json json = ToJson(e);
    EXPECT_EQ(json["mode"], 1);
    EXPECT_EQ(json["flags"], 200);

    Everything read;
    ASSERT_EQ(FromJsonText(R"({"mode":2,"flags":7})", read), std::nullopt);
    EXPECT_EQ(read.mode, recordtest::GameMode::Online);
    EXPECT_EQ(static_cast<int>(read.flags), 7);
}

TEST(JsonRecord, DerivedRecordWritesBaseFieldsFirst) {
    recordtest::saved::SavedGame game;
    game.courseId = 3;
    game.holesInfo = {{4, 1.0f}};
    game.currentHole = 2;
    game.strokes = {4, 5};
    EXPECT_EQ(ToJsonText(game),
              R"({"courseId":3,"scene":"Forest","gameMode":0,"holesInfo":[{"par":4,"length":1.0}],)"
              R"("currentHole":2,"strokes":[4,5]})");

    recordtest::saved::SavedGame read;
    ASSERT_EQ(FromJsonText(ToJsonText(game), read), std::nullopt);
    EXPECT_EQ(read, game);

    // The path starts with SavedGame even though holesInfo is declared in its base.
    EXPECT_EQ(FromJsonText(R"({"holesInfo":[{"par":"x"}]})", read),
              "SavedGame.holesInfo[0].par: expected number, found string");
    EXPECT_EQ(read, game);

    recordtest::saved::NoNewFields more;
    ASSERT_EQ(FromJsonText(R"({"courseId":8,"strokes":[1]})", more), std::nullopt);
    EXPECT_EQ(more.courseId, 8);
    EXPECT_EQ(more.strokes, (std::vector<int>{1}));
}

TEST(JsonRecord, RecordJsonInsideAStringRoundTrips) {
    GameInfo info{7, "Forest \"night\" \\ \xF0\x9F\x8F\x8C", 2, {{3, 0.1f}, {5, 512.5f}}};
    recordtest::Envelope envelope{"gameInfo", ToJsonText(info)};
    // Writing the envelope escapes the payload again. A quote in scene has one backslash before it
    // in the payload, three in this text, and seven once the envelope is wrapped a further time
    // below.
    const std::string wire = ToJsonText(envelope);

    recordtest::Envelope readEnvelope;
    ASSERT_EQ(FromJsonText(wire, readEnvelope), std::nullopt);
    EXPECT_EQ(readEnvelope.payload, envelope.payload);
    GameInfo readInfo;
    ASSERT_EQ(FromJsonText(readEnvelope.payload, readInfo), std::nullopt);
    EXPECT_EQ(readInfo, info);

    // Twice nested, as a relay that wraps the envelope again would send it.
    recordtest::Envelope outer{"relay", wire};
    recordtest::Envelope readOuter;
    ASSERT_EQ(FromJsonText(ToJsonText(outer), readOuter), std::nullopt);
    ASSERT_EQ(FromJsonText(readOuter.payload, readEnvelope), std::nullopt);
    ASSERT_EQ(FromJsonText(readEnvelope.payload, readInfo), std::nullopt);
    EXPECT_EQ(readInfo, info);
}

TEST(JsonRecord, WorksThroughNlohmannConversions) {
    const GameInfo info{1, "ForestDR", 3, {{4, 0.5f}}};
    const Json ordered = info;
    EXPECT_EQ(ordered.get<GameInfo>(), info);
    // nlohmann::json sorts its keys where Json keeps their order, so getting an equal record back
    // shows that members are found by name.
    const nlohmann::json plain = info;
    EXPECT_EQ(plain.get<GameInfo>(), info);
    EXPECT_EQ(plain["holesInfo"][0]["length"].dump(), "0.5");

    const Json bad = Json::parse(R"({"holesInfo":[{"par":[]}]})");
    // The library's get has no way to return an error, so a failure is thrown as type_error. The
    // library adds its own prefix to the message, hence the search for the path text instead of a
    // full comparison.
    try {
        (void)bad.get<GameInfo>();
        FAIL() << "expected a type error";
    } catch (const Json::type_error& e) {
        EXPECT_NE(
            std::string(e.what()).find("GameInfo.holesInfo[0].par: expected number, found array"),
            std::string::npos)
            << e.what();
    }
    GlobalRecord global;
    ASSERT_EQ(FromJson(Json{{"value", 9}}, global), std::nullopt);
    // The member's default is 7, so 9 can only have come from the JSON.
    EXPECT_EQ(global.value, 9);
}

}  // namespace

namespace named_enum_records {

// Rough jumps to 5 and leaves a gap after Fairway, so a check of lowest and highest value alone
// would accept 3.
ENGINE_ENUM(Lie, "Demo.Lie", Green, Fairway, Rough = 5)

struct Shot {
    Lie lie = Lie::Fairway;
};
ENGINE_RECORD(Shot, lie);

TEST(JsonNamedEnum, AcceptsOnlyMemberValues) {
    Shot shot;
    EXPECT_FALSE(engine::FromJsonText(R"({"lie":5})", shot).has_value());
    EXPECT_EQ(shot.lie, Lie::Rough);
    auto error = engine::FromJsonText(R"({"lie":3})", shot);
    ASSERT_TRUE(error.has_value());
    // Only the field path and the enum's registered name are required, which leaves the rest of
    // the wording free to change.
    EXPECT_NE(error->find("Shot.lie"), std::string::npos);
    EXPECT_NE(error->find("Demo.Lie"), std::string::npos);
    EXPECT_EQ(shot.lie, Lie::Rough);  // untouched
}

}  // namespace named_enum_records
