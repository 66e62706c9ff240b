/*
 * Checks the turning of a record into a list of values and back. Values stand in the order of the
 * member names, not of their declaration, and are matched by position, so both directions need the
 * same list of skipped members.
 */
#include <gtest/gtest.h>

#include <any>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/Serializer.h"
#include "engine/net/Record.h"

namespace {

struct Lesson {
    std::string title = "Putting";
    int level = 1;
    float score = 0.5f;
    std::vector<int> steps{1, 2};
    bool done = false;
};
ENGINE_RECORD(Lesson, title, level, score, steps, done);

using LessonSerializer = Tarsel::Serializer<Lesson>;

TEST(Serializer, MembersComeInTheOrderOfTheirNames) {
    EXPECT_EQ(LessonSerializer::GetFields(Lesson{}),
              (std::vector<std::string>{"done", "level", "score", "steps", "title"}));
    EXPECT_TRUE(LessonSerializer::GetProperties(Lesson{}).empty());
}

TEST(Serializer, RoundTripRestoresEveryMemberNotSkipped) {
    const Lesson original{"Driving", 4, 2.25f, {7, 8, 9}, true};
    struct Case {
        const char* name;
        std::vector<std::string> skipped;
        Lesson expected;
    };
    const Case cases[] = {
        {"Everything", {}, original},
        {"SkipsTitleAndSteps", {"title", "steps"}, Lesson{"Putting", 4, 2.25f, {1, 2}, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto values = LessonSerializer::Serialize(original, c.skipped);
        EXPECT_EQ(values.size(), 5 - c.skipped.size());
        // A fresh object holds the defaults, which differ from the original in each member; a
        // skipped one must still show its default, such as the title Putting.
        Lesson copy;
        LessonSerializer::Deserialize(values, copy, c.skipped);
        EXPECT_EQ(copy.title, c.expected.title);
        EXPECT_EQ(copy.level, c.expected.level);
        EXPECT_EQ(copy.score, c.expected.score);
        EXPECT_EQ(copy.steps, c.expected.steps);
        EXPECT_EQ(copy.done, c.expected.done);
    }
}

TEST(Serializer, BadDataIsRefusedAndTheObjectLeftAsItWas) {
    auto values = LessonSerializer::Serialize(Lesson{"Driving", 4, 2.25f, {7}, true});
    auto shorter = values;
    shorter.pop_back();
    auto mistyped = values;
    // Sorted by name, done is at index 0 and level at index 1.
    mistyped[1] = std::string("four");  // "level"

    Lesson target;
    EXPECT_THROW(LessonSerializer::Deserialize(shorter, target), std::out_of_range);
    EXPECT_THROW(LessonSerializer::Deserialize(mistyped, target), std::invalid_argument);
    EXPECT_EQ(target.title, "Putting");
    EXPECT_EQ(target.level, 1);
    // done comes before the mistyped level, so its staying false shows that the values are checked
    // before the first one is written.
    EXPECT_FALSE(target.done);
}

}  // namespace
