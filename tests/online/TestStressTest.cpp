/*
 * Runs the stress harness against a loopback server and checks both the requests that arrive there
 * and the counters the harness displays. Each kind of request is a stream with its own switch. A
 * test steps one frame so the harness can set itself up, turns all streams off but one, then calls
 * RunAllTests and waits for traffic. StopAll, or the button for it, ends the sending before the
 * next setting is tried.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/ImmediateGui.h"
#include "engine/ui/Text.h"
#include "online/TestStress.h"
#include "tests/support/ServicesFixture.h"

namespace {

using namespace Tarsel;
using golftest::LoopbackReply;
using golftest::LoopbackRequest;
using golftest::LoopbackServer;

// The stress harness against the loopback services, with three players in its user-id list.
class TestStressTest : public golftest::ServicesFixture {
protected:
    TestStressTest() {
        // Mixed line ends, a blank line and a last line without an end must still give just three
        // ids. The temporary stream closes at the end of this statement, so the file is complete
        // before the harness is added.
        std::ofstream(world().dataFolder() / "userids.txt") << "U1\r\nU2\n\nU3";
        engine::SceneObject& page = Create("TestStress");
        stress = &page.AddComponent<TestStress>();
        stress->txtRecv = &Create("Recv").AddComponent<engine::Text>();
        stress->txtSent = &Create("Sent").AddComponent<engine::Text>();
        // Answers any service that has no script of its own, so a stream under test gets a
        // successful reply whatever it calls.
        server().SetDefault(LoopbackReply::Json(Ok("true")));
    }
    // Every stream off but the one a case turns on.
    void AllOff() {
        // A switch missing from this list would keep its former value, and its stream would send
        // beside the one being tested.
        for (bool* on : {&stress->doGetAllNotifications, &stress->doPlayerRefresh,
                         &stress->doClubHouseRefreshPlayer, &stress->doEventRegister,
                         &stress->doClubHouseGetPlayersInLobby, &stress->doClubHouseGetRooms,
                         &stress->doRecordsSaveShot, &stress->doOnlineSetStatus, &stress->doTest1,
                         &stress->doTest2, &stress->doTest3, &stress->doTest4}) {
            *on = false;
        }
    }
    std::vector<LoopbackRequest> To(const std::string& service) {
        return server().RequestsTo("/services/" + service + ".php");
    }
    // A request without the field counts as naming no user; the check for a value comes first, so
    // an empty optional is never read.
    bool IsUser(const std::optional<std::string>& id) {
        return id && std::find(stress->userIds.begin(), stress->userIds.end(), *id) !=
                         stress->userIds.end();
    }

    TestStress* stress = nullptr;
};

TEST_F(TestStressTest, EachStreamSendsItsRequestForARandomPlayerOfTheList) {
    Step(1);
    EXPECT_EQ(stress->userIds, (std::vector<std::string>{"U1", "U2", "U3"}));
    struct Case {
        // A pointer to the member lets the table name a switch without a harness at hand; it is
        // applied below with stress->*c.stream.
        bool TestStress::*stream;
        const char* service;
        const char* userField;  // none: the request names no player
    };
    const Case cases[] = {
        {&TestStress::doGetAllNotifications, "onlineGetAllNotifications", "userid"},
        {&TestStress::doClubHouseRefreshPlayer, "clubHouseRefreshPlayer", "userid"},
        {&TestStress::doEventRegister, "eventRegister", "userid"},
        {&TestStress::doClubHouseGetPlayersInLobby, "clubHouseGetPlayersInLobby", nullptr},
        {&TestStress::doClubHouseGetRooms, "clubHouseGetRooms", nullptr},
        {&TestStress::doRecordsSaveShot, "recordsSaveShot", nullptr},
        {&TestStress::doTest3, "tarselTest3", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.service);
        AllOff();
        stress->*c.stream = true;
        stress->RunAllTests();
        // Waits for two requests, because one alone would not show that the stream repeats.
        StepUntil([&] { return To(c.service).size() >= 2; });
        // Stops the stream before the next case changes the switches. Requests already received
        // stay on the server, which is why they can still be read after the loop.
        stress->StopAll();
        const LoopbackRequest request = To(c.service).back();
        if (c.userField != nullptr) {
            EXPECT_TRUE(IsUser(request.Field(c.userField)))
                << request.Field(c.userField).value_or("");
        }
    }
    const LoopbackRequest event = To("eventRegister").back();
    EXPECT_EQ(event.Field("action"), "shot");
    EXPECT_EQ(event.Field("level"), "Basic");
    const std::vector<std::string> clubs{"ClassicWood", "ClassicIron", "ClassicPitch",
                                         "ClassicPutt"};
    EXPECT_NE(std::find(clubs.begin(), clubs.end(), event.Field("club").value_or("")), clubs.end());
    // A missing distance becomes -1 and a missing tournament 0, both just outside the accepted
    // ranges of 0 to 299 and 1 to 49, so an absent field fails the test.
    const int distance = std::stoi(event.Field("distance").value_or("-1"));
    EXPECT_TRUE(distance >= 0 && distance < 300) << distance;
    const int tournament = std::stoi(event.Field("tournamentid").value_or("0"));
    EXPECT_TRUE(tournament >= 1 && tournament < 50) << tournament;
    EXPECT_EQ(To("clubHouseGetRooms").back().Field("lobby"), TestStress::kLobby);
}

TEST_F(TestStressTest, TheCountersShowTheLastSecondsRequestsAndRepliesUntilStopped) {
    Step(1);
    AllOff();
    stress->doTest1 = true;
    // The rate is the product of the two: 20 * 0.5 = 10 requests a second.
    stress->nTests = 20.0f;
    stress->multiplier = 0.5f;  // ten a second
    stress->RunAllTests();
    // One second of frames of 1/50 s, and the first counts of the next.
    Step(52);
    // Leaves room for one more send at the edge of the counted second.
    EXPECT_GE(stress->requestsPerSecond, 10);
    EXPECT_LE(stress->requestsPerSecond, 11);
    EXPECT_EQ(stress->txtSent->text(), "sent: " + std::to_string(stress->requestsPerSecond));
    // Replies arrive in the server's own time. One may be in the running count or already in that
    // of the finished second, so the wait looks at the sum of both.
    StepUntil([&] { return stress->responses + stress->responsesPerSecond > 0; });
    EXPECT_EQ(stress->txtRecv->text(), "recv: " + std::to_string(stress->responsesPerSecond));
    // A whole second after the stop sends nothing.
    engine::ImmediateGui::Press("Stop all");
    // 110 frames of 1/50 s are 2.2 s, enough for the second in which the stop fell to finish and a
    // whole silent one to follow it.
    Step(110);
    EXPECT_EQ(stress->requestsPerSecond, 0);
    EXPECT_EQ(stress->txtSent->text(), "sent: 0");
    // A stream of no rate is not started.
    stress->nTests = 0.0f;
    engine::ImmediateGui::Press("Run all tests");
    Step(60);
    EXPECT_EQ(stress->requests, 0);
    EXPECT_EQ(stress->requestsPerSecond, 0);
}

TEST_F(TestStressTest, TheHarnessLoadsTheRootItIsGivenAndKeepsTheOneInUseForABadOne) {
    // A second server beside the fixture's shows by the place of arrival which root the harness
    // used.
    LoopbackServer other;
    other.SetDefault(LoopbackReply::Json(Ok("true")));
    stress->url = other.Url("/");
    Step(1);
    AllOff();
    stress->doTest2 = true;
    stress->RunAllTests();
    StepUntil([&] { return !other.RequestsTo("/services/tarselTest2.php").empty(); });
    stress->StopAll();
    EXPECT_TRUE(To("tarselTest2").empty());
    // A root of this scheme is refused with a log line, and the selected entry of the list must
    // still be the other server.
    stress->url = "ftp://elsewhere/";
    stress->RunAllTests();
    EXPECT_TRUE(log().Contains("cannot be used"));
    EXPECT_EQ(services().Urls[static_cast<std::size_t>(services().UrlIndex)], other.Url("/"));
    stress->StopAll();
}

}  // namespace
