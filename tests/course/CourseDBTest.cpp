/*
 * Checks how hole records are fetched, validated and handed over. Most tests script a reply on a
 * loopback server, send a request through CourseDB and step the world until a callback arrives,
 * because the answer is asynchronous. One form of the request delivers a response with an optional
 * list, while the other writes straight into a game and reports only success or failure. The
 * validation step is also called on its own, for values that a JSON reply cannot carry.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "core/Response.h"
#include "course/CourseDB.h"
#include "round/GameInfo.h"
#include "tests/support/ServicesFixture.h"

namespace {

using Tarsel::CourseDB;
using Tarsel::HoleSet;

constexpr const char* kHoles = "/services/courseHolesInfo.php";

// Builds one JSON record, with the numbers that matter to the tests as arguments. flagX is pasted
// in as raw number text, so a test can send a literal that no float can hold. The fixed 12.5 has
// an exact binary form and can be compared with ==.
std::string Row(int holeNum, int par, int handicap, const std::string& flagX = "0") {
    return R"({"name":"Hole )" + std::to_string(holeNum) + R"(","holeNum":)" +
           std::to_string(holeNum) + R"(,"par":)" + std::to_string(par) + R"(,"handicap":)" +
           std::to_string(handicap) +
           R"(,"distanceWomen":300,"distanceMen":350,"orientation":45,"pinPosition":2,"flagPosX":)" +
           flagX + R"(,"flagPosZ":12.5})";
}

class CourseRecords : public golftest::ServicesFixture {
protected:
    // Holds copies, so the result can be examined after the callback's pointer is gone. An absent
    // list means that the callback received null.
    struct Outcome {
        Tarsel::Response response;
        std::optional<Tarsel::HolesInfoList> list;
    };

    // Turns the asynchronous call into a plain one by stepping until the callback has filled the
    // outcome. If stepping ends without a reply, the caller gets a default outcome that has no
    // list.
    Outcome Ask(const std::string& course, HoleSet set) {
        std::optional<Outcome> outcome;
        CourseDB::GetHolesInfo(course, set,
                               [&](const Tarsel::Response& r, const Tarsel::HolesInfoList* list) {
                                   outcome.emplace();
                                   outcome->response = r;
                                   if (list != nullptr) {
                                       outcome->list = *list;
                                   }
                               });
        StepUntil([&] { return outcome.has_value(); });
        return outcome.value_or(Outcome{});
    }

    // The game form: "ok" or "error", whichever callback ran.
    std::string AskForGame(const std::shared_ptr<Tarsel::GameInfo>& game) {
        std::string heard;
        // The callbacks append instead of assigning, so a second call would show up as a longer
        // string such as "okerror". The ten extra steps that follow give such a late call time to
        // arrive.
        CourseDB::GetHolesInfo(
            game, [&] { heard += "ok"; }, [&] { heard += "error"; });
        StepUntil([&] { return !heard.empty(); });
        Step(10);
        return heard;
    }
};

TEST_F(CourseRecords, AreAskedForByCourseAndHoleSetName) {
    server().Script(kHoles,
                    golftest::LoopbackReply::Json(Ok(R"({"rows":[)" + Row(1, 3, 7) + "]}")));
    // The hole set travels as its name, so renaming Par3 in the request would change what the
    // server is asked for.
    const Outcome outcome = Ask("forest", HoleSet::Par3);
    ASSERT_TRUE(outcome.response.IsOk()) << outcome.response.details;
    ASSERT_TRUE(outcome.list.has_value());
    ASSERT_EQ(outcome.list->rows.size(), 1u);
    EXPECT_EQ(outcome.list->rows[0].flagPosZ, 12.5f);
    const auto requests = server().RequestsTo(kHoles);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].Field("course"), "forest");
    EXPECT_EQ(requests[0].Field("holeSet"), "Par3");
}

// One bad row refuses the whole reply, even when it follows a good one. In the dubai case hole 16
// is accepted there, but hole 1 is not, so no list is delivered at all. The response details carry
// the reason, and the log line names the course.
TEST_F(CourseRecords, AReplyIsCheckedWholeAndABadOneIsRefusedWithItsLine) {
    struct Case {
        const char* name;
        const char* course;
        std::string rows;
        const char* line;
    };
    const Case cases[] = {
        {"hole past the course", "forest", Row(1, 4, 1) + "," + Row(19, 4, 2), "hole number"},
        {"hole zero", "forest", Row(0, 4, 1), "hole number"},
        {"dubai's first hole", "dubai", Row(16, 4, 10) + "," + Row(1, 4, 2), "hole number"},
        {"par two", "forest", Row(1, 2, 1), "par 2"},
        {"par nine", "quenby", Row(2, 4, 1) + "," + Row(3, 9, 2), "par 9"},
        {"stroke index zero", "forest", Row(1, 4, 0), "stroke index 0"},
        {"stroke index nineteen", "tropical", Row(1, 4, 19), "stroke index 19"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server().Script(kHoles, golftest::LoopbackReply::Json(Ok(R"({"rows":[)" + c.rows + "]}")));
        const Outcome outcome = Ask(c.course, HoleSet::All);
        EXPECT_FALSE(outcome.response.IsOk());
        EXPECT_FALSE(outcome.list.has_value());
        EXPECT_NE(outcome.response.details.find(c.line), std::string::npos)
            << outcome.response.details;
        EXPECT_TRUE(Logged(std::string("Refused the hole records of \"") + c.course + "\""));
    }
}

// Needs no server or world, since the check works on a list alone. An empty result means that the
// records are acceptable; otherwise it holds the description of the fault.
TEST(CourseRecordCheck, APinThatIsNotAFiniteNumberIsRefused) {
    // JSON cannot carry these; records made in the game can.
    for (float pin :
         {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        Tarsel::HolesInfoList list;
        list.rows.resize(1);
        list.rows[0].holeNum = 1;
        list.rows[0].par = 4;
        list.rows[0].handicap = 1;
        // The record has to pass before the pin is changed, which proves that the later refusal is
        // due to the pin and not to another field. NaN needs explicit care, because every ordered
        // comparison with it is false and a plain range test could let it through.
        EXPECT_FALSE(CourseDB::CheckHolesInfo("forest", list).has_value());
        list.rows[0].flagPosZ = pin;
        const auto fault = CourseDB::CheckHolesInfo("forest", list);
        ASSERT_TRUE(fault.has_value());
        EXPECT_NE(fault->find("pin position"), std::string::npos);
    }
}

// The counterpart of the refusal above: for dubai, holes 16 to 18 form a complete and valid answer
// although the numbering does not start at 1.
TEST_F(CourseRecords, DubaiPlaysItsClosingHoles) {
    server().Script(kHoles,
                    golftest::LoopbackReply::Json(Ok(R"({"rows":[)" + Row(16, 4, 10) + "," +
                                                     Row(17, 3, 16) + "," + Row(18, 5, 2) + "]}")));
    const Outcome outcome = Ask("dubai", HoleSet::All);
    ASSERT_TRUE(outcome.response.IsOk()) << outcome.response.details;
    ASSERT_TRUE(outcome.list.has_value());
    EXPECT_EQ(outcome.list->rows.size(), 3u);
}

// A null payload is a successful answer without a list, which callers must keep apart from an
// error.
TEST_F(CourseRecords, NullGivesNoListAndAMalformedReplyIsAnError) {
    server().Script(kHoles, golftest::LoopbackReply::Json(Ok("null")));
    Outcome none = Ask("forest", HoleSet::All);
    EXPECT_TRUE(none.response.IsOk());
    EXPECT_FALSE(none.list.has_value());

    // The three replies fail in different ways: text where a number belongs, a number where the
    // array belongs, and 1e39, which is beyond the largest float of about 3.4e38.
    for (const std::string& msg :
         {std::string(R"({"rows":[{"par":"four"}]})"), std::string(R"({"rows":7})"),
          R"({"rows":[)" + Row(1, 4, 1, "1e39") + "]}"}) {
        SCOPED_TRACE(msg);
        server().Script(kHoles, golftest::LoopbackReply::Json(Ok(msg)));
        Outcome malformed = Ask("forest", HoleSet::All);
        EXPECT_FALSE(malformed.response.IsOk());
        EXPECT_FALSE(malformed.list.has_value());
    }
}

TEST_F(CourseRecords, TheGameTakesTheRowsAndTheirCountWhateverTheCourseTableSays) {
    server().Script(kHoles,
                    golftest::LoopbackReply::Json(Ok(R"({"rows":[)" + Row(1, 4, 1) + "," +
                                                     Row(2, 3, 3) + "," + Row(3, 5, 5) + "]}")));
    auto game = std::make_shared<Tarsel::GameInfo>();
    game->courseId = "forest";
    game->holeSet = HoleSet::Front;
    // Starts at 18 so that the change to 3, the number of rows received, is visible.
    game->numHoles = 18;
    EXPECT_EQ(AskForGame(game), "ok");
    EXPECT_EQ(game->numHoles, 3);
    ASSERT_EQ(game->holesInfo.size(), 3u);
    EXPECT_EQ(game->holesInfo[1].par, 3);
    EXPECT_EQ(server().RequestsTo(kHoles)[0].Field("holeSet"), "Front");
}

// The game form is stricter than the list form: null or an empty list counts as an error here. The
// game is changed only once usable rows are at hand, so a failure leaves the earlier records and
// their count as they were.
TEST_F(CourseRecords, TheGameHearsAnErrorForAFailureNoRowsOrBadRowsAndKeepsItsRecords) {
    struct Case {
        const char* name;
        golftest::LoopbackReply reply;
    };
    const Case cases[] = {
        {"refused", golftest::LoopbackReply::Json(Refused("unknown course"))},
        {"no rows", golftest::LoopbackReply::Json(Ok(R"({"rows":[]})"))},
        {"null", golftest::LoopbackReply::Json(Ok("null"))},
        {"bad rows", golftest::LoopbackReply::Json(Ok(R"({"rows":[)" + Row(1, 12, 1) + "]}"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server().ClearRequests();
        server().Script(kHoles, c.reply);
        auto game = std::make_shared<Tarsel::GameInfo>();
        game->courseId = "forest";
        game->numHoles = 2;
        // Two records are kept while the replies bring at most one row, so overwriting them would
        // show in the size.
        Tarsel::HolesInfo kept;
        kept.holeNum = 7;
        game->holesInfo = {kept, kept};
        EXPECT_EQ(AskForGame(game), "error");
        EXPECT_EQ(game->numHoles, 2);
        EXPECT_EQ(game->holesInfo.size(), 2u);
    }
}

}  // namespace
