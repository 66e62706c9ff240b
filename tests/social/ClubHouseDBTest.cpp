/*
 * Checks the club-house service calls from both ends: the form that leaves the game and the values
 * a reply is turned into. A test scripts a reply for a service path, makes the call with a
 * callback, steps the world until the callback has run, then inspects the recorded requests or the
 * received values. A dummy platform presence is installed around each test, because some calls
 * also change what the platform shows, and that side effect is read back from the dummy. The plain
 * name conversions are tested without the server.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "course/ProceduralTerrain.h"
#include "platform/UserPresence.h"
#include "platform/UserPresenceDummy.h"
#include "round/GameInfo.h"
#include "social/ClubHouseDB.h"
#include "tests/support/ServicesFixture.h"

namespace {

using namespace Tarsel;
using golftest::LoopbackReply;
using golftest::NameValues;

// SetImpl is static, so the presence belongs to the process and not to the fixture. The
// constructor installs the dummy and the destructor takes it out again, or it would still be in
// place for the next test.
class ClubHouseDBTest : public golftest::ServicesFixture {
protected:
    // The raw pointer has to be taken before the move, because the unique_ptr is empty afterwards.
    ClubHouseDBTest() {
        auto presence = std::make_unique<Platform::UserPresenceDummy>();
        presence_ = presence.get();
        Platform::UserPresence::SetImpl(std::move(presence));
    }
    ~ClubHouseDBTest() override { Platform::UserPresence::SetImpl(nullptr); }

    // Takes the bare service name and builds the same path that the tests pass to Script. The two
    // must agree, or a scripted service would seem never to have been asked.
    std::vector<golftest::LoopbackRequest> Sent(const std::string& service) {
        return server().RequestsTo("/services/" + service + ".php");
    }
    // Works on its own copy, so the recorded request stays whole. The remaining fields keep their
    // order, which the comparison with the expected list depends on.
    static NameValues WithoutVersion(NameValues fields) {
        std::erase_if(fields, [](const auto& f) { return f.first == "version"; });
        return fields;
    }

    // Borrowed: ownership went to UserPresence in the constructor, so this is for looking at the
    // options, not for deleting.
    Platform::UserPresenceDummy* presence_ = nullptr;
};

// Every call: its service, its fields in order and how often a refused form is sent again.
TEST_F(ClubHouseDBTest, EveryCallSendsItsFieldsInOrderAndRetriesAsOften) {
    // These values come back in the clubHouseUpdateMatch case under other names: scoreType Points
    // as gamemode, maxShots 3 as attempts, numHoles 9 as holes, and the two club types joined by a
    // comma as "Wood,Putt".
    GameInfo game;
    game.scoreType = ScoreType::Points;
    game.scene = "ForestClassic";
    game.scoringVariant = 2;
    game.holeSet = HoleSet::Back;
    game.clubTypes = {ClubType::Wood, ClubType::Putt};
    game.maxShots = 3;
    game.numHoles = 9;
    game.tournamentId = 12;
    using Done = std::function<void()>;
    // retries counts the sends after the first one, so a case with 3 expects four requests and a
    // case with 5 expects six.
    struct Case {
        std::string service;
        std::function<void(Done)> call;
        NameValues fields;
        int retries;
    };
    // Adapters from the callback shapes of the calls to a plain "done" signal; the result is
    // ignored because this test looks at what was sent. The inner lambdas copy d, since the reply
    // arrives after the case's call has returned.
    auto b = [](Done d) { return [d](const Response&, bool) { d(); }; };
    auto i = [](Done d) { return [d](const Response&, int) { d(); }; };
    auto t = [](Done d) { return [d](const Response&, const std::string&) { d(); }; };
    auto list = [](Done d) { return [d](const Response&, const ClubHousePlayerList&) { d(); }; };
    // The wire formats differ by field. ishost, friendsOnly, friends and private go out as 1 or 0,
    // but isTournament as the word True. Lobby and room names get underscores, while regionLobby
    // and gamemode keep their blanks.
    const std::vector<Case> cases{
        {"clubHouseAddPlayer",
         [&](Done d) {
             // The two blanks before "English" become a single underscore, and the empty room is
             // sent as the word "null".
             ClubHouseDB::AddPlayer("U1", "Club House  English", "", false, "Club House", b(d));
         },
         {{"userid", "U1"},
          {"lobby", "Club_House_English"},
          {"room", "null"},
          {"ishost", "0"},
          {"gamemode", "Club House"}},
         5},
        {"clubHouseUpdatePlayer",
         [&](Done d) {
             // A tab counts as white space too, so this lobby is sent as "Club_House".
             ClubHouseDB::UpdatePlayer("U1", "Club\tHouse", "U1 17", true, "Classic", b(d));
         },
         {{"userid", "U1"},
          {"lobby", "Club_House"},
          {"room", "U1_17"},
          {"ishost", "1"},
          {"gamemode", "Classic"}},
         5},
        {"clubHouseRefreshPlayer",
         [&](Done d) { ClubHouseDB::RefreshPlayer("U2", b(d)); },
         {{"userid", "U2"}},
         5},
        {"clubHouseDeletePlayer",
         [&](Done d) { ClubHouseDB::DeletePlayer("U3", b(d)); },
         {{"userid", "U3"}},
         3},
        {"clubHouseRemovePlayer",
         [&](Done d) { ClubHouseDB::RemovePlayer("U4", "R 1", b(d)); },
         {{"userid", "U4"}, {"room", "R_1"}},
         5},
        {"clubHouseGetPlayers",
         [&](Done d) { ClubHouseDB::GetPlayers("U5", 20, 40, list(d)); },
         {{"userid", "U5"}, {"limit", "20"}, {"offset", "40"}},
         3},
        {"clubHouseGetOnlinePlayers",
         [&](Done d) { ClubHouseDB::GetOnlinePlayers("U6", 2, 10, true, list(d)); },
         {{"player", "U6"}, {"order", "2"}, {"offset", "10"}, {"friendsOnly", "1"}},
         5},
        {"clubHouseGetPlayersMain",
         [&](Done d) {
             ClubHouseDB::GetPlayersMain(
                 "U7", [d](const Response&, const ClubHousePlayersMain&) { d(); });
         },
         {{"userid", "U7"}},
         3},
        {"clubHouseCountPlayersInRoom",
         [&](Done d) { ClubHouseDB::CountPlayersInRoom("R 2", i(d)); },
         {{"room", "R_2"}},
         5},
        {"clubHouseCountPlayersInLobby",
         [&](Done d) {
             ClubHouseDB::CountPlayersInLobby("L 1",
                                              [d](const Response&, const InfoLobby&) { d(); });
         },
         {{"lobby", "L_1"}},
         5},
        {"clubHouseGetPlayersInLobby",
         [&](Done d) { ClubHouseDB::GetPlayersInLobby("L 2", list(d)); },
         {{"lobby", "L_2"}},
         3},
        {"clubHouseAddRoom",
         [&](Done d) { ClubHouseDB::AddRoom("R 3", "L 3", "Minigolf", true, b(d)); },
         {{"room", "R_3"},
          {"lobby", "L_3"},
          {"gamemode", "Minigolf"},
          {"friends", "1"},
          {"player", ""}},
         5},
        {"clubHouseUpdateRoom",
         [&](Done d) { ClubHouseDB::UpdateRoom("R4", b(d)); },
         {{"room", "R4"}},
         5},
        {"clubHouseDeleteRoom",
         [&](Done d) { ClubHouseDB::DeleteRoom("R5", b(d)); },
         {{"room", "R5"}},
         5},
        {"clubHouseCloseRoom",
         [&](Done d) { ClubHouseDB::CloseRoom("R6", b(d)); },
         {{"room", "R6"}},
         5},
        {"clubHouseRoomIsClosed",
         [&](Done d) { ClubHouseDB::RoomIsClosed("R7", b(d)); },
         {{"room", "R7"}},
         5},
        {"clubHousePrivateRoom",
         [&](Done d) { ClubHouseDB::PrivateRoom("R8", false, b(d)); },
         {{"room", "R8"}, {"private", "0"}},
         5},
        {"clubHouseUpdateMatch",
         [&](Done d) { ClubHouseDB::UpdateMatch("L 4", "R 9", game, nullptr, b(d)); },
         {{"room", "R_9"},
          {"gamemode", "Points"},
          {"course", "ForestClassic"},
          {"scoring", "2"},
          {"holeset", "Back"},
          {"clubs", "Wood,Putt"},
          {"attempts", "3"},
          {"holes", "9"},
          {"greenspeed", "0"},
          {"orography", "0"},
          {"tournamentid", "12"}},
         5},
        {"clubHouseGetRooms",
         [&](Done d) {
             ClubHouseDB::GetRooms("L 5", [d](const Response&, const ClubHouseRoomList&) { d(); });
         },
         {{"lobby", "L_5"}},
         5},
        {"clubHouseGetRoomInfo",
         [&](Done d) {
             ClubHouseDB::GetRoomInfo("R10", [d](const Response&, const ClubHouseRoom&) { d(); });
         },
         {{"room", "R10"}},
         5},
        {"clubHouseCheckPlayerRoom",
         [&](Done d) { ClubHouseDB::CheckPlayerRoom("R11", b(d)); },
         {{"room", "R11"}},
         5},
        {"clubHouseGetRoomTime",
         [&](Done d) { ClubHouseDB::GetRoomTime("R12", i(d)); },
         {{"room", "R12"}},
         5},
        {"clubHouseGetEmptyLobby", [&](Done d) { ClubHouseDB::GetEmptyLobby(t(d)); }, {}, 5},
        {"clubHouseGetRegionLobby",
         [&](Done d) { ClubHouseDB::GetRegionLobby("Club House Spanish", true, t(d)); },
         {{"regionLobby", "Club House Spanish"}, {"isTournament", "True"}},
         5},
        {"clubHouseGetLobbies",
         [&](Done d) {
             ClubHouseDB::GetLobbies([d](const Response&, const ClubHouseLobbyList&) { d(); });
         },
         {},
         3},
    };
    // A service appears once in the list, so its recorded requests belong to its own case and need
    // no clearing between rounds.
    for (const Case& c : cases) {
        // The refusal answers the resends as well, which drives the call to the end of its
        // retries.
        server().Script("/services/" + c.service + ".php", LoopbackReply::Json(Refused("busy")));
        bool done = false;
        c.call([&] { done = true; });
        // The larger budget covers a whole chain of up to six requests, including any wait between
        // them.
        StepUntil([&] { return done; }, 60000);
        const auto sent = Sent(c.service);
        // Stops here when nothing was sent, because back() on an empty vector is undefined.
        ASSERT_FALSE(sent.empty()) << c.service;
        // Comparing the last form shows that a resend still carries the complete set of fields.
        EXPECT_EQ(WithoutVersion(sent.back().form), c.fields) << c.service;
        // The count is taken once the callback has run, so a callback that came before the last
        // retry would show up as too few requests.
        EXPECT_EQ(static_cast<int>(sent.size()), c.retries + 1) << c.service;
    }
}

// With a terrain the green speed and relief are taken from it, here 9 and 2; the null terrain of
// the table test sends 0 for both.
TEST_F(ClubHouseDBTest, AMatchOnAProceduralGreenSendsItsSpeedAndRelief) {
    server().Script("/services/clubHouseUpdateMatch.php", LoopbackReply::Json(Ok("true")));
    auto& terrain = Create("Green").AddComponent<ProceduralTerrain>();
    terrain.greenSpeed = 9;
    terrain.preset = 2;
    GameInfo game;
    // An empty scene goes out as "NULL", and so does the club list, which this test leaves as it
    // was constructed. The capitals differ from the lower-case "null" that stands for no room.
    game.scene.clear();
    bool done = false;
    ClubHouseDB::UpdateMatch("L", "R", game, &terrain, [&](const Response&, bool) { done = true; });
    StepUntil([&] { return done; });
    const NameValues fields = WithoutVersion(Sent("clubHouseUpdateMatch").back().form);
    // Gives "absent" for a missing field, so a failure can be told from a field sent empty. Both
    // returns must be std::string, or the lambda's return type could not be deduced.
    auto field = [&](const std::string& name) {
        for (const auto& [n, v] : fields) {
            if (n == name) {
                return v;
            }
        }
        return std::string("absent");
    };
    EXPECT_EQ(field("course"), "NULL");
    EXPECT_EQ(field("clubs"), "NULL");
    EXPECT_EQ(field("greenspeed"), "9");
    EXPECT_EQ(field("orography"), "2");
    // The match update sets the presence as well: a game whose score type was left alone is shown
    // as Online_Classic.
    EXPECT_EQ(presence_->currentOptions.location, "Online_Classic");
}

// Keys must match to the letter: the room row is read from "tournamendId", the player row from
// "tournamentId".
TEST_F(ClubHouseDBTest, RepliesAreReadByTheirKeys) {
    server().Script("/services/clubHouseGetRooms.php",
                    LoopbackReply::Json(
                        Ok(R"({"rows":[{"room":"U1_17","creation":"2024-05-17 10:30:00",)"
                           R"("timeLeft":40,"creator":"U1","creatorNick":"Ann","playing":false,)"
                           R"("privateChat":true,"friends":true,"gameMode":"Minigolf",)"
                           R"("playerNum":0,"tournamendId":7}]})")));
    // isFriend is text and not a flag, so the rows cover an empty value, "1" and another string;
    // all three must arrive unchanged.
    server().Script("/services/clubHouseGetPlayersInLobby.php",
                    LoopbackReply::Json(
                        Ok(R"({"rows":[{"userId":"a","isFriend":""},{"userId":"b","isFriend":"1"},)"
                           R"({"userId":"c","isFriend":"x","hasRecentActivity":true,)"
                           R"("checking":true,"tournamentId":3}],"cachedOffset":20,)"
                           R"("nextUpdate":-1,"numRows":23})")));
    // A count of -1 is a valid reply and is handed on as a number.
    server().Script("/services/clubHouseCountPlayersInRoom.php", LoopbackReply::Json(Ok("-1")));
    server().Script("/services/clubHouseGetRegionLobby.php",
                    LoopbackReply::Json(Ok("Club_House_Spanish_2")));
    // Optionals separate "no reply yet" from an empty list or a zero. The four replies may arrive
    // in whatever order, as the wait below needs all of them.
    std::optional<ClubHouseRoomList> rooms;
    std::optional<ClubHousePlayerList> players;
    std::optional<int> count;
    std::optional<std::string> lobby;
    ClubHouseDB::GetRooms("L", [&](const Response& r, const ClubHouseRoomList& l) {
        EXPECT_TRUE(r.IsOk()) << r.details;
        rooms = l;
    });
    ClubHouseDB::GetPlayersInLobby("L", [&](const Response& r, const ClubHousePlayerList& l) {
        EXPECT_TRUE(r.IsOk()) << r.details;
        players = l;
    });
    ClubHouseDB::CountPlayersInRoom("R", [&](const Response&, int n) { count = n; });
    ClubHouseDB::GetRegionLobby("Spanish", false,
                                [&](const Response&, const std::string& l) { lobby = l; });
    StepUntil([&] { return rooms && players && count && lobby; });
    // The size is asserted first because the next lines index into the rows.
    ASSERT_EQ(rooms->rows.size(), 1u);
    EXPECT_EQ(rooms->rows[0].tournamendId, 7);
    EXPECT_EQ(rooms->rows[0].timeLeft, 40);
    EXPECT_TRUE(rooms->rows[0].friends);
    EXPECT_EQ(rooms->rows[0].gameMode, "Minigolf");
    ASSERT_EQ(players->rows.size(), 3u);
    EXPECT_EQ(players->rows[0].isFriend, "");
    EXPECT_EQ(players->rows[1].isFriend, "1");
    EXPECT_EQ(players->rows[2].isFriend, "x");
    EXPECT_TRUE(players->rows[2].hasRecentActivity);
    EXPECT_TRUE(players->rows[2].checking);
    EXPECT_EQ(players->rows[2].tournamentId, 3);
    // numRows comes from the reply and is not counted: it says 23 although three rows were sent.
    EXPECT_EQ(players->numRows, 23);
    EXPECT_EQ(players->nextUpdate, -1);
    EXPECT_EQ(*count, -1);
    EXPECT_EQ(*lobby, "Club_House_Spanish_2");
}

// A run of blanks, tabs or line breaks becomes one underscore: the two blanks and the tab with
// line break in the second case give "Club_House_2". Underscores already there are kept, so
// converting a name again changes nothing.
TEST_F(ClubHouseDBTest, NamesTravelWithEveryRunOfWhiteSpaceAsOneUnderscore) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"Club House Spanish 2", "Club_House_Spanish_2"},
        {"Club  House\t\n2", "Club_House_2"},
        {"Club_House", "Club_House"},
        {"", ""},
    };
    // Both functions are held to the same result, so a room or lobby has one spelling in the
    // database and in the presence.
    for (const auto& [name, form] : cases) {
        EXPECT_EQ(ClubHouseDB::ToDBFormat(name), form) << name;
        EXPECT_EQ(ClubHouseDB::ToPresenceFormat(name), form) << name;
    }
}

// The presence the platform shows to friends after each move in the club house.
TEST_F(ClubHouseDBTest, ThePresenceFollowsTheLobbyAndTheRoom) {
    // lobby, room and gameMode go in; location, shownLobby, shownRoom and open are what the
    // presence must show afterwards.
    struct Case {
        std::string name;
        std::string lobby;
        std::string room;
        std::string gameMode;
        std::string location;
        std::string shownLobby;
        std::string shownRoom;
        bool open;
    };
    // The order matters. The third case passes "null" as its lobby and expects the lobby left by
    // the cases before it. A "null" room is shown as empty, and the location is "Online_" plus the
    // mode with underscores, so "Putting Green" gives "Online_Putting_Green".
    const std::vector<Case> cases{
        {"in the lobby", "Club House English", "null", "Club House", "Online_Club_House",
         "Club_House_English", "", true},
        {"in a room", "Club House English", "U1 17", "Classic", "Online_Classic",
         "Club_House_English", "U1_17", true},
        {"playing keeps the lobby", "null", "U1 17", "Putting Green", "Online_Putting_Green",
         "Club_House_English", "U1_17", false},
    };
    for (const Case& c : cases) {
        // Takes effect within the call, so no stepping is needed before the checks.
        ClubHouseDB::UpdatePresence(c.lobby, c.room, c.gameMode);
        const auto& shown = presence_->currentOptions;
        EXPECT_EQ(shown.location, c.location) << c.name;
        EXPECT_EQ(shown.lobby, c.shownLobby) << c.name;
        EXPECT_EQ(shown.room, c.shownRoom) << c.name;
        EXPECT_EQ(shown.isOpen, c.open) << c.name;
    }
    server().Script("/services/clubHouseDeletePlayer.php", LoopbackReply::Json(Ok("true")));
    // The presence must be back to InGame and closed when the call returns: the checks follow
    // without waiting for the service's reply.
    ClubHouseDB::DeletePlayer("U1");
    EXPECT_EQ(presence_->currentOptions.location, "InGame");
    EXPECT_FALSE(presence_->currentOptions.isOpen);
}

}  // namespace
