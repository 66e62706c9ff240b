/*
 * Plays the seeded tournaments through the service calls a client makes: filtering lists, signing
 * up, sending results, qualifying for the final and claiming rewards. Helpers build the request
 * fields and unpack replies, and the tests compare the answers, sometimes with row counts read
 * straight from the database. Time is the fixture's now, which a test moves forward to end
 * tournaments; tournamentsCheckState is then called to bring the stored state up to date before
 * the results are read. Expected ids and counts come from the seed, so changing the seed means
 * changing them here.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "server/services/TournamentSeed.h"
#include "tests/server/ServerFixture.h"

namespace servertest {
namespace {

using golfserver::TournamentSeed;
using nlohmann::json;

// The seeded tournaments with three registered players.
class TournamentServicesTest : public ServerFixture {
protected:
    // 2100-02-01 00:00: every seeded tournament but the open's final has ended.
    static constexpr std::int64_t kAfterEverything = 662'407'200'000'000'000;

    // The server has to be up before players can register. A failed registration is fatal here,
    // and GoogleTest then skips the test body.
    void SetUp() override {
        ServerFixture::SetUp();
        for (const char* id : {"OC-1", "OC-2", "OC-3"}) {
            ASSERT_TRUE(Call("playerAutoRegisterOrLogin",
                             {{"userid", id}, {"nick", std::string("Nick") + id}})
                            .ok());
        }
    }
    // A refused call is reported as a test failure with the service's name, and a null json is
    // returned, so that record() is read only from a reply that is ok.
    json Record(const std::string& service, const Fields& fields) {
        const Reply reply = Call(service, fields);
        EXPECT_TRUE(reply.ok()) << service << ": " << reply.body;
        return reply.ok() ? reply.record() : json();
    }
    // Builds the JSON text the list services expect: the pair club and iron becomes
    // {"filters":[{"key":"club","value":"iron"}]}.
    static std::string Filters(const std::vector<std::pair<std::string, std::string>>& filters) {
        // Starting from an explicit array makes an empty filter list come out as [] and not as
        // null.
        json list = json::array();
        for (const auto& [key, value] : filters) {
            list.push_back({{"key", key}, {"value", value}});
        }
        return json{{"filters", list}}.dump();
    }
    // Keeps the order of the rows, so comparing the result also checks the sorting. A record
    // without rows gives an empty vector.
    std::vector<int> Ids(const std::string& service, const std::string& filters,
                         const std::string& user = "OC-1") {
        const json list = Record(service, {{"filters", filters}, {"user", user}});
        std::vector<int> ids;
        for (const json& row : list.value("rows", json::array())) {
            ids.push_back(row["id"].get<int>());
        }
        return ids;
    }
    // Sends a finished round as a single hole: a total of 3 becomes the stroke list [3] with total
    // 3, so the two agree.
    Reply Round(const std::string& userid, int board, int total) {
        return Call("classicCompetitionsUpdate",
                    {{"userid", userid},
                     {"handicap", "10"},
                     {"tournamentid", std::to_string(board)},
                     {"strokes", "{\"strokes\": [" + std::to_string(total) + "]}"},
                     {"total", std::to_string(total)},
                     {"extra", "0"}});
    }
    // The counterpart of Round for tournaments scored by shots. The whole result sits in the first
    // of four points and is repeated as the total, and the record travels as JSON text inside one
    // form field.
    Reply Shots(const std::string& userid, int board, int total) {
        const json data = {{"position", 0},
                           {"tiedPlayers", 0},
                           {"points", {total, 0, 0, 0}},
                           {"achievements", {0, 0, 0, 0}},
                           {"zelk", 0},
                           {"total", total}};
        return Call("competitionsUpdatePlayer", {{"userid", userid},
                                                 {"handicap", "10"},
                                                 {"tournamentid", std::to_string(board)},
                                                 {"data", data.dump()}});
    }
    // For services that answer with a bare number. The -100 after a refused call is none of the
    // values the tests expect, so the comparison fails as well.
    int Int(const std::string& service, const Fields& fields) {
        const Reply reply = Call(service, fields);
        EXPECT_TRUE(reply.ok()) << service << ": " << reply.body;
        return reply.ok() ? std::stoi(reply.msg) : -100;
    }
};

TEST_F(TournamentServicesTest, ListsHoldTheSeededTournamentsThatPassTheFilters) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> filters;
        std::vector<int> ids;
    };
    // Filters narrow the list together: scoretype Distance gives 7 and 4, and adding an enddate
    // leaves one of them. The scoretype value is itself a comma-separated list, and a trailing
    // comma is accepted.
    const std::vector<Case> cases = {
        {"fast competitions", {{"scoretype", "Classic,"}, {"golfcoursetype", "Special"}}, {1}},
        {"championships", {{"scoretype", "Classic,"}, {"golfcoursetype", "Ulvar"}}, {2}},
        // The ended tournament comes first: the carousel opens past it.
        {"driving range", {{"scoretype", "Distance,"}}, {7, 4}},
        {"only ended", {{"scoretype", "Distance,"}, {"enddate", "inactive"}}, {7}},
        {"only active", {{"scoretype", "Distance,"}, {"enddate", "active"}}, {4}},
        {"a club", {{"club", "iron"}}, {3}},
        {"a course word", {{"scoretype", "PuttingGreen,Minigolf"}, {"course", "forest"}}, {5, 6}},
        {"no course of that name", {{"course", "tropical"}}, {}},
        {"an empty value filters nothing", {{"scoretype", "Points"}, {"club", ""}}, {3}},
        {"unknown keys are ignored", {{"scoretype", "Points"}, {"colour", "red"}}, {3}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Ids("tournamentsFilter", Filters(c.filters)), c.ids) << c.name;
    }
    // An empty answer is a list, not a failure.
    const json none = Record("tournamentsFilter",
                             {{"filters", Filters({{"course", "quenby"}})}, {"user", "OC-1"}});
    // Looks at the rows directly because Ids would give an empty vector for a missing list too.
    EXPECT_EQ(none["rows"], json::array());
}

TEST_F(TournamentServicesTest, AFilterThatIsNoFilterRecordIsRefused) {
    // The inputs fail at different depths: no JSON at all, filters that is no array, an entry
    // whose key is a number, and a well-formed entry whose value does not suit its key. The last
    // differs from the unknown key colour above, which is ignored whatever its value.
    for (const char* filters : {"", "not json", "{\"filters\": 3}", "{\"filters\": [{\"key\": 1}]}",
                                "{\"filters\": [{\"key\": \"zelkfees\", \"value\": \"x\"}]}"}) {
        const Reply reply = Call("tournamentsFilter", {{"filters", filters}, {"user", "OC-1"}});
        EXPECT_FALSE(reply.ok()) << filters;
    }
}

TEST_F(TournamentServicesTest, TheOpenListHoldsTheCurrentPhaseWithThePlayersBoard) {
    const json list = Record("openTournamentsFilter", {{"filters", Filters({})}, {"user", "OC-1"}});
    // While qualifying runs, the open shows up as one row, its current phase; the final is not
    // listed beside it.
    ASSERT_EQ(list["rows"].size(), 1u);
    EXPECT_EQ(list["rows"][0]["id"], TournamentSeed::kQualifyingId);
    // A new player's handicap of 48 is above the band of 18.
    EXPECT_EQ(list["rows"][0]["handicapTournamentId"], 10);
    const json segments = Record("openTournamentsGetSegments", {{"id", "9"}});
    EXPECT_EQ(segments["rows"].size(), 3u);
    EXPECT_EQ(segments["segmentNum"], 3);
    // The middle one of the three segments carries the handicap 18, the band that the new player's
    // 48 exceeds.
    EXPECT_EQ(segments["rows"][1]["handicap"], 18);
}

TEST_F(TournamentServicesTest, SignUpStatusesFollowTheOpenFromSignUpToTheFinal) {
    // Signing up takes the id of the open, while the status is asked for one of its phases. The
    // statuses seen in this test are 1 for not signed up, 0 for signed up, 4 for a place in the
    // final and 2 for having missed it.
    const std::string phase = std::to_string(TournamentSeed::kQualifyingId);
    const std::string open = std::to_string(TournamentSeed::kOpenId);
    EXPECT_EQ(Int("openTournamentPlayerSignedUp", {{"user", "OC-1"}, {"id", phase}}), 1)
        << "not signed up";
    for (const char* user : {"OC-1", "OC-2", "OC-3"}) {
        EXPECT_EQ(Int("openTournamentInscription", {{"user", user}, {"id", open}}), 0);
    }
    EXPECT_EQ(Int("openTournamentInscription", {{"user", "OC-1"}, {"id", open}}), 0)
        << "a second sign-up keeps the first";
    EXPECT_EQ(Int("openTournamentPlayerSignedUp", {{"user", "OC-1"}, {"id", phase}}), 0);
    // Four sign-up calls have succeeded but only three players made them, so the repeated one must
    // not have added a row.
    EXPECT_EQ(QueryInt("SELECT COUNT(*) FROM open_signups"), 3);
    EXPECT_FALSE(Call("openTournamentInscription", {{"user", "nobody"}, {"id", open}}).ok());
    EXPECT_FALSE(Call("openTournamentInscription", {{"user", "OC-1"}, {"id", "99"}}).ok());

    // Three strokes or fewer reach the final from the scratch board; the open keeps three
    // qualifiers per board, so one player of four is left out.
    ASSERT_TRUE(Call("playerAutoRegisterOrLogin", {{"userid", "OC-4"}, {"nick", "NickOC-4"}}).ok());
    // The fourth player signs up only now, after the count of three above has been checked.
    EXPECT_EQ(Int("openTournamentInscription", {{"user", "OC-4"}, {"id", open}}), 0);
    // The lowest totals win the places: of 3, 4, 5 and 6 the first three go through, which puts
    // OC-3 just inside and OC-4 just outside.
    ASSERT_TRUE(Round("OC-1", TournamentSeed::kQualifyingId, 3).ok());
    ASSERT_TRUE(Round("OC-2", TournamentSeed::kQualifyingId, 4).ok());
    ASSERT_TRUE(Round("OC-3", TournamentSeed::kQualifyingId, 5).ok());
    ASSERT_TRUE(Round("OC-4", TournamentSeed::kQualifyingId, 6).ok());
    const json before = Record("openTournamentGetOpenStatus", {{"id", phase}});
    EXPECT_EQ(before["rows"][0]["currentRoundType"], "qualify");

    // The clock moves only after the rounds are in, since the qualifiers are picked from them. The
    // state check has to come before the statuses are read.
    now = kAfterEverything;
    ASSERT_TRUE(Call("tournamentsCheckState").ok());
    EXPECT_EQ(Int("openTournamentPlayerSignedUp", {{"user", "OC-1"}, {"id", phase}}), 4);
    EXPECT_EQ(Int("openTournamentPlayerSignedUp", {{"user", "OC-4"}, {"id", phase}}), 2);
    const std::string final = std::to_string(TournamentSeed::kFinalId);
    // Asking by the final's id gives the same 4 and 2 as asking by the qualifying phase. OC-3, the
    // last to get in, shows where the cut falls.
    EXPECT_EQ(Int("openTournamentPlayerSignedUp", {{"user", "OC-3"}, {"id", final}}), 4);
    EXPECT_EQ(Int("openTournamentPlayerSignedUp", {{"user", "OC-4"}, {"id", final}}), 2);
    EXPECT_EQ(Call("openTournamentStatus", {{"userid", "OC-2"}, {"previousid", phase}}).msg,
              "true");
    EXPECT_EQ(Call("openTournamentStatus", {{"userid", "OC-4"}, {"previousid", phase}}).msg,
              "false");
    // The same query with the same phase id as before; what has changed is that it now describes
    // the final.
    const json after = Record("openTournamentGetOpenStatus", {{"id", phase}});
    ASSERT_EQ(after["rows"].size(), 3u);
    EXPECT_EQ(after["rows"][0]["currentRoundType"], "final");
    EXPECT_EQ(after["rows"][0]["isReal"], true);
    EXPECT_EQ(after["rows"][1]["quantity"], 500);
    // The list now offers the final, and the sign-up has closed.
    EXPECT_EQ(Ids("openTournamentsFilter", Filters({})),
              std::vector<int>{TournamentSeed::kFinalId});
    // OC-5 is registered first, so the refusal below comes from the closed sign-up and not from an
    // unknown player.
    ASSERT_TRUE(Call("playerAutoRegisterOrLogin", {{"userid", "OC-5"}, {"nick", "NickOC-5"}}).ok());
    EXPECT_FALSE(Call("openTournamentInscription", {{"user", "OC-5"}, {"id", open}}).ok());
}

TEST_F(TournamentServicesTest, ARewardIsClaimedOnceAndASecondClaimChangesNothing) {
    const std::string ended = std::to_string(TournamentSeed::kEndedId);
    // The clock stays where it is in this test: this tournament has already ended at the fixture's
    // starting time, so the first state check can create the claim row.
    ASSERT_TRUE(Shots("OC-1", TournamentSeed::kEndedId, 90).ok());
    const Fields who = {{"userid", "OC-1"}, {"tournamentid", ended}};
    // No row and an unclaimed row are different answers: numRows is 0 here, and after the state
    // check it is 1 with rewardClaimed false.
    EXPECT_EQ(Record("tournamentsClaimedRewards", who)["numRows"], 0) << "no claim row yet";

    ASSERT_TRUE(Call("tournamentsCheckState").ok());
    json status = Record("tournamentsClaimedRewards", who);
    EXPECT_EQ(status["numRows"], 1);
    EXPECT_EQ(status["rewardClaimed"], false);
    // Played tournaments of a score type list the ended one.
    const json played =
        Record("tournamentsPlayerData", {{"userid", "OC-1"}, {"scoretype", "Distance"}});
    ASSERT_EQ(played["rows"].size(), 1u);
    EXPECT_EQ(played["rows"][0]["id"], TournamentSeed::kEndedId);

    const Fields claim = {{"userid", "OC-1"}, {"tournamentid", ended}, {"rewardclaimed", "1"}};
    EXPECT_EQ(Call("tournamentsUpdateRewards", claim).msg, "true");
    // The same request again is answered with "false", so a client that repeats a claim can tell
    // that nothing more was granted.
    EXPECT_EQ(Call("tournamentsUpdateRewards", claim).msg, "false") << "the retried claim";
    status = Record("tournamentsClaimedRewards", who);
    EXPECT_EQ(status["rewardClaimed"], true);
    // A second state check leaves the claim as it is.
    ASSERT_TRUE(Call("tournamentsCheckState").ok());
    EXPECT_EQ(Record("tournamentsClaimedRewards", who)["rewardClaimed"], true);
    // The second state check must neither reset the claim nor add another row for the same player
    // and tournament.
    EXPECT_EQ(QueryInt("SELECT COUNT(*) FROM reward_claims"), 1);
    // A player without a row cannot claim, nor can one the services do not know.
    EXPECT_EQ(Call("tournamentsUpdateRewards",
                   {{"userid", "OC-2"}, {"tournamentid", ended}, {"rewardclaimed", "1"}})
                  .msg,
              "false");
    // The id has to be handled as a plain value that matches no player; read as SQL, its OR 1=1
    // would match every row. An unknown player makes the call fail, whereas a known one without a
    // claim row gets "false".
    EXPECT_FALSE(Call("tournamentsUpdateRewards",
                      {{"userid", "x' OR 1=1 --"}, {"tournamentid", ended}, {"rewardclaimed", "1"}})
                     .ok());
}

TEST_F(TournamentServicesTest, ARecordCourseAndHolesComeFromTheTournament) {
    const json record = Record("tournamentData", {{"id", "1"}});
    EXPECT_EQ(record["name"], "Forest Sprint");
    EXPECT_EQ(record["course"], "ForestClassic");
    EXPECT_EQ(record["register"], 0);
    // An id without a tournament is answered with the text null.
    EXPECT_EQ(Call("tournamentData", {{"id", "999"}}).msg, "null");
    const json holes =
        Record("tournamentHolesInfo", {{"id", "1"}, {"offset", "0"}, {"limit", "18"}});
    // A limit beyond the end is no error: tournament 1 has a single hole, so asking for 18 returns
    // one row.
    ASSERT_EQ(holes["rows"].size(), 1u);
    EXPECT_EQ(holes["rows"][0]["holeNum"], 1);
    // The offset counts from 0 and holeNum from 1. Skipping 9 of the 18 holes leaves 9 rows, the
    // first of them hole 10, although the limit would allow 18.
    const json all = Record("tournamentHolesInfo", {{"id", "2"}, {"offset", "9"}, {"limit", "18"}});
    EXPECT_EQ(all["rows"].size(), 9u);
    EXPECT_EQ(all["rows"][0]["holeNum"], 10);
    const json info = Record("tournamentCourseInfo", {{"id", "1"}});
    EXPECT_EQ(info["numHoles"], 1);
    EXPECT_GT(info["parTotal"].get<int>(), 2);
    EXPECT_EQ(Call("tournamentGetGCType", {{"id", "2"}}).msg, "Ulvar");
    const json prizes = Record("prizesGetAllByTournamentId",
                               {{"tournamentId", "11"}, {"segment", "0"}, {"offset", "1"}});
    // numRows is the full number of prizes, not the size of the page: offset 1 skips the first
    // place and leaves two of the three rows, beginning with place 2.
    EXPECT_EQ(prizes["numRows"], 3);
    EXPECT_EQ(prizes["cachedOffset"], 1);
    ASSERT_EQ(prizes["rows"].size(), 2u);
    EXPECT_EQ(prizes["rows"][0]["place"], 2);
    EXPECT_EQ(Call("tournamentHasPrizes", {{"openId", "1"}}).msg, "true");
    EXPECT_EQ(Call("tournamentHasPrizes", {{"openId", "2"}}).msg, "false");
}

TEST_F(TournamentServicesTest, AFriendsTournamentIsSeenByItsHostOnly) {
    ASSERT_EQ(
        Call(
            "tournamentCreateFriends",
            {{"userid", "OC-2"}, {"parenttournamentid", "3"}, {"duration", "7"}, {"valuable", "1"}})
            .msg,
        "true");
    const std::string points = Filters({{"scoretype", "Points"}});
    // The new tournament passes the Points filter like its parent, number 3. Its id is not known
    // in advance, so the host's list is checked by length, while the other player's must hold the
    // parent alone.
    EXPECT_EQ(Ids("tournamentsFilter", points, "OC-2").size(), 2u);
    EXPECT_EQ(Ids("tournamentsFilter", points, "OC-1"), std::vector<int>{3});
    // Only the duration differs from the accepted call, so 400 is what gets this one refused where
    // 7 was allowed.
    EXPECT_FALSE(Call("tournamentCreateFriends", {{"userid", "OC-2"},
                                                  {"parenttournamentid", "3"},
                                                  {"duration", "400"},
                                                  {"valuable", "1"}})
                     .ok());
}

}  // namespace
}  // namespace servertest
