/*
 * Checks two separate records of what players do: the usage events that eventRegister stores,
 * which are looked up in the database, and the activity feed, which is read back through its own
 * service. The feed test moves the clock between an earned achievement and a win, so that the
 * order of the rows can be told.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/server/ServerFixture.h"

namespace servertest {
namespace {

using nlohmann::json;

class ActivityServicesTest : public ServerFixture {
protected:
    // Both players must exist before the tests start: a usage event with an unknown user id is
    // refused, as the ZED case shows.
    void SetUp() override {
        ServerFixture::SetUp();
        for (const char* userid : {"ANN", "BOB"}) {
            ASSERT_TRUE(
                Call("playerAutoRegisterOrLogin", {{"userid", userid}, {"nick", userid}}).ok());
        }
    }
    // Sends no user id, and the answer holds rows of both ANN and BOB: the feed is shared by the
    // players.
    json Feed() { return Call("activity/getActivity").record(); }
};

TEST_F(ActivityServicesTest, UsageEventsAreKeptWithTheValuesOfTheirForm) {
    ASSERT_EQ(Call("eventRegister", {{"userid", "ANN"},
                                     {"action", "gameStart"},
                                     {"scene", "GameLogic"},
                                     {"appid", "golf"},
                                     {"type", "game"},
                                     {"mode", "Competition"},
                                     {"data", "Classic"},
                                     {"data2", "Ulvar,2,Val"},
                                     {"data4", "0"}})
                  .msg,
              "true");
    // Before the login a report carries no user id.
    ASSERT_TRUE(Call("eventRegister", {{"userid", ""}, {"action", "disconnect"}}).ok());
    EXPECT_EQ(QueryInt("SELECT COUNT(*) FROM usage_events"), 2);
    // Compares the stored text exactly. userid, action, scene and appid are left out of Fields;
    // the other values follow in the order they were sent, without spaces, and data3, which was
    // not sent, gets no key.
    EXPECT_EQ(QueryInt("SELECT COUNT(*) FROM usage_events WHERE Userid = 'ANN' AND Fields ="
                       " '{\"type\":\"game\",\"mode\":\"Competition\",\"data\":\"Classic\","
                       "\"data2\":\"Ulvar,2,Val\",\"data4\":\"0\"}'"),
              1);

    struct Case {
        const char* name;
        Fields form;
    };
    // An empty user id was accepted above, but a filled one must belong to a player. The count
    // after the loop must still be the 2 events from before.
    for (const Case& c : {
             Case{"no action", {{"userid", "ANN"}}},
             Case{"an empty action", {{"userid", "ANN"}, {"action", ""}}},
             Case{"an unknown player", {{"userid", "ZED"}, {"action", "shot"}}},
             Case{"an overlong value",
                  {{"userid", "ANN"}, {"action", "shot"}, {"data", std::string(600, 'x')}}},
         }) {
        EXPECT_FALSE(Call("eventRegister", c.form).ok()) << c.name;
    }
    EXPECT_EQ(QueryInt("SELECT COUNT(*) FROM usage_events"), 2) << "nothing refused was kept";
}

TEST_F(ActivityServicesTest, TheFeedListsEarnedAchievementsAndWinsBetweenFriendsNewestFirst) {
    // SetUp has already logged both players in, so this also shows that a login makes no feed row.
    EXPECT_EQ(Feed()["numRows"], 0);
    ASSERT_TRUE(Call("achievements/savePlayerAchievement", {{"userid", "BOB"},
                                                            {"achievement", "1"},
                                                            {"progress", "1"},
                                                            {"prizeMultiplier", "1"},
                                                            {"customData", ""}})
                    .ok());
    now += kMinute;
    // ANN asks and BOB confirms, so BOB is the "player" of the second call; the win is reported
    // only once the two are friends.
    ASSERT_TRUE(Call("onlineAddFriend", {{"useridplayer", "ANN"}, {"useridfriend", "BOB"}}).ok());
    ASSERT_TRUE(Call("onlineConfirmFriend", {{"player", "BOB"}, {"friend", "ANN"}}).ok());
    ASSERT_EQ(Call("onlineUpdateFriendship", {{"useridwinner", "ANN"}, {"useridloser", "BOB"}}).msg,
              "true");

    const json feed = Feed();
    ASSERT_EQ(feed["numRows"], 2);
    EXPECT_EQ(feed["cachedOffset"], 0);
    // The win came a minute later and therefore stands first. Its customData names the loser,
    // while in the achievement's row it holds the achievement's id.
    EXPECT_EQ(feed["rows"][0]["userid"], "ANN");
    EXPECT_EQ(feed["rows"][0]["type"], 2);
    EXPECT_EQ(feed["rows"][0]["customData"], "BOB");
    EXPECT_EQ(feed["rows"][1]["nick"], "BOB");
    EXPECT_EQ(feed["rows"][1]["type"], 0);
    EXPECT_EQ(feed["rows"][1]["customData"], "1");
    // Nineteen characters are a date with its time down to the second, such as 2021-01-01
    // 00:00:00.
    EXPECT_EQ(feed["rows"][1]["date"].get<std::string>().size(), 19u);
}

}  // namespace
}  // namespace servertest
