/*
 * Exercises friendships, notifications and player ratings between three players whom SetUp
 * registers before each test. Friends, Notifications and Notify wrap the longer calls, so the
 * tests read as a dialogue between ANN, BOB and CAT. A friendship passes from request to
 * confirmation to results to deletion, and each step relies on the state left by the one before.
 * The ratings are read straight from the database.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/server/ServerFixture.h"

namespace servertest {
namespace {

using nlohmann::json;

class FriendServicesTest : public ServerFixture {
protected:
    // The base SetUp has to run first, as the registrations already call the server. Each nick
    // equals its userid, which lets the tests expect "ANN" for both. A failed ASSERT here keeps
    // the test body from running.
    void SetUp() override {
        ServerFixture::SetUp();
        for (const char* userid : {"ANN", "BOB", "CAT"}) {
            ASSERT_TRUE(
                Call("playerAutoRegisterOrLogin", {{"userid", userid}, {"nick", userid}}).ok());
        }
    }
    // A limit of 0 does not mean no rows: the tests find the confirmed friendship through this
    // very call.
    json Friends(const std::string& userid) {
        return Call("onlineGetFriends",
                    {{"useridplayer", userid}, {"offset", "0"}, {"online", "0"}, {"limit", "0"}})
            .record();
    }
    json Notifications(const std::string& userid) {
        return Call("onlineGetAllNotifications", {{"userid", userid}}).record();
    }
    // The type goes out in lower case and comes back in another spelling: "friend" is listed as
    // "Friend" and "matchreject" as "MatchReject".
    Reply Notify(const std::string& to, const std::string& from, const std::string& type) {
        return Call("onlineSendNotification", {{"userid", to},
                                               {"frienduserid", from},
                                               {"type", type},
                                               {"scoretype", "None"},
                                               {"invitationcode", "None"},
                                               {"tournamentid", "0"},
                                               {"players", "None"}});
    }
};

TEST_F(FriendServicesTest, ARequestBecomesAFriendshipSeenFromBothSides) {
    ASSERT_TRUE(Call("onlineAddFriend", {{"useridplayer", "ANN"}, {"useridfriend", "BOB"}}).ok());
    EXPECT_EQ(Friends("ANN")["numFriends"], 0);  // pending
    ASSERT_TRUE(Notify("BOB", "ANN", "friend").ok());
    const json bobs = Notifications("BOB");
    ASSERT_EQ(bobs["numUnread"], 1);
    EXPECT_EQ(bobs["rows"][0]["type"], "Friend");
    EXPECT_EQ(bobs["rows"][0]["friendUserid"], "ANN");
    EXPECT_EQ(bobs["rows"][0]["friendNick"], "ANN");
    EXPECT_EQ(bobs["rows"][0]["scoreType"], "None");

    // The asker cannot confirm his own request; the asked player can.
    EXPECT_FALSE(Call("onlineConfirmFriend", {{"player", "ANN"}, {"friend", "BOB"}}).ok());
    // The player field names the one who confirms and friend the one who asked, the reverse of the
    // order used for the request.
    ASSERT_TRUE(Call("onlineConfirmFriend", {{"player", "BOB"}, {"friend", "ANN"}}).ok());
    for (const char* side : {"ANN", "BOB"}) {
        const json list = Friends(side);
        ASSERT_EQ(list["numFriends"], 1) << side;
        // Both sides receive the same row: the asker stays useridPlayer and the asked player stays
        // useridFriend, whoever lists it. Only nick depends on the viewer and names the other one.
        EXPECT_EQ(list["rows"][0]["useridPlayer"], "ANN");
        EXPECT_EQ(list["rows"][0]["useridFriend"], "BOB");
        // One operand is made a std::string so that the text is compared and not two pointers.
        EXPECT_EQ(list["rows"][0]["nick"], side == std::string("ANN") ? "BOB" : "ANN");
    }

    // Wins are kept per side.
    ASSERT_EQ(Call("onlineUpdateFriendship", {{"useridwinner", "BOB"}, {"useridloser", "ANN"}}).msg,
              "true");
    // A single win of BOB over ANN counts as a win in his list and as a loss in hers.
    EXPECT_EQ(Friends("BOB")["rows"][0]["wins"], 1);
    EXPECT_EQ(Friends("ANN")["rows"][0]["losses"], 1);
    // CAT and ANN are not friends, so the answer is "false" and nothing is counted.
    EXPECT_EQ(Call("onlineUpdateFriendship", {{"useridwinner", "CAT"}, {"useridloser", "ANN"}}).msg,
              "false");
    EXPECT_EQ(Call("onlineGetResults", {{"nick", "BOB"}}).record(),
              json::parse(R"({"wins":1,"losses":0})"));

    // Only one of the two ends the friendship.
    EXPECT_FALSE(Call("onlineDeleteFriend", {{"player", "CAT"}, {"friend", "ANN"}}).ok());
    // Either end may do this, not just the asker: BOB was the one who was asked.
    ASSERT_TRUE(Call("onlineDeleteFriend", {{"player", "BOB"}, {"friend", "ANN"}}).ok());
    EXPECT_EQ(Friends("ANN")["numFriends"], 0);
}

TEST_F(FriendServicesTest, RequestsAndNotificationsThatBelongToNobodyAreRefused) {
    // This open request from ANN to BOB is what several cases below run into. While it is pending,
    // BOB cannot send a request of his own to ANN.
    ASSERT_TRUE(Call("onlineAddFriend", {{"useridplayer", "ANN"}, {"useridfriend", "BOB"}}).ok());
    struct Case {
        const char* service;
        Fields fields;
    };
    // The cases cover befriending oneself, unknown players, a confirmation by an outsider, a
    // friend notification with no request behind it, and types that are not accepted. "Friend" is
    // among those because the capitalised form appears only in replies.
    for (const Case& c : {
             Case{"onlineAddFriend", {{"useridplayer", "ANN"}, {"useridfriend", "ANN"}}},
             Case{"onlineAddFriend", {{"useridplayer", "BOB"}, {"useridfriend", "ANN"}}},
             Case{"onlineAddFriend", {{"useridplayer", "ANN"}, {"useridfriend", "NOBODY"}}},
             Case{"onlineConfirmFriend", {{"player", "CAT"}, {"friend", "ANN"}}},
             Case{"onlineSendNotification",
                  {{"userid", "BOB"}, {"frienduserid", "CAT"}, {"type", "friend"}}},
             Case{"onlineSendNotification",
                  {{"userid", "BOB"}, {"frienduserid", "ANN"}, {"type", "online"}}},
             Case{"onlineSendNotification",
                  {{"userid", "BOB"}, {"frienduserid", "ANN"}, {"type", "Friend"}}},
             Case{"onlineSendNotification",
                  {{"userid", "ANN"}, {"frienduserid", "ANN"}, {"type", "matchreject"}}},
             Case{"onlineGetFriends", {{"useridplayer", "' OR 1=1 --"}}},
         }) {
        EXPECT_FALSE(Call(c.service, c.fields).ok()) << c.service;
    }
    // None of the refused notifications may have reached BOB's list.
    EXPECT_EQ(Notifications("BOB")["numUnread"], 0);
}

TEST_F(FriendServicesTest, OnlyTheReceiverMarksANotificationRead) {
    ASSERT_TRUE(Notify("BOB", "ANN", "matchreject").ok());
    ASSERT_TRUE(Notify("BOB", "CAT", "clubhouserequest").ok());
    const json rows = Notifications("BOB")["rows"];
    // Stops the test before the rows are indexed. They arrive in sending order, so rows[0] is the
    // matchreject from ANN.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]["type"], "MatchReject");
    EXPECT_EQ(rows[1]["type"], "ClubHouseRequest");
    const std::string id = std::to_string(rows[0]["id"].get<int>());
    // Neither the sender nor a call without a userid may mark it, and the count of 2 below
    // confirms that nothing changed.
    EXPECT_FALSE(Call("onlineSetReadNotification", {{"id", id}, {"userid", "ANN"}}).ok());
    EXPECT_FALSE(Call("onlineSetReadNotification", {{"id", id}}).ok());
    EXPECT_EQ(Notifications("BOB")["numUnread"], 2);
    ASSERT_TRUE(Call("onlineSetReadNotification", {{"id", id}, {"userid", "BOB"}}).ok());
    const json left = Notifications("BOB");
    ASSERT_EQ(left["numUnread"], 1);
    // With the first notification read, the second one has moved up to index 0.
    EXPECT_EQ(left["rows"][0]["type"], "ClubHouseRequest");
}

TEST_F(FriendServicesTest, ARatingSentAgainReplacesTheLastOneOfThatPair) {
    // ANN rates BOB 2, 5 and then 4, and CAT 3 in between. Four calls therefore leave two rows,
    // with the last value of 4 for BOB and CAT's 3 untouched.
    for (auto [rated, rating] : {std::pair{"BOB", "2"}, std::pair{"BOB", "5"},
                                 std::pair{"CAT", "3"}, std::pair{"BOB", "4"}}) {
        ASSERT_TRUE(
            Call("ratePlayer", {{"player", "ANN"}, {"ratedplayer", rated}, {"rating", rating}})
                .ok());
    }
    EXPECT_EQ(QueryInt("SELECT COUNT(*) FROM player_ratings"), 2);
    EXPECT_EQ(QueryInt("SELECT rating FROM player_ratings WHERE ratedplayer = 'BOB'"), 4);
    EXPECT_EQ(QueryInt("SELECT rating FROM player_ratings WHERE ratedplayer = 'CAT'"), 3);
    EXPECT_FALSE(
        Call("ratePlayer", {{"player", "ANN"}, {"ratedplayer", "NOBODY"}, {"rating", "5"}}).ok());
}

}  // namespace
}  // namespace servertest
