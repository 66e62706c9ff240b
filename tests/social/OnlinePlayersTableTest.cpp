/*
 * Tests the online players table: how long it waits before asking for its page again, and how
 * doubled players are removed from a list. The first test starts the table with LoadData and
 * measures game time between requests, each scripted reply setting the following wait; the second
 * calls RemoveDubs on a list built by hand, without the service.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "social/ClubHouseMenus.h"
#include "tests/support/ServicesFixture.h"

namespace {

using namespace Tarsel;
using golftest::LoopbackReply;

class OnlinePlayersTableTest : public golftest::ServicesFixture {
protected:
    OnlinePlayersTableTest() {
        engine::SceneObject& object = Create("OnlinePlayers");
        table = &object.AddComponent<OnlinePlayersTable>();
        for (int i = 0; i < 2; ++i) {
            table->pageRows.emplace_back(
                &engine::SceneObject::Create("Row" + std::to_string(i), object.transform())
                     .AddComponent<SortableTableRow<ClubHousePlayer>>());
        }
    }
    static constexpr const char* kPath = "/services/clubHouseGetOnlinePlayers.php";
    // Game seconds until the service receives the next request.
    double UntilNextRequest() {
        // Counted at the call, so the measurement is right only when the previous request has just
        // been received.
        const std::size_t asked = server().RequestsTo(kPath).size();
        const double start = engine::Time::timeAsDouble();
        StepUntil([&] { return server().RequestsTo(kPath).size() > asked; }, 6000);
        return engine::Time::timeAsDouble() - start;
    }
    OnlinePlayersTable* table = nullptr;
};

TEST_F(OnlinePlayersTableTest, ThePageIsAskedAgainWhenTheServiceAdvisesOrAfterItsFallback) {
    struct Case {
        const char* name;
        std::string reply;
        double delay;
    };
    const std::vector<Case> cases{
        {"advice", R"({"rows":[{"userId":"a"}],"nextUpdate":3,"numRows":1})", 3.0},
        {"no advice", R"({"rows":[{"userId":"a"}],"nextUpdate":0,"numRows":1})", 1.0},
        {"no rows", R"({"rows":[],"nextUpdate":0,"numRows":0})", 20.0},
    };
    // Each reply decides the wait before the request after it; the wait is measured from the
    // request, so the reply's own trip comes on top.
    server().Script(kPath, LoopbackReply::Json(Ok(cases[0].reply)));
    table->LoadData("0", 0);
    StepUntil([&] { return !server().RequestsTo(kPath).empty(); });
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // Request i has been received with reply i in place, so the reply for the next one is set
        // now. Pass 0 measures 3 s and prepares "no advice", pass 1 measures 1 s and prepares "no
        // rows", pass 2 measures 20 s and wraps round to the first case.
        server().Script(kPath, LoopbackReply::Json(Ok(cases[(i + 1) % cases.size()].reply)));
        const double waited = UntilNextRequest();
        EXPECT_GE(waited, cases[i].delay) << cases[i].name;
        EXPECT_LT(waited, cases[i].delay + 0.5) << cases[i].name;
    }
    const auto sent = server().RequestsTo(kPath);
    // Repeated requests keep the page and filter that LoadData was given.
    EXPECT_EQ(sent.back().Field("offset"), "0");
    EXPECT_EQ(sent.back().Field("friendsOnly"), "0");
    // A hidden table asks nothing more.
    table->gameObject().SetActive(false);
    const std::size_t asked = sent.size();
    // The last reply advised 3 s, so a table still shown would ask again soon.
    Step(30 * 72);
    EXPECT_EQ(server().RequestsTo(kPath).size(), asked);
}

TEST_F(OnlinePlayersTableTest, AnActiveFriendIsListedOnceAmongThePlayers) {
    ClubHousePlayerList data;
    auto row = [](std::string id, std::string isFriend, bool active) {
        ClubHousePlayer p;
        p.userId = std::move(id);
        p.isFriend = std::move(isFriend);
        p.hasRecentActivity = active;
        return p;
    };
    // The friend row of f1 is active, so f1's later player row goes. The friend row of f2 is
    // inactive, so both f2 rows stay. The row count has to follow, from 5 to 4.
    data.rows = {row("f1", "x", true), row("f2", "x", false), row("f1", "", true),
                 row("f2", "", true), row("p3", "", false)};
    data.numRows = 5;
    OnlinePlayersTable::RemoveDubs(data);
    std::vector<std::string> ids;
    for (const auto& p : data.rows) {
        ids.push_back(p.userId);
    }
    EXPECT_EQ(ids, (std::vector<std::string>{"f1", "f2", "f2", "p3"}));
    EXPECT_EQ(data.numRows, 4);
}

}  // namespace
