/*
 * Checks the answers CourseUtils draws from its course table: ids and their order, per-course
 * flags, the translation between ids and scene names, and hole ranges. Those tests call the
 * functions directly and need no game. The last test starts games through a fixture, because the
 * north orientation depends on the score type and hole records of the game being played.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "course/Course.h"
#include "course/CourseUtils.h"
#include "round/GameInfo.h"
#include "round/GolfManager.h"
#include "tests/support/GameFixture.h"

namespace {

using Tarsel::CourseUtils;

TEST(CourseTable, HoldsTheFourCoursesInOrder) {
    const auto& table = CourseUtils::Table();
    ASSERT_EQ(table.size(), 4u);
    EXPECT_EQ(table[0].first, "quenby");
    EXPECT_EQ(table[1].first, "forest");
    EXPECT_EQ(table[2].first, "tropical");
    EXPECT_EQ(table[3].first, "dubai");
    // Every id is its course's member name.
    for (const auto& [id, params] : table) {
        // Parsing the id and naming the result must give back the same text, so a row whose id
        // matches no enumerator fails with that id in the message.
        const auto course = engine::EnumParse<Tarsel::Course>(id, false);
        ASSERT_TRUE(course.has_value()) << id;
        EXPECT_EQ(engine::EnumName(*course), id);
    }
}

TEST(CourseTable, AnswersByIdInAnyCaseAndFalseForUnknownIds) {
    struct Case {
        const char* id;
        bool known;
        bool full;
        bool front;
        bool back;
        bool valuable;
    };
    // Letter case is ignored but blanks are not, so "forest " is unknown. A known course may still
    // answer false to every question, as dubai does, so false alone does not mean the id is
    // missing.
    const Case cases[] = {
        {"forest", true, true, true, true, true},
        {"Forest", true, true, true, true, true},
        {"FOREST", true, true, true, true, true},
        {"quenby", true, true, true, true, true},
        {"Tropical", true, true, true, true, true},
        {"dubai", true, false, false, false, false},
        {"DUBAI", true, false, false, false, false},
        {"atlantis", false, false, false, false, false},
        {"", false, false, false, false, false},
        {"forest ", false, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(CourseUtils::GetCourseParams(c.id).has_value(), c.known);
        EXPECT_EQ(CourseUtils::IsFullCourse(c.id), c.full);
        EXPECT_EQ(CourseUtils::SupportsFront9(c.id), c.front);
        EXPECT_EQ(CourseUtils::SupportsBack9(c.id), c.back);
        EXPECT_EQ(CourseUtils::CanBeValuable(c.id), c.valuable);
    }
    EXPECT_EQ(CourseUtils::GetCourseParams("Dubai")->numHoles, 3);
}

TEST(CourseTable, SceneNamesAndCourseIdsTurnIntoEachOther) {
    struct Case {
        const char* from;
        const char* to;
    };
    const Case toScene[] = {
        {"quenby", "QuenbyClassic"},
        {"forest", "ForestClassic"},
        {"tropical", "TropicalClassic"},
        {"dubai", "DubaiClassic"},
    };
    for (const Case& c : toScene) {
        EXPECT_EQ(CourseUtils::CourseIdToSceneName(c.from), c.to);
        // And back again.
        EXPECT_EQ(CourseUtils::SceneNameToCourseId(c.to), c.from);
    }
    // Digits after "Classic" are carried over, so "DubaiClassic17" gives "dubai17". A name without
    // that word, without a course before it, or in lower case gives an empty string; unlike the id
    // lookup, this one minds the case.
    const Case toId[] = {
        {"QuenbyClassic", "quenby"},   {"TropicalClassic", "tropical"},
        {"DubaiClassic17", "dubai17"}, {"ForestClassic3", "forest3"},
        {"ClassicClassic", ""},        {"ForestPG", ""},
        {"TropicalZELK", ""},          {"Learning", ""},
        {"forestclassic", ""},
    };
    for (const Case& c : toId) {
        EXPECT_EQ(CourseUtils::SceneNameToCourseId(c.from), c.to) << c.from;
    }
}

TEST(CourseTable, HoleNumbersOfAShortCourseAreTheClosingHoles) {
    // With three holes ending at 18, the first is 18 - 3 + 1 = 16. An unknown id gets the full 1
    // to 18.
    EXPECT_EQ(CourseUtils::HoleNumberRange("dubai"), std::make_pair(16, 18));
    EXPECT_EQ(CourseUtils::HoleNumberRange("Forest"), std::make_pair(1, 18));
    EXPECT_EQ(CourseUtils::HoleNumberRange("atlantis"), std::make_pair(1, 18));
}

class NorthOrientation : public golftest::GameFixture {};

TEST_F(NorthOrientation, IsTheCurrentHolesRecordInCoursePlayOnlyAndZeroPastTheRecords) {
    // With no game started yet the answer is zero.
    EXPECT_EQ(CourseUtils::GetNorthOrientation(), 0.0f);

    auto range = MakeGame(Tarsel::ScoreType::Distance, Tarsel::GameMode::Practice);
    Tarsel::HolesInfo record;
    record.holeNum = 1;
    record.par = 4;
    record.handicap = 1;
    // The record does hold an orientation, so the zero expected below can only come from the score
    // type.
    record.orientation = 120;
    range->holesInfo = {record};
    ASSERT_TRUE(StartGame(range));
    EXPECT_EQ(CourseUtils::GetNorthOrientation(), 0.0f);

    auto course = MakeGame(Tarsel::ScoreType::Classic, Tarsel::GameMode::Practice);
    // Each hole gets its own value, so reading another hole's record would show as 91 or more
    // instead of 90.
    for (std::size_t i = 0; i < course->holesInfo.size(); ++i) {
        course->holesInfo[i].orientation = 90 + static_cast<int>(i);
    }
    ASSERT_TRUE(StartGame(course));
    EXPECT_EQ(CourseUtils::GetNorthOrientation(), 90.0f);
    // A record list shorter than the game leaves the hole without a north of its own.
    gm().GetGameInfo()->holesInfo.clear();
    EXPECT_EQ(CourseUtils::GetNorthOrientation(), 0.0f);
}

}  // namespace
