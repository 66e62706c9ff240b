/*
 * Plays out the club house services as clients would call them: a player enters a club house, a
 * room is registered there, players move into it, and the match is started or the room removed.
 * Presence is kept by the server, so the tests change it with one service and read it back with
 * another, often as JSON packed in the reply's message. The order matters: a player must be in a
 * club house before he registers a room in it. The tests also fix the limits, eight players to a
 * club house and four to a room, and the expiry when `now` moves on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/server/ServerFixture.h"

namespace servertest {
namespace {

using nlohmann::json;

// Nine players are registered because a club house takes eight: the ninth is the one turned away.
class ClubHouseServicesTest : public ServerFixture {
protected:
    void SetUp() override {
        ServerFixture::SetUp();
        for (int i = 1; i <= 9; ++i) {
            Login("OC-" + std::to_string(i));
        }
    }
    // Uses ASSERT, which works here as the function returns void; a failure ends this call, not
    // the loop in `SetUp`.
    void Login(const std::string& userid) {
        ASSERT_TRUE(
            Call("playerAutoRegisterOrLogin", {{"userid", userid}, {"nick", "Nick " + userid}})
                .ok());
    }
    // The text null, not an empty field, stands for being in no room.
    Reply Enter(const std::string& userid, const std::string& lobby,
                const std::string& room = "null") {
        return Call("clubHouseAddPlayer", {{"userid", userid},
                                           {"lobby", lobby},
                                           {"room", room},
                                           {"ishost", "0"},
                                           {"gamemode", "Club House"}});
    }
    // Serves both for going into a room and for the update after a match starts, where `lobby` may
    // be the text null.
    Reply Move(const std::string& userid, const std::string& lobby, const std::string& room) {
        return Call("clubHouseUpdatePlayer", {{"userid", userid},
                                              {"lobby", lobby},
                                              {"room", room},
                                              {"ishost", "0"},
                                              {"gamemode", "Classic"}});
    }
    // Registers the room only. The player is not in it until `Move` puts him there, so a new room
    // counts 0 players.
    Reply AddRoom(const std::string& room, const std::string& lobby, const std::string& player) {
        return Call("clubHouseAddRoom", {{"room", room},
                                         {"lobby", lobby},
                                         {"gamemode", "Classic"},
                                         {"friends", "0"},
                                         {"player", player}});
    }
    // Returns the message even after a refusal, with the failure already recorded. Callers compare
    // it as text or parse it as JSON.
    std::string Msg(const std::string& service, const Fields& fields) {
        const Reply reply = Call(service, fields);
        EXPECT_TRUE(reply.ok()) << service << " " << reply.body;
        return reply.msg;
    }
    static constexpr const char* kLobby = "Club_House_English_1";
};

TEST_F(ClubHouseServicesTest, TwoPlayersMeetAndOneJoinsTheOthersMatch) {
    // The name may be asked for with spaces; the answer is the form with underscores that the
    // other services use.
    EXPECT_EQ(Msg("clubHouseGetRegionLobby",
                  {{"regionLobby", "Club House English 1"}, {"isTournament", "False"}}),
              kLobby);
    ASSERT_TRUE(Enter("OC-1", kLobby).ok());
    ASSERT_TRUE(Enter("OC-2", kLobby).ok());
    const json players = json::parse(Msg("clubHouseGetPlayersInLobby", {{"lobby", kLobby}}));
    ASSERT_EQ(players["rows"].size(), 2u);
    EXPECT_EQ(players["rows"][0]["userId"], "OC-1");
    EXPECT_EQ(players["rows"][0]["lobby"], kLobby);
    EXPECT_EQ(players["rows"][0]["hasRecentActivity"], true);
    EXPECT_EQ(json::parse(Msg("clubHouseCountPlayersInLobby", {{"lobby", kLobby}}))["numPlayers"],
              2);

    // Two different answers for a room without players: -1 when it is not registered, 0 when it is
    // registered but empty.
    EXPECT_EQ(Msg("clubHouseCountPlayersInRoom", {{"room", "OC-11705"}}), "-1");
    ASSERT_TRUE(AddRoom("OC-11705", kLobby, "OC-1").ok());
    ASSERT_TRUE(Move("OC-1", kLobby, "OC-11705").ok());
    // The joining side registers the same room: its creator stays.
    ASSERT_TRUE(AddRoom("OC-11705", kLobby, "OC-2").ok());
    ASSERT_TRUE(Move("OC-2", kLobby, "OC-11705").ok());
    const json rooms = json::parse(Msg("clubHouseGetRooms", {{"lobby", kLobby}}));
    ASSERT_EQ(rooms["rows"].size(), 1u);
    EXPECT_EQ(rooms["rows"][0]["creator"], "OC-1");
    EXPECT_EQ(rooms["rows"][0]["creatorNick"], "Nick OC-1");
    // Both moves are counted, while registering the room twice gave one row and no extra player.
    EXPECT_EQ(rooms["rows"][0]["playerNum"], 2);
    EXPECT_EQ(rooms["rows"][0]["playing"], false);
    EXPECT_TRUE(rooms["rows"][0].contains("tournamendId"));

    // Closing marks the match as started. The room is not removed by it: it can still be asked
    // about, and OC-1 can still send an update for it.
    ASSERT_TRUE(Call("clubHouseCloseRoom", {{"room", "OC-11705"}}).ok());
    EXPECT_EQ(Msg("clubHouseRoomIsClosed", {{"room", "OC-11705"}}), "true");
    // A started match keeps its club house in the record.
    ASSERT_TRUE(Move("OC-1", "null", "OC-11705").ok());
    // OC-1's last update gave null as the club house, yet he is counted, so the answer stays 2.
    EXPECT_EQ(json::parse(Msg("clubHouseCountPlayersInLobby", {{"lobby", kLobby}}))["numPlayers"],
              2);
}

TEST_F(ClubHouseServicesTest, APlayerActsOnlyOnTheRoomsAndClubHousesHeIsIn) {
    ASSERT_TRUE(Enter("OC-1", kLobby).ok());
    ASSERT_TRUE(Enter("OC-2", "Club_House_Spanish_1").ok());
    ASSERT_TRUE(AddRoom("R1", kLobby, "OC-1").ok());
    ASSERT_TRUE(Move("OC-1", kLobby, "R1").ok());
    // `name` is only the failure text; it tells which row of the table was accepted by mistake.
    struct Case {
        const char* name;
        std::string service;
        Fields fields;
    };
    // The starting point for these cases is OC-1 in R1 in the English club house and OC-2 in the
    // Spanish one without a room. Each request breaks one rule against that state, and since
    // refused requests should change nothing, the cases do not depend on their order.
    const std::vector<Case> refused{
        {"an unknown player",
         "clubHouseAddPlayer",
         {{"userid", "OC-404"},
          {"lobby", kLobby},
          {"room", "null"},
          {"ishost", "0"},
          {"gamemode", "Club House"}}},
        {"an unknown club house",
         "clubHouseAddPlayer",
         {{"userid", "OC-3"},
          {"lobby", "Nowhere"},
          {"room", "null"},
          {"ishost", "0"},
          {"gamemode", "Club House"}}},
        {"a room of another club house",
         "clubHouseUpdatePlayer",
         {{"userid", "OC-2"},
          {"lobby", "Club_House_Spanish_1"},
          {"room", "R1"},
          {"ishost", "0"},
          {"gamemode", "Classic"}}},
        {"a room registered outside one's club house",
         "clubHouseAddRoom",
         {{"room", "R2"},
          {"lobby", kLobby},
          {"gamemode", "Classic"},
          {"friends", "0"},
          {"player", "OC-2"}}},
        {"removing a player from a room he is not in",
         "clubHouseRemovePlayer",
         {{"userid", "OC-2"}, {"room", "R1"}}},
        {"a started match without players", "clubHouseCloseRoom", {{"room", "Unknown"}}},
    };
    for (const Case& c : refused) {
        const Reply reply = Call(c.service, c.fields);
        EXPECT_FALSE(reply.ok()) << c.name;
    }
    // A room with another player in it stays until he leaves.
    ASSERT_TRUE(Enter("OC-3", kLobby).ok());
    ASSERT_TRUE(Move("OC-3", kLobby, "R1").ok());
    // R1 holds OC-1 and OC-3 here. Once OC-3 has left it can be deleted although its creator OC-1
    // is still inside.
    EXPECT_FALSE(Call("clubHouseDeleteRoom", {{"room", "R1"}}).ok());
    ASSERT_TRUE(Call("clubHouseRemovePlayer", {{"userid", "OC-3"}, {"room", "R1"}}).ok());
    EXPECT_TRUE(Call("clubHouseDeleteRoom", {{"room", "R1"}}).ok());
    EXPECT_EQ(Msg("clubHouseCountPlayersInRoom", {{"room", "R1"}}), "-1");
}

TEST_F(ClubHouseServicesTest, FullRoomsAndClubHousesTurnPlayersAway) {
    ASSERT_TRUE(Enter("OC-1", kLobby).ok());
    ASSERT_TRUE(AddRoom("R1", kLobby, "OC-1").ok());
    // OC-1 is already in and enters a second time. That is accepted and does not take another
    // place, otherwise the eighth player would not fit.
    for (int i = 1; i <= 8; ++i) {
        ASSERT_TRUE(Enter("OC-" + std::to_string(i), kLobby).ok()) << i;
    }
    for (int i = 1; i <= 4; ++i) {
        ASSERT_TRUE(Move("OC-" + std::to_string(i), kLobby, "R1").ok()) << i;
    }
    // The fifth player is refused and the count after it stays at 4.
    EXPECT_FALSE(Move("OC-5", kLobby, "R1").ok());
    EXPECT_EQ(Msg("clubHouseCountPlayersInRoom", {{"room", "R1"}}), "4");
    EXPECT_FALSE(Enter("OC-9", kLobby).ok());
    // The region asks for the next club house of the family once the first is full.
    EXPECT_EQ(Msg("clubHouseGetRegionLobby",
                  {{"regionLobby", "Club_House_English_1"}, {"isTournament", "False"}}),
              "Club_House_English_2");
    EXPECT_TRUE(Enter("OC-9", "Club_House_English_2").ok());
    const json lobbies = json::parse(Msg("clubHouseGetLobbies", {}));
    // Without this flag the test would pass if the club house were missing from the list, as the
    // checks inside the loop would never run.
    bool listed = false;
    for (const auto& row : lobbies["rows"]) {
        if (row["lobby"] == "Club_House_English_1") {
            // The four players in R1 still count for the club house, so it is full with 8.
            EXPECT_EQ(row["players"], 8);
            EXPECT_EQ(row["language"], "English");
            listed = true;
        }
    }
    EXPECT_TRUE(listed);
}

TEST_F(ClubHouseServicesTest, PlayersWhoStopRefreshingLeaveAndTheirEmptyRoomsGo) {
    ASSERT_TRUE(Enter("OC-1", kLobby).ok());
    ASSERT_TRUE(Enter("OC-2", kLobby).ok());
    ASSERT_TRUE(AddRoom("R1", kLobby, "OC-1").ok());
    // `now` counts ten-millionths of a second, so this is 20 seconds. OC-2 refreshes at that point
    // and OC-1 does not.
    now += 20 * 10'000'000LL;
    EXPECT_EQ(Msg("clubHouseRefreshPlayer", {{"userid", "OC-2"}}), "true");
    // The room was registered 20 seconds ago and has 40 left, so an empty room lasts 60 seconds.
    EXPECT_EQ(json::parse(Msg("clubHouseGetRooms", {{"lobby", kLobby}}))["rows"][0]["timeLeft"],
              40);
    // At 40 seconds OC-1 has been silent for all 40 and is dropped, while OC-2 was heard 20
    // seconds ago and stays. The refresh that answers false tells OC-1 that he is no longer in.
    now += 20 * 10'000'000LL;
    const json players = json::parse(Msg("clubHouseGetPlayersInLobby", {{"lobby", kLobby}}));
    ASSERT_EQ(players["rows"].size(), 1u);
    EXPECT_EQ(players["rows"][0]["userId"], "OC-2");
    EXPECT_EQ(Msg("clubHouseRefreshPlayer", {{"userid", "OC-1"}}), "false");
    // Now 70 seconds have passed, more than the room's 60. Nobody ever moved into R1, so it goes,
    // and -1 says it is no longer registered.
    now += 30 * 10'000'000LL;
    EXPECT_EQ(Msg("clubHouseCountPlayersInRoom", {{"room", "R1"}}), "-1");
}

TEST_F(ClubHouseServicesTest, NamesFromPlayersAreValuesNeverSql) {
    // The quote and bracket would end a value pasted into an INSERT. Here the name has to be
    // stored and found again exactly as it is, which the 0 for an empty room shows.
    const std::string hostile = "x'); DROP TABLE clubhouse_rooms; --";
    ASSERT_TRUE(Enter("OC-1", kLobby).ok());
    EXPECT_TRUE(AddRoom(hostile, kLobby, "OC-1").ok());
    EXPECT_EQ(Msg("clubHouseCountPlayersInRoom", {{"room", hostile}}), "0");
    EXPECT_EQ(QueryInt("SELECT COUNT(*) FROM clubhouse_rooms"), 1);
    // A tournament's club house is named the same way, with an underscore for the space, and can
    // be counted although nobody has entered it.
    EXPECT_EQ(Msg("clubHouseGetRegionLobby",
                  {{"regionLobby", "Tournament 12"}, {"isTournament", "True"}}),
              "Tournament_12");
    EXPECT_EQ(json::parse(Msg("clubHouseCountPlayersInLobby",
                              {{"lobby", "Tournament_12"}}))["isTournamentLobby"],
              1);
}

}  // namespace
}  // namespace servertest
