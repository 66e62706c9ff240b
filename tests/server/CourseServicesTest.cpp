/*
 * Checks the courseHolesInfo service: which holes each named set picks from a course, in what
 * order, and whether the hole data makes sense. Holes sends the request and Rows unpacks a
 * successful reply, so most tests only compare the returned rows with expectations written out
 * here. The pars in kPars and the hole lists in kSetCases are kept by hand and have to agree with
 * each other. Requests that should be refused bypass Rows, which counts a refusal as a test
 * failure.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <string>
#include <vector>

#include "tests/server/ServerFixture.h"

namespace servertest {
namespace {

using nlohmann::json;

class CourseServicesTest : public ServerFixture {
protected:
    Reply Holes(const std::string& course, const std::string& holeSet) {
        return Call("courseHolesInfo", {{"course", course}, {"holeSet", holeSet}});
    }

    // A refused reply is recorded as a failure and yields an empty list, so the calling test goes
    // on and reports its own mismatch too. EXPECT is needed here: a failing ASSERT returns without
    // a value, which a function with a result cannot do.
    std::vector<json> Rows(const std::string& course, const std::string& holeSet) {
        const Reply reply = Holes(course, holeSet);
        EXPECT_TRUE(reply.ok()) << course << " " << holeSet << ": " << reply.body;
        if (!reply.ok()) {
            return {};
        }
        const json list = reply.record();
        return list.at("rows").get<std::vector<json>>();
    }
};

// Pars of the full courses, hole 1 to 18, as the course guide lists them.
const std::map<std::string, std::vector<int>> kPars = {
    {"quenby", {4, 5, 3, 4, 4, 3, 4, 5, 4, 4, 3, 5, 4, 4, 3, 4, 5, 4}},
    {"forest", {4, 4, 3, 5, 4, 4, 3, 4, 4, 4, 5, 3, 4, 4, 3, 4, 5, 4}},
    {"tropical", {4, 3, 4, 5, 4, 3, 4, 4, 4, 4, 4, 3, 5, 4, 3, 4, 4, 4}},
};

// Expected hole numbers of one set, in ascending order. The courses need separate lists because
// the Par sets depend on where each course has its pars.
struct SetCase {
    const char* holeSet;
    std::vector<int> quenby;
    std::vector<int> forest;
    std::vector<int> tropical;
};

// Both ends are included: Range(2, 18, 2) gives the nine holes 2, 4, up to 18. The step must be
// positive, or the loop would not advance towards last.
std::vector<int> Range(int first, int last, int step = 1) {
    std::vector<int> holes;
    for (int h = first; h <= last; h += step) {
        holes.push_back(h);
    }
    return holes;
}

// The three Par sets divide the 18 holes of a course without overlap: 4 + 10 + 4 for quenby, 4 +
// 11 + 3 for forest and 4 + 12 + 2 for tropical. Changing a par in kPars therefore means moving
// that hole from one list to another.
const SetCase kSetCases[] = {
    {"All", Range(1, 18), Range(1, 18), Range(1, 18)},
    {"Front", Range(1, 9), Range(1, 9), Range(1, 9)},
    {"Back", Range(10, 18), Range(10, 18), Range(10, 18)},
    {"Even", Range(2, 18, 2), Range(2, 18, 2), Range(2, 18, 2)},
    {"Odd", Range(1, 17, 2), Range(1, 17, 2), Range(1, 17, 2)},
    {"Par3", {3, 6, 11, 15}, {3, 7, 12, 15}, {2, 6, 12, 15}},
    {"Par4",
     {1, 4, 5, 7, 9, 10, 13, 14, 16, 18},
     {1, 2, 5, 6, 8, 9, 10, 13, 14, 16, 18},
     {1, 3, 5, 7, 8, 9, 10, 11, 14, 16, 17, 18}},
    {"Par5", {2, 8, 12, 17}, {4, 11, 17}, {4, 13}},
};

TEST_F(CourseServicesTest, HoleSetsOfTheFullCoursesSelectTheirHolesInOrder) {
    for (const auto& c : kSetCases) {
        // Only the first element names std::pair; the type of the whole list is deduced from it,
        // and the other two are converted to it.
        for (const auto& [course, expected] :
             {std::pair{"quenby", c.quenby}, {"forest", c.forest}, {"tropical", c.tropical}}) {
            SCOPED_TRACE(std::string(course) + " " + c.holeSet);
            const auto rows = Rows(course, c.holeSet);
            std::vector<int> holes;
            int parSum = 0;
            int expectedParSum = 0;
            for (const auto& row : rows) {
                holes.push_back(row.at("holeNum"));
                parSum += row.at("par").get<int>();
            }
            for (const int hole : expected) {
                // Holes count from 1 and the table from 0: hole 3 of quenby reads index 2, a par
                // 3. The Par3 set of quenby thus expects 4 holes of par 3, a sum of 12.
                expectedParSum += kPars.at(course)[static_cast<std::size_t>(hole - 1)];
            }
            // Vectors compare element by element, so the right holes in the wrong order fail as
            // well.
            EXPECT_EQ(holes, expected);
            EXPECT_EQ(parSum, expectedParSum);
        }
    }
}

TEST_F(CourseServicesTest, FullCoursesAreSoundGolfCourses) {
    // The totals are written out separately instead of being summed from kPars, so a slip in that
    // table cannot confirm itself.
    const std::map<std::string, int> kParTotals = {
        {"quenby", 72}, {"forest", 71}, {"tropical", 70}};
    for (const auto& [course, parTotal] : kParTotals) {
        SCOPED_TRACE(course);
        const auto rows = Rows(course, "All");
        // A wrong row count ends the whole test here, and the courses after this one are not
        // looked at.
        ASSERT_EQ(rows.size(), 18u);
        std::vector<int> strokeIndices;
        int pars = 0;
        for (const auto& row : rows) {
            const int par = row.at("par");
            const int men = row.at("distanceMen");
            const int women = row.at("distanceWomen");
            pars += par;
            strokeIndices.push_back(row.at("handicap"));
            EXPECT_EQ(par,
                      kPars.at(course)[static_cast<std::size_t>(row.at("holeNum").get<int>() - 1)]);
            EXPECT_LT(women, men);
            // Shortest and longest men's distance for each par, both ends included. The ranges of
            // par 4 and par 5 overlap from 430 to 470, so a length alone does not settle the par.
            // A par outside 3 to 5 makes at() throw, which fails the test.
            const std::map<int, std::pair<int, int>> kMenLengths = {
                {3, {90, 230}}, {4, {250, 470}}, {5, {430, 600}}};
            EXPECT_GE(men, kMenLengths.at(par).first);
            EXPECT_LE(men, kMenLengths.at(par).second);
            // The range is half open: 0 is accepted, 360 is not.
            EXPECT_GE(row.at("orientation").get<int>(), 0);
            EXPECT_LT(row.at("orientation").get<int>(), 360);
            EXPECT_GE(row.at("pinPosition").get<int>(), 1);
            EXPECT_FALSE(row.at("name").get<std::string>().empty());
        }
        EXPECT_EQ(pars, parTotal);
        // The indices must be a permutation of 1 to 18. Sorting makes a repeated index visible: if
        // two holes both had 5, some other number would be missing and the lists would differ.
        std::sort(strokeIndices.begin(), strokeIndices.end());
        std::vector<int> oneToEighteen(18);
        std::iota(oneToEighteen.begin(), oneToEighteen.end(), 1);
        EXPECT_EQ(strokeIndices, oneToEighteen);
    }
}

// The dubai course keeps the numbers 16, 17 and 18 instead of starting at 1, and has one hole of
// each par. That is why it stands outside the table of full courses.
TEST_F(CourseServicesTest, DubaiIsItsThreeClosingHolesWithoutNines) {
    const std::vector<std::pair<std::string, std::vector<int>>> cases = {
        {"All", {16, 17, 18}}, {"Even", {16, 18}}, {"Odd", {17}},
        {"Par3", {17}},        {"Par4", {16}},     {"Par5", {18}}};
    for (const auto& [holeSet, expected] : cases) {
        SCOPED_TRACE(holeSet);
        std::vector<int> holes;
        for (const auto& row : Rows("dubai", holeSet)) {
            holes.push_back(row.at("holeNum"));
        }
        EXPECT_EQ(holes, expected);
    }
    // Front and Back are refused outright instead of giving an empty or partial list, even though
    // holes 16 to 18 would lie in a back nine.
    for (const char* nine : {"Front", "Back"}) {
        const Reply reply = Holes("dubai", nine);
        EXPECT_EQ(reply.status, "error");
        EXPECT_NE(reply.msg.find("nine"), std::string::npos) << reply.msg;
    }
}

TEST_F(CourseServicesTest, RowsCarryTheHoleRecordFieldsInOrder) {
    const Reply reply = Holes("forest", "Front");
    ASSERT_TRUE(reply.ok());
    // The raw text is compared because a parsed json object sorts its members by name and would
    // hide their order. Cutting at the first closing brace yields the opening of the list plus one
    // full row, which works as long as a row contains no nested object.
    const std::string firstRow = reply.msg.substr(0, reply.msg.find('}') + 1);
    EXPECT_EQ(firstRow, R"({"rows":[{"name":"First Light","holeNum":1,"par":4,"handicap":5,)"
                        R"("distanceWomen":310,"distanceMen":360,"orientation":90,"pinPosition":2,)"
                        R"("flagPosX":0.0,"flagPosZ":0.0})");
}

// Only the course is this lenient; the set name has to match exactly, as the refused "all" in the
// next test shows.
TEST_F(CourseServicesTest, CourseIdIsReadInAnyLetterCase) {
    EXPECT_EQ(Rows("Forest", "All").size(), 18u);
    EXPECT_EQ(Rows("TROPICAL", "Front").size(), 9u);
}

TEST_F(CourseServicesTest, RefusesUnknownCoursesSetsAndMissingFields) {
    const std::vector<Fields> cases = {
        {{"course", "moon"}, {"holeSet", "All"}},
        {{"course", "forest"}, {"holeSet", "Special3"}},
        {{"course", "forest"}, {"holeSet", "Other"}},
        {{"course", "forest"}, {"holeSet", "None"}},
        {{"course", "forest"}, {"holeSet", "all"}},
        {{"course", "forest"}, {"holeSet", "1"}},
        {{"course", ""}, {"holeSet", "All"}},
        {{"course", "forest"}},
        {{"holeSet", "All"}},
    };
    for (const auto& form : cases) {
        SCOPED_TRACE(EncodeForm(form));
        const Reply reply = Call("courseHolesInfo", form);
        // A refusal still travels as HTTP 200. The status field carries the error, so looking at
        // the HTTP code alone would miss it.
        EXPECT_EQ(reply.http, 200);
        EXPECT_EQ(reply.status, "error");
        EXPECT_FALSE(reply.msg.empty());
    }
}

}  // namespace
}  // namespace servertest
