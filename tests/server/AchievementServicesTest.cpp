/*
 * Drives the achievement services through their form calls and checks the answered records, and
 * for earned counts the stored rows too. Save sends one progress value, Saved and All unwrap the
 * answers, and RowOf picks one achievement out of a list. A save moves the progress by at most one
 * step; reaching the total earns the achievement, after which a Permanent one starts again from 0
 * while a OneTime one keeps its progress and date. Saves within a test build on each other, so
 * their order matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/server/ServerFixture.h"

namespace servertest {
namespace {

using nlohmann::json;

// Seeded: 3 "Ten birdies" (OneTime, total 10), 4 "Better handicap" (Permanent, total 1),
// 7 "Hole in one" (OneTime, total 1), 12 "Regular player" (Permanent, total 5).
class AchievementServicesTest : public ServerFixture {
protected:
    // The base SetUp has to come first, since the logins already go through the services. A failed
    // login is a fatal failure, and GoogleTest then skips the test body, so no test runs with only
    // one of the two players.
    void SetUp() override {
        ServerFixture::SetUp();
        for (const char* user : {"OC-1", "OC-2"}) {
            ASSERT_TRUE(Call("playerAutoRegisterOrLogin", {{"userid", user}, {"nick", user}}).ok());
        }
    }
    // Gives back the raw reply, so a caller can also expect a refusal. The form carries strings
    // only, hence the to_string calls, and customData is sent even when empty because a save with
    // missing fields is refused.
    Reply Save(const std::string& userid, int id, int progress, const std::string& data = "") {
        return Call("achievements/savePlayerAchievement", {{"userid", userid},
                                                           {"achievement", std::to_string(id)},
                                                           {"progress", std::to_string(progress)},
                                                           {"prizeMultiplier", "1"},
                                                           {"customData", data}});
    }
    // The status a save answers; null (and a failure) when it was refused.
    json Saved(const std::string& userid, int id, int progress) {
        const Reply reply = Save(userid, id, progress);
        // EXPECT and not ASSERT: a fatal assertion can only stand in a function that returns void.
        // The record is therefore read only after ok() is asked once more.
        EXPECT_TRUE(reply.ok()) << reply.body;
        return reply.ok() ? reply.record() : json();
    }
    json All(const std::string& userid) {
        const Reply reply = Call("achievements/getAllForPlayer", {{"userid", userid}});
        EXPECT_TRUE(reply.ok()) << reply.body;
        return reply.ok() ? reply.record() : json();
    }
    // Returns a copy of the first row with the id, so the result outlives a temporary list such as
    // the one All returns. An id that is not listed gives null.
    static json RowOf(const json& list, int id) {
        for (const json& row : list["rows"]) {
            if (row["id"] == id) {
                return row;
            }
        }
        return json();
    }
};

// Only achievement 3 of OC-1 is saved here. Achievement 7 must still be listed, with progress 0
// and an empty date, so the list also covers achievements the player has never saved.
TEST_F(AchievementServicesTest, EveryAchievementIsListedWithThePlayersProgress) {
    ASSERT_TRUE(Save("OC-1", 3, 1).ok());
    const json list = All("OC-1");
    EXPECT_EQ(list["cachedOffset"], 0);
    EXPECT_EQ(list["numRows"], list["rows"].size());
    const json seven = RowOf(list, 7);
    EXPECT_EQ(seven["handler"], "HoleInOne");
    EXPECT_EQ(seven["mode"], "Classic");
    EXPECT_EQ(seven["trigger"], "OnStopBall");
    EXPECT_EQ(seven["type"], "OneTime");
    EXPECT_EQ(seven["progress"], 0);
    EXPECT_EQ(seven["achieved"], "");
    EXPECT_EQ(RowOf(list, 3)["progress"], 1);
    EXPECT_EQ(RowOf(All("OC-2"), 3)["progress"], 0) << "progress is each player's own";
}

TEST_F(AchievementServicesTest, SavesMoveTheProgressOneStepAndDecideTheEarning) {
    // sent is the progress the save claims, progress the one the services must answer. For id 3
    // the claims 1, 1, 5, 1 give 1, 1, 2, 2: the 5 counts as a single step from 1, and the late 1
    // takes nothing back.
    struct Case {
        int id;
        int sent;
        int progress;
        bool achieved;
        const char* why;
    };
    // In order, on one player.
    const Case cases[] = {
        {3, 1, 1, false, "one step"},
        {3, 1, 1, false, "the same save again changes nothing"},
        {3, 5, 2, false, "never more than one step"},
        {3, 1, 2, false, "a late save changes nothing"},
        {7, 1, 1, true, "a one-time achievement earned at its total"},
        {7, 1, 1, true, "sent again: the same date, nothing more"},
        {4, 1, 0, true, "a repeatable one starts over when earned"},
        {4, 1, 0, true, "and is earned again at each completion"},
    };
    std::string holeInOneDate;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const Reply reply = Save("OC-1", c.id, c.sent);
        ASSERT_TRUE(reply.ok()) << reply.body;
        const json status = reply.record();
        EXPECT_EQ(status["progress"], c.progress);
        EXPECT_EQ(status["achieved"] != "", c.achieved);
        // The first save of 7 fixes the date, and the second one must answer the same date instead
        // of a new one.
        if (c.id == 7) {
            if (holeInOneDate.empty()) {
                holeInOneDate = status["achieved"];
            }
            EXPECT_EQ(status["achieved"], holeInOneDate);
        }
    }
    // The table completes 4 twice, and with a total of 1 each save is a full round, so the count
    // is 2. Achievement 7 was sent twice as well but can be earned once only.
    EXPECT_EQ(QueryInt("SELECT earned FROM player_achievements WHERE userid = 'OC-1' AND id = 4"),
              2);
    EXPECT_EQ(QueryInt("SELECT earned FROM player_achievements WHERE userid = 'OC-1' AND id = 7"),
              1);
}

// Walks one whole round of a total of 5 and the start of the next: 1 to 4 answer no date, 5 earns
// and resets the progress to 0, a repeated 5 is ignored, and 1 opens the new round.
TEST_F(AchievementServicesTest, ARepeatableAchievementAnswersADateOnlyWhenEarned) {
    // 12 "Regular player": Permanent, total 5.
    for (int sent = 1; sent <= 4; ++sent) {
        const json status = Saved("OC-1", 12, sent);
        EXPECT_EQ(status["progress"], sent);
        EXPECT_EQ(status["achieved"], "");
    }
    const json earned = Saved("OC-1", 12, 5);
    EXPECT_EQ(earned["progress"], 0);
    EXPECT_NE(earned["achieved"], "");
    // The progress is 0 again by now, so a rule of "at most one step" alone would answer 1 here.
    // The services have to recognise the repeated save of the finished round.
    const json again = Saved("OC-1", 12, 5);
    EXPECT_EQ(again["progress"], 0) << "the earning save sent again counts nothing";
    EXPECT_EQ(again["achieved"], "");
    EXPECT_EQ(QueryInt("SELECT earned FROM player_achievements WHERE id = 12"), 1);
    EXPECT_EQ(Saved("OC-1", 12, 1)["progress"], 1) << "the next round counts again";
    // The save's answer and the list differ on purpose: a save reports a date only when it earns,
    // while the list still shows the last date although the new round already stands at 1.
    EXPECT_NE(RowOf(All("OC-1"), 12)["achieved"], "") << "the list keeps the last earning";
}

TEST_F(AchievementServicesTest, HandlerDataIsKeptAndUnsafeSavesAreRefused) {
    ASSERT_TRUE(Save("OC-1", 3, 1, "45.6").ok());
    EXPECT_EQ(RowOf(All("OC-1"), 3)["customData"], "45.6");

    struct Case {
        Fields form;
        const char* why;
    };
    // Where the achievement is 3 and the progress 2, the save would be the next valid step after
    // the 1 stored above. Had one of them been accepted, the progress would be 2 and the last
    // check would fail.
    const Case refused[] = {
        {{{"userid", "nobody"},
          {"achievement", "3"},
          {"progress", "1"},
          {"prizeMultiplier", "1"},
          {"customData", ""}},
         "an unknown player"},
        {{{"userid", "OC-1"},
          {"achievement", "999"},
          {"progress", "1"},
          {"prizeMultiplier", "1"},
          {"customData", ""}},
         "an unknown achievement"},
        {{{"userid", "OC-1"},
          {"achievement", "3"},
          {"progress", "x"},
          {"prizeMultiplier", "1"},
          {"customData", ""}},
         "a progress that is no number"},
        {{{"userid", "OC-1"},
          {"achievement", "3"},
          {"progress", "2"},
          {"prizeMultiplier", "1"},
          {"customData", std::string(300, 'x')}},
         "handler data too long"},
        {{{"userid", "OC-1"}, {"achievement", "3"}, {"progress", "2"}}, "missing fields"},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.why);
        EXPECT_FALSE(Call("achievements/savePlayerAchievement", c.form).ok());
    }
    EXPECT_EQ(RowOf(All("OC-1"), 3)["progress"], 1) << "nothing refused was stored";
}

TEST_F(AchievementServicesTest, ListsArePagedLatestFirstAndReadMarksStick) {
    ASSERT_TRUE(Save("OC-1", 7, 1).ok());
    // Moves the clock so that the two earnings get different dates; with equal dates the order of
    // the list would prove nothing.
    now += kMinute;
    ASSERT_TRUE(Save("OC-1", 4, 1).ok());

    const Reply page = Call("achievements/getList", {{"userid", "OC-1"},
                                                     {"mode", "all"},
                                                     {"level", "all"},
                                                     {"achieved", "all"},
                                                     {"offset", "0"}});
    ASSERT_TRUE(page.ok()) << page.body;
    const json list = page.record();
    EXPECT_EQ(list["numRows"], All("OC-1")["numRows"]);
    ASSERT_GE(list["rows"].size(), 2u);
    EXPECT_EQ(list["rows"][0]["id"], 4) << "the latest earned first";
    EXPECT_EQ(list["rows"][1]["id"], 7);
    EXPECT_EQ(list["rows"][2]["achieved"], "");

    // Achievement 4 is earned too, so it is the mode and level filters that leave 7 as the only
    // row.
    const Reply earned = Call("achievements/getList", {{"userid", "OC-1"},
                                                       {"mode", "Classic"},
                                                       {"level", "3"},
                                                       {"achieved", "true"},
                                                       {"offset", "0"}});
    ASSERT_TRUE(earned.ok()) << earned.body;
    EXPECT_EQ(earned.record()["numRows"], 1);
    EXPECT_EQ(earned.record()["rows"][0]["id"], 7);
    // A level that is not a plain filter value is refused outright; it does not answer an empty
    // list.
    EXPECT_FALSE(Call("achievements/getList", {{"userid", "OC-1"},
                                               {"mode", "all"},
                                               {"level", "x' OR 1=1 --"},
                                               {"achieved", "all"},
                                               {"offset", "0"}})
                     .ok());

    // The lists have been fetched several times by now and 7 is still unread: only markAllAsReaded
    // sets the mark, not the listing.
    EXPECT_EQ(RowOf(All("OC-1"), 7)["readed"], false);
    ASSERT_TRUE(Call("achievements/markAllAsReaded", {{"userid", "OC-1"}}).ok());
    EXPECT_EQ(RowOf(All("OC-1"), 7)["readed"], true);

    // The call names no player. Two rows are expected, one for each achievement OC-1 has earned.
    const json activity = Call("achievements/getActivity").record();
    ASSERT_EQ(activity["rows"].size(), 2u);
    EXPECT_EQ(activity["rows"][0]["nick"], "OC-1");
}

}  // namespace
}  // namespace servertest
