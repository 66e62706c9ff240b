/*
 * Drives the score services through the fixture's `Call`, with text fields going in and JSON
 * records or plain messages coming out, and checks the places players get. The competition tests
 * fill one board with known totals, then read it back by page, by player and by count. The same
 * fixture carries the course boards and the federation ranking, and a fixture derived from it adds
 * shot and match records for all time and for one week. The tests rely on the players registered
 * in `SetUp`, since an upload for an unknown player is refused. Ties share the better place and
 * the next place is skipped: 90, 80, 80, 50 rank as 1, 2, 2, 4.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/server/ServerFixture.h"

namespace servertest {
namespace {

using nlohmann::json;

// Six players on one shot-based board, with two pairs tied.
class ClassificationServicesTest : public ServerFixture {
protected:
    // Some requests below write this board as the text 41 rather than use the constant, so a new
    // number here has to be carried over to them.
    static constexpr int kBoard = 41;

    // Registers seven players although `FillBoard` uploads for the first six only: OC-7 stays the
    // known player without a result. A failed ASSERT in here makes GoogleTest skip the test body.
    void SetUp() override {
        ServerFixture::SetUp();
        for (int i = 1; i <= 7; ++i) {
            const std::string id = "OC-" + std::to_string(i);
            ASSERT_TRUE(
                Call("playerAutoRegisterOrLogin", {{"userid", id}, {"nick", "Nick" + id}}).ok());
        }
    }
    // Sends one result as the JSON text of a single field. Position and tie count go out as 0, yet
    // the pages show real places, so a place comes from the server's ranking and not from the
    // upload. `wood` is the first entry of `points`, which the board can also be sorted by.
    Reply Upload(const std::string& userid, int total, int wood = 0, int board = kBoard) {
        const json data = {{"position", 0},
                           {"tiedPlayers", 0},
                           {"points", {wood, 1, 2, 3}},
                           {"achievements", {1, 0, 0, 0}},
                           {"zelk", 5},
                           {"total", total}};
        return Call("competitionsUpdatePlayer", {{"userid", userid},
                                                 {"handicap", "12.5"},
                                                 {"tournamentid", std::to_string(board)},
                                                 {"data", data.dump()}});
    }
    // Uses EXPECT because an ASSERT cannot stand in a function that returns a value. After a
    // refused call the caller gets a null json, and reading a key from a const null throws, which
    // GoogleTest reports as a further failure of that test.
    json Record(const std::string& service, const Fields& fields) {
        const Reply reply = Call(service, fields);
        EXPECT_TRUE(reply.ok()) << service << ": " << reply.body;
        return reply.ok() ? reply.record() : json();
    }
    // Reads `kBoard` only; a test that needs another board calls `Record` with its own fields.
    // `userid` does not filter the rows, it selects the player whose place comes back as
    // `playerPos`.
    json Page(const std::string& order, int offset, int limit, const std::string& userid = "") {
        return Record("competitionsAllData", {{"userid", userid},
                                              {"tournamentid", std::to_string(kBoard)},
                                              {"offset", std::to_string(offset)},
                                              {"order", order},
                                              {"limit", std::to_string(limit)}});
    }
    // Gives OC-1 to OC-6 the totals in order, with wood 0, 10, 20 up to 50, so sorting by wood
    // differs from sorting by total. The expected places in the tests are worked out from these
    // numbers. A failed ASSERT here leaves this helper only, and the calling test goes on.
    void FillBoard() {
        const int totals[] = {50, 80, 80, 20, 50, 90};
        for (int i = 0; i < 6; ++i) {
            ASSERT_TRUE(Upload("OC-" + std::to_string(i + 1), totals[i], 10 * i).ok());
        }
    }
};

TEST_F(ClassificationServicesTest, BoardRanksTiedPlayersOnOnePlace) {
    FillBoard();
    const json page = Page("total", 0, 10, "OC-5");
    EXPECT_EQ(page["numPlayers"], 6);
    EXPECT_EQ(page["cachedOffset"], 0);
    // One player has 90 and two have 80, so three are ahead of OC-5 and the place is 3 + 1 = 4.
    // OC-1 has 50 as well and gets the same place.
    EXPECT_EQ(page["playerPos"], 4) << "50 points shares the fourth place";
    struct Row {
        const char* userid;
        int position;
        int tied;
    };
    // Place 3 is missing because two players hold place 2, and place 5 because two hold place 4.
    // `tied` counts the player himself, so 1 means nobody shares the place. The order inside a tie
    // is fixed here too: OC-3 comes before OC-2 and OC-5 before OC-1.
    const Row expected[] = {{"OC-6", 1, 1}, {"OC-3", 2, 2}, {"OC-2", 2, 2},
                            {"OC-5", 4, 2}, {"OC-1", 4, 2}, {"OC-4", 6, 1}};
    // Has to be an ASSERT: indexing a const json array past its end is undefined, so the loop must
    // not run on a shorter page.
    ASSERT_EQ(page["rows"].size(), 6u);
    for (std::size_t i = 0; i < 6; ++i) {
        const json& row = page["rows"][i];
        EXPECT_EQ(row["userid"], expected[i].userid) << i;
        EXPECT_EQ(row["nick"], std::string("Nick") + expected[i].userid);
        EXPECT_EQ(row["ranking"]["position"], expected[i].position) << i;
        EXPECT_EQ(row["ranking"]["tiedPlayers"], expected[i].tied) << i;
    }
    // OC-6 is the sixth upload, with i = 5, so its wood is 10 * 5 = 50 and the other three points
    // are the constants from `Upload`.
    EXPECT_EQ(page["rows"][0]["ranking"]["points"], json({50, 1, 2, 3}));
    EXPECT_EQ(page["rows"][0]["ranking"]["zelk"], 5);
    // The handicap was sent as the text 12.5 and comes back as a JSON number.
    EXPECT_FLOAT_EQ(page["rows"][0]["handicap"].get<float>(), 12.5f);
}

TEST_F(ClassificationServicesTest, PagesKeepTheirPlacesAndTheServerCapsThem) {
    FillBoard();
    // A page that starts inside a tie still gives the tie's place.
    const json page = Page("total", 2, 2);
    EXPECT_EQ(page["cachedOffset"], 2);
    ASSERT_EQ(page["rows"].size(), 2u);
    // Offset 2 skips OC-6 and OC-3. The page holds OC-2, still on place 2 with its tied partner on
    // the page before, and then OC-5 on place 4. Counting places from the start of the page would
    // give 1 and 2.
    EXPECT_EQ(page["rows"][0]["ranking"]["position"], 2);
    EXPECT_EQ(page["rows"][1]["ranking"]["position"], 4);
    // Sorted by another column, each row keeps its place on the board.
    const json byWood = Page("wood", 0, 3);
    // By wood the order is OC-6 with 50, OC-5 with 40 and OC-4 with 30, while their places by
    // total are 1, 4 and 6.
    EXPECT_EQ(byWood["rows"][0]["userid"], "OC-6");
    EXPECT_EQ(byWood["rows"][1]["userid"], "OC-5");
    EXPECT_EQ(byWood["rows"][1]["ranking"]["position"], 4);
    EXPECT_EQ(byWood["rows"][2]["userid"], "OC-4");
    EXPECT_EQ(byWood["rows"][2]["ranking"]["position"], 6);

    // Adds totals 0 to 109, one for each new player. The board then has 6 + 110 = 116 players,
    // enough to go past the cap of 100 rows.
    for (int i = 0; i < 110; ++i) {
        const std::string id = "P" + std::to_string(i);
        ASSERT_TRUE(Call("playerAutoRegisterOrLogin", {{"userid", id}, {"nick", id}}).ok());
        ASSERT_TRUE(Upload(id, i).ok());
    }
    EXPECT_EQ(Page("total", 0, 100000)["rows"].size(), 100u) << "the limit is capped";
    // This service takes a nick instead of a user id and has no limit field; the server picks a
    // window of 50 rows itself.
    const json window = Record(
        "competitionsAllDataSortable",
        {{"player", "NickOC-6"}, {"tournamentid", "41"}, {"order", "total"}, {"offset", "40"}});
    EXPECT_EQ(window["rows"].size(), 50u);
    EXPECT_EQ(window["cachedOffset"], 40);
    EXPECT_EQ(window["numPlayers"], 116);
    // The totals 91 to 109 make 19 better players. P90 also has 90, but a tie does not push OC-6
    // down, so the place is 19 + 1 = 20.
    EXPECT_EQ(window["playerPos"], 20) << "found by nick, behind the 19 players above 90";
}

TEST_F(ClassificationServicesTest, BadRequestsAreRefusedAndChangeNothing) {
    FillBoard();
    // Each pair spoils one field of a request that is otherwise valid, so a refusal can only come
    // from that field. The sort column is the delicate one, as SQL cannot bind a column name as a
    // parameter.
    const std::pair<std::string, std::string> refused[] = {
        {"order", "total; DROP TABLE shot_results"}, {"offset", "-1"}, {"limit", "-5"}};
    for (const auto& change : refused) {
        Fields fields = {{"userid", "OC-1"},
                         {"tournamentid", "41"},
                         {"offset", "0"},
                         {"order", "total"},
                         {"limit", "10"}};
        for (auto& field : fields) {
            if (field.first == change.first) {
                field.second = change.second;
            }
        }
        EXPECT_FALSE(Call("competitionsAllData", fields).ok()) << change.second;
    }
    EXPECT_FALSE(Upload("nobody", 10).ok()) << "an unknown player uploads nothing";
    // Five points are refused where `Upload` sends four.
    EXPECT_FALSE(Call("competitionsUpdatePlayer", {{"userid", "OC-1"},
                                                   {"handicap", "1"},
                                                   {"tournamentid", "41"},
                                                   {"data", "{\"points\":[1,2,3,4,5]}"}})
                     .ok());
    // Six rows are what `FillBoard` left: the unknown player added none, and the table named in
    // the order text still exists.
    EXPECT_EQ(QueryInt("SELECT COUNT(*) FROM shot_results"), 6);
}

TEST_F(ClassificationServicesTest, PlayerDataKeepsTheBestAndANewcomerIsAtPositionZero) {
    FillBoard();
    // OC-4 starts with 20, and the board keeps one result for each player. After 10 and then 85
    // the totals are 90, 85, 80, 80, 50, 50, which puts OC-4 alone on place 2.
    ASSERT_TRUE(Upload("OC-4", 10).ok());
    ASSERT_TRUE(Upload("OC-4", 85).ok());
    const json best =
        Record("competitionsPlayerData", {{"userid", "OC-4"}, {"tournamentid", "41"}});
    EXPECT_EQ(best["total"], 85);
    EXPECT_EQ(best["position"], 2);
    EXPECT_EQ(best["tiedPlayers"], 1);
    const json newcomer =
        Record("competitionsPlayerDataCheck", {{"userid", "OC-7"}, {"tournamentid", "41"}});
    // Places start at 1, so 0 is free to mean that the player has no result on the board. The call
    // itself succeeds, with an empty list of points.
    EXPECT_EQ(newcomer["position"], 0);
    EXPECT_EQ(newcomer["points"], json::array());
    // Still 6 after eight uploads: a repeated upload adds no player, and OC-7 is registered but
    // has no result. A board without results counts 0 and is not an error.
    EXPECT_EQ(Call("competitionsGetNumPlayers", {{"tournamentid", "41"}}).msg, "6");
    EXPECT_EQ(Call("competitionsGetNumPlayers", {{"tournamentid", "42"}}).msg, "0");
    EXPECT_EQ(Page("total", 0, 10, "OC-7")["playerPos"], 0);
    EXPECT_EQ(Page("total", 0, 10, "")["rows"].size(), 6u);
    // `Page` is tied to `kBoard`, so the board without results is asked for directly. It answers
    // with an empty array, not with a missing or null `rows`.
    EXPECT_EQ(Record("competitionsAllData", {{"userid", "OC-1"},
                                             {"tournamentid", "99"},
                                             {"offset", "0"},
                                             {"order", "total"},
                                             {"limit", "10"}})["rows"],
              json::array());
}

TEST_F(ClassificationServicesTest, CourseBoardsRankByTheirScoring) {
    // In Medal the lower total wins, so 70, 70, 72, 75 give the places 1, 1, 3, 4. In Stableford
    // the higher wins, and the same totals read 75, 72, 70, 70. OC-1 with 72 is therefore third on
    // one and second on the other.
    const int totals[] = {72, 70, 75, 70};
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(
            Call("classicCompetitionsUpdate", {{"userid", "OC-" + std::to_string(i + 1)},
                                               {"handicap", "10"},
                                               {"tournamentid", "7"},
                                               {"strokes", "{\"strokes\":[4,5,3],\"total\":0}"},
                                               {"total", std::to_string(totals[i])},
                                               {"extra", "0.5"}})
                .ok());
    }
    // The scoring is part of the reading request and not of the upload, so one set of stored
    // results can be ranked both ways.
    auto board = [&](const std::string& scoring) {
        return Record("classicCompetitionsAllDataSortable", {{"player", "NickOC-1"},
                                                             {"tournamentid", "7"},
                                                             {"scoring", scoring},
                                                             {"order", "total"},
                                                             {"offset", "0"}});
    };
    const json medal = board("Medal");
    EXPECT_EQ(medal["rows"][0]["position"], 1);
    EXPECT_EQ(medal["rows"][1]["position"], 1);
    EXPECT_EQ(medal["rows"][2]["nick"], "NickOC-1");
    EXPECT_EQ(medal["rows"][2]["position"], 3);
    // In a row, `holes` carries the uploaded hole scores, while `strokes` beside it is the total.
    EXPECT_EQ(medal["rows"][2]["holes"]["strokes"], json({4, 5, 3}));
    EXPECT_EQ(medal["rows"][2]["strokes"], 72);
    EXPECT_EQ(medal["playerPos"], 3);
    const json stableford = board("Stableford");
    EXPECT_EQ(stableford["rows"][0]["strokes"], 75) << "points: the higher first";
    EXPECT_EQ(stableford["playerPos"], 2);
    // A scoring name the server does not know is refused rather than ranked by a default.
    EXPECT_FALSE(Call("classicCompetitionsAllDataSortable", {{"player", "x"},
                                                             {"tournamentid", "7"},
                                                             {"scoring", "Golf"},
                                                             {"order", "total"},
                                                             {"offset", "0"}})
                     .ok());

    const json stored =
        Record("classicCompetitionsHoleData", {{"userid", "OC-2"}, {"tournamentid", "7"}});
    EXPECT_EQ(stored["strokes"], json({4, 5, 3}));
    // The total is the separate field of the upload, 70, and not the 0 inside the strokes text.
    EXPECT_EQ(stored["total"], 70);
    EXPECT_EQ(Record("classicCompetitionsHoleData",
                     {{"userid", "NickOC-2"}, {"tournamentid", "7"}})["total"],
              70)
        << "a fixed table asks by nick";
    EXPECT_EQ(Record("classicCompetitionsHoleData",
                     {{"userid", "OC-7"}, {"tournamentid", "7"}})["strokes"],
              json::array());
    // Hole scores have to be numbers. The refused upload carries 60, a better Medal total than the
    // stored 72, so the check after it would show if any of it had been kept.
    EXPECT_FALSE(Call("classicCompetitionsUpdate", {{"userid", "OC-1"},
                                                    {"handicap", "10"},
                                                    {"tournamentid", "7"},
                                                    {"strokes", "{\"strokes\":[\"x\"]}"},
                                                    {"total", "60"},
                                                    {"extra", "0"}})
                     .ok());
    EXPECT_EQ(
        Record("classicCompetitionsHoleData", {{"userid", "OC-1"}, {"tournamentid", "7"}})["total"],
        72);
}

TEST_F(ClassificationServicesTest, FederationRankingRanksTheLowerScoreFirst) {
    // Sorted upwards, the two scores of -3.25 share place 1, 0 takes place 3 and 2.5 takes place
    // 4. Both fractions are exact in binary, so comparing 2.5 with EXPECT_EQ works.
    const char* scores[] = {"2.5", "-3.25", "0", "-3.25"};
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(
            Call("ulvarUpdate", {{"userid", "OC-" + std::to_string(i + 1)}, {"score", scores[i]}})
                .ok());
    }
    const json list = Record("ulvarAllDataSortable", {{"player", "OC-3"}, {"offset", "0"}});
    EXPECT_EQ(list["numPlayers"], 4);
    EXPECT_EQ(list["playerPos"], 3);
    EXPECT_EQ(list["rows"][0]["position"], 1);
    EXPECT_EQ(list["rows"][1]["position"], 1);
    EXPECT_EQ(list["rows"][3]["userid"], "OC-1");
    EXPECT_EQ(list["rows"][3]["score"], 2.5);
    EXPECT_EQ(list["rows"][3]["nick"], "NickOC-1");
    EXPECT_EQ(Record("ulvarAllData", {{"userid", "OC-1"}, {"offset", "1"}, {"limit", "2"}})["rows"]
                  .size(),
              2u);
    EXPECT_EQ(Call("ulvarPlayerPosition", {{"user", "OC-1"}}).msg, "4");
    EXPECT_EQ(Call("ulvarPlayerPosition", {{"user", "OC-7"}}).msg, "0") << "not ranked";
    EXPECT_EQ(Call("ulvarPlayerData", {{"userid", "OC-2"}}).msg, "-3.25");
    // A player without a score reads as 0, just like OC-3 whose score really is 0. Only the
    // position tells them apart: 0 for unranked, 3 for OC-3.
    EXPECT_EQ(Call("ulvarPlayerData", {{"userid", "OC-7"}}).msg, "0");
    // NaN is neither below nor above another number, so it could not be given a place in an
    // ordered ranking.
    EXPECT_FALSE(Call("ulvarUpdate", {{"userid", "OC-1"}, {"score", "nan"}}).ok());
    EXPECT_EQ(Call("competitionsWon", {{"userid", "OC-1"}}).msg, "0");
}

// Records of all time and of this week.
class RecordsServicesTest : public ClassificationServicesTest {
protected:
    // `term` names the column the shot is counted under, such as eagle, and the distance feeds the
    // player's longest shot.
    Reply Shot(const std::string& player, const std::string& term, int distance) {
        return Call("recordsSaveShot",
                    {{"player", player}, {"term", term}, {"distance", std::to_string(distance)}});
    }
    json Player(const std::string& player, const std::string& range) {
        return Record("recordsGetPlayer", {{"player", player}, {"range", range}});
    }
    // `player` selects whose place is reported, and with `friendsOnly` also whose circle the rows
    // are limited to.
    json Top(const std::string& player, const std::string& order, const std::string& range,
             bool friendsOnly = false) {
        return Record("recordsGetTopPlayers", {{"player", player},
                                               {"order", order},
                                               {"offset", "0"},
                                               {"range", range},
                                               {"friendsOnly", friendsOnly ? "1" : "0"}});
    }
};

TEST_F(RecordsServicesTest, ShotsAndMatchesCountForAllTimeAndThisWeek) {
    ASSERT_TRUE(Shot("OC-1", "eagle", 240).ok());
    ASSERT_TRUE(Shot("OC-1", "none", 120).ok());
    ASSERT_TRUE(Call("recordsSaveMatch", {{"player", "OC-1"}, {"result", "win"}}).ok());
    ASSERT_TRUE(Call("recordsSaveMatch", {{"player", "OC-1"}, {"result", "draw"}}).ok());
    // Eight days are longer than a week, so the clock lands in a later week whatever weekday it
    // started on.
    now += 8 * 24 * 60 * kMinute;  // the next week
    ASSERT_TRUE(Shot("OC-1", "eagle", 180).ok());
    ASSERT_TRUE(Shot("OC-1", "ace", 180).ok());
    ASSERT_TRUE(Call("recordsSaveMatch", {{"player", "OC-1"}, {"result", "lost"}}).ok());

    const json all = Player("OC-1", "all");
    EXPECT_EQ(all["userid"], "OC-1");
    EXPECT_EQ(all["nick"], "NickOC-1");
    EXPECT_EQ(all["eagle"], 2);
    EXPECT_EQ(all["ace"], 1);
    // The distance is a maximum and not a sum: 240 over all time, and 180 in the new week, where
    // the 240 no longer counts.
    EXPECT_EQ(all["distance"], 240);
    EXPECT_EQ(all["wins"], 1);
    EXPECT_EQ(all["losses"], 1);
    const json week = Player("OC-1", "week");
    EXPECT_EQ(week["eagle"], 1);
    EXPECT_EQ(week["distance"], 180);
    EXPECT_EQ(week["wins"], 0);
    // A player without records gets zeros and his nick instead of a refusal.
    const json newcomer = Player("OC-2", "all");
    EXPECT_EQ(newcomer["eagle"], 0);
    EXPECT_EQ(newcomer["nick"], "NickOC-2");

    EXPECT_FALSE(Shot("OC-1", "quadruple", 10).ok());
    EXPECT_FALSE(Shot("OC-1", "par", -4).ok());
    EXPECT_FALSE(Shot("nobody", "par", 4).ok());
    EXPECT_FALSE(Call("recordsSaveMatch", {{"player", "OC-1"}, {"result", "maybe"}}).ok());
    EXPECT_FALSE(Call("recordsGetPlayer", {{"player", "OC-1"}, {"range", "year"}}).ok());
    // Two of the refused shots were pars of OC-1 or of an unknown player; the count of 0 shows
    // that neither reached OC-1.
    EXPECT_EQ(Player("OC-1", "all")["par"], 0);
}

TEST_F(RecordsServicesTest, TopPlayersRankByTheChosenColumn) {
    ASSERT_TRUE(Shot("OC-1", "eagle", 200).ok());
    ASSERT_TRUE(Shot("OC-2", "eagle", 250).ok());
    ASSERT_TRUE(Shot("OC-2", "eagle", 10).ok());
    ASSERT_TRUE(Shot("OC-3", "par", 200).ok());
    const json byEagle = Top("OC-1", "eagle", "all");
    // OC-3 has no eagle but does have a record, so he is counted as the third row.
    EXPECT_EQ(byEagle["numRows"], 3);
    EXPECT_EQ(byEagle["cachedOffset"], 0);
    // At the top level `player` is a place, while inside a row it is a user id. OC-1 with one
    // eagle stands behind OC-2 with two.
    EXPECT_EQ(byEagle["player"], 2);
    EXPECT_EQ(byEagle["rows"][0]["player"], "OC-2");
    EXPECT_EQ(byEagle["rows"][0]["eagle"], 2);
    EXPECT_EQ(byEagle["rows"][0]["nick"], "NickOC-2");
    const json byDistance = Top("OC-3", "distance", "week");
    EXPECT_EQ(byDistance["rows"][0]["distance"], 250);
    EXPECT_EQ(byDistance["player"], 2) << "200 m ties OC-1 on the second place";
    // The week runs from Monday to the last second of Sunday.
    EXPECT_EQ(byDistance["from"], "2024-01-15 00:00:00");
    EXPECT_EQ(byDistance["to"], "2024-01-21 23:59:59");
    EXPECT_EQ(Top("OC-7", "wins", "all")["player"], 0) << "no records, no place";
    const json friends = Top("OC-3", "eagle", "all", true);
    // No friendships were made in this test, so the friends' list holds just the asking player.
    ASSERT_EQ(friends["rows"].size(), 1u);
    EXPECT_EQ(friends["rows"][0]["player"], "OC-3");
    // Losses are reported by `recordsGetPlayer` but are not a column to rank by.
    EXPECT_FALSE(Call("recordsGetTopPlayers", {{"player", "OC-1"},
                                               {"order", "losses"},
                                               {"offset", "0"},
                                               {"range", "all"},
                                               {"friendsOnly", "0"}})
                     .ok());
}

}  // namespace
}  // namespace servertest
