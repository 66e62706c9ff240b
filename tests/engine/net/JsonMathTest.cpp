/*
 * Checks how the engine's vector, quaternion and colour types travel through JSON, as members of a
 * record and, for one vector, as the top-level value. Placement carries them through ToJsonText
 * and FromJsonText, where nullopt means success and anything else is an error text naming the
 * path. The tests pin the exact text written, the values given to absent components and the errors
 * for wrong types.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/net/Record.h"

namespace mathtest {

struct Placement {
    engine::Vector2 offset;
    engine::Vector3 position;
    engine::Vector4 plane;
    engine::Quaternion rotation;
    engine::Color tint;
    std::vector<engine::Vector3> path;
};
ENGINE_RECORD(Placement, offset, position, plane, rotation, tint, path);

}  // namespace mathtest

namespace {

using engine::FromJsonText;
using engine::ToJsonText;
using mathtest::Placement;

TEST(JsonMath, ComponentsAreNamedAndFloatsShortest) {
    Placement p;
    p.offset = {0.5f, -1.0f};
    p.position = {0.1f, 0.2f, 0.3f};
    p.plane = {1.0f, 0.0f, 0.0f, -2.5f};
    p.rotation = {0.0f, 0.70710677f, 0.0f, 0.70710677f};
    p.tint = {1.0f, 0.5f, 0.25f, 0.1f};
    p.path = {{1.0f, 2.0f, 3.0f}};
    // Each float must print with the fewest digits that still identify it: 0.1f as 0.1, not as the
    // 0.10000000149011612 it becomes when widened to double first.
    EXPECT_EQ(ToJsonText(p),
              R"({"offset":{"x":0.5,"y":-1.0},"position":{"x":0.1,"y":0.2,"z":0.3},)"
              R"("plane":{"x":1.0,"y":0.0,"z":0.0,"w":-2.5},)"
              R"("rotation":{"x":0.0,"y":0.70710677,"z":0.0,"w":0.70710677},)"
              R"("tint":{"r":1.0,"g":0.5,"b":0.25,"a":0.1},"path":[{"x":1.0,"y":2.0,"z":3.0}]})");

    Placement read;
    ASSERT_EQ(FromJsonText(ToJsonText(p), read), std::nullopt);
    EXPECT_EQ(read.offset, p.offset);
    EXPECT_EQ(read.position, p.position);
    EXPECT_EQ(read.plane, p.plane);
    EXPECT_EQ(read.rotation, p.rotation);
    EXPECT_EQ(read.tint, p.tint);
    EXPECT_EQ(read.path, p.path);
}

TEST(JsonMath, MissingComponentsReadAsZero) {
    Placement read;
    ASSERT_EQ(FromJsonText(R"({"position":{"y":2},"rotation":{"y":1},"tint":{"r":1,"g":null},)"
                           R"("plane":{}})",
                           read),
              std::nullopt);
    EXPECT_EQ(read.position, (engine::Vector3{0.0f, 2.0f, 0.0f}));
    // Zero even where the type's own default is not: w of a quaternion, alpha of a colour.
    EXPECT_EQ(read.rotation, (engine::Quaternion{0.0f, 1.0f, 0.0f, 0.0f}));
    // Here g is an explicit null while b and a are absent, and all three end as 0.
    EXPECT_EQ(read.tint, (engine::Color{1.0f, 0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(read.plane, (engine::Vector4{}));
    // Members that are absent altogether keep the record's default.
    EXPECT_EQ(read.offset, (engine::Vector2{}));
}

TEST(JsonMath, WrongTypesNameTheComponent) {
    struct Case {
        const char* json;
        const char* error;
    };
    const std::vector<Case> cases = {
        {R"({"position":[1,2,3]})", "Placement.position: expected object, found array"},
        {R"({"rotation":{"x":0,"w":"1"}})", "Placement.rotation.w: expected number, found string"},
        {R"({"tint":{"a":true}})", "Placement.tint.a: expected number, found boolean"},
        {R"({"path":[{},{"z":{}}]})", "Placement.path[1].z: expected number, found object"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        Placement target;
        // The nines show that a failed read changes nothing. In the cases without a position
        // member, a successful read would have reset it to the record's default.
        target.position = {9.0f, 9.0f, 9.0f};
        EXPECT_EQ(FromJsonText(c.json, target), c.error);
        EXPECT_EQ(target.position, (engine::Vector3{9.0f, 9.0f, 9.0f}));
    }
    // With no enclosing record, the path starts at the component type's own name.
    engine::Vector3 v;
    EXPECT_EQ(FromJsonText(R"({"y":"up"})", v), "Vector3.y: expected number, found string");
}

}  // namespace
