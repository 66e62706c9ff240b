/*
 * Sends oversized, numerous or conflicting requests and checks that each is turned down with a
 * fixed message while the server keeps working. One player, OC-1, is registered before each test,
 * so the counts of stored rows start from a known state. Besides the replies, the tests look at
 * the database and the log, since a refused request must neither leave rows behind nor fill the
 * log with its own text.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "tests/server/ServerFixture.h"

namespace servertest {
namespace {

class HostileInputTest : public ServerFixture {
protected:
    void SetUp() override {
        ServerFixture::SetUp();
        ASSERT_TRUE(Call("playerAutoRegisterOrLogin", {{"userid", "OC-1"}, {"nick", "Ann"}}).ok());
    }

    // Builds an object with the given number of extra members besides equipped: WideInventory(2)
    // gives {"equipped":[0],"k0":0,"k1":1}. For 20000 the object thus has 20001 members, and for
    // 5000 it has 5001.
    static std::string WideInventory(std::size_t members) {
        std::string text = R"({"equipped":[0])";
        for (std::size_t i = 0; i < members; ++i) {
            text += ",\"k" + std::to_string(i) + "\":" + std::to_string(i);
        }
        return text + "}";
    }

    // Gives an empty string if nothing was logged; among lines of equal length the first one wins.
    std::string LongestLogLine() {
        std::string longest;
        for (const std::string& line : LogLines()) {
            if (line.size() > longest.size()) {
                longest = line;
            }
        }
        return longest;
    }
};

TEST_F(HostileInputTest, AWideInventoryIsRefusedAtTheMemberCapAndTheServerAnswersOn) {
    struct Case {
        const char* what;
        std::string inventory;
        bool ok;
    };
    // The refused case has to come first. It expects the three inventory members a new player
    // starts with, and the accepted case then replaces them with equipped alone. In the opposite
    // order the refused case would find one member.
    const std::vector<Case> cases = {
        {"over the cap", WideInventory(20000), false},
        {"within the cap", WideInventory(5000), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Reply reply =
            Call("playerSetInventory", {{"userid", "OC-1"}, {"inventory", c.inventory}});
        EXPECT_EQ(reply.ok(), c.ok) << reply.msg;
        if (!c.ok) {
            EXPECT_EQ(reply.msg,
                      "field \"inventory\" holds an object with more than 10000 members");
        }
        // Only what the client reads is stored, whatever the width.
        const Reply login =
            Call("playerAutoRegisterOrLogin", {{"userid", "OC-1"}, {"nick", "Ann"}});
        ASSERT_TRUE(login.ok());
        EXPECT_EQ(login.record()["Inventory"].size(), c.ok ? 1u : 3u);
    }
}

TEST_F(HostileInputTest, TextsLongerThanTheirUseAreRefusedWithoutBeingRepeated) {
    // This is 921,600 bytes of a letter that needs no escaping, so the form grows little beyond
    // it. The expected messages name a field, which means the request body itself must still be
    // accepted at this size.
    const std::string huge(900 * 1024, 'u');
    struct Case {
        const char* service;
        bool aux;
        Fields fields;
        const char* msg;
    };
    const std::vector<Case> cases = {
        {"playerAutoRegisterOrLogin",
         false,
         {{"userid", huge}, {"nick", "Ann"}},
         "field \"userid\" is longer than 128 bytes"},
        {"playerAutoRegisterOrLogin",
         false,
         {{"userid", "OC-2"}, {"nick", huge}},
         "field \"nick\" is longer than 64 bytes"},
        {"playerGetHandicap", false, {{"nick", huge}}, "field \"nick\" is longer than 64 bytes"},
        {"logError",
         true,
         {{"userid", "OC-1"},
          {"app", "golf"},
          {"scene", "Menu"},
          {"action", "a"},
          {"code", "c"},
          {"message", huge},
          {"details", ""}},
         "field \"message\" is longer than 2048 bytes"},
        {"logError",
         true,
         {{"userid", "OC-1"},
          {"app", "golf"},
          {"scene", "Menu"},
          {"action", "a"},
          {"code", "c"},
          {"message", "m"},
          {"details", huge}},
         "field \"details\" is longer than 16384 bytes"},
        {"localizationCreateText",
         false,
         {{"code", "es"}, {"originaltext", huge}, {"appid", "g"}},
         "field \"originaltext\" is longer than 1024 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.msg);
        const Reply reply = c.aux ? CallAux(c.service, c.fields) : Call(c.service, c.fields);
        EXPECT_FALSE(reply.ok());
        // Comparing the whole message shows that only the field name and its limit come back, and
        // none of the long text.
        EXPECT_EQ(reply.msg, c.msg);
    }
    // The one player is OC-1 from SetUp, so the refused registration of OC-2 left no row.
    EXPECT_EQ(QueryInt("SELECT COUNT(*) FROM players"), 1);
    EXPECT_EQ(QueryInt("SELECT COUNT(*) FROM error_reports"), 0);
    // A refusal that repeats its input (an unknown service's name) is cut in the log.
    Call(std::string(20000, 'x'));
    EXPECT_LT(LongestLogLine().size(), 500u);
}

TEST_F(HostileInputTest, ErrorReportsAreLimitedPerPlayerAndMinute) {
    const auto report = [this](const std::string& userid) {
        return CallAux("logError", {{"userid", userid},
                                    {"app", "golf"},
                                    {"scene", "Menu"},
                                    {"action", "Start"},
                                    {"code", "E1"},
                                    {"message", "boom"},
                                    {"details", "stack"}});
    };
    // The clock in now is not moved between these calls, so all 30 reports fall within one minute
    // and the next one exceeds the limit.
    for (int i = 0; i < 30; ++i) {
        ASSERT_TRUE(report("OC-1").ok()) << i;
    }
    const Reply refused = report("OC-1");
    EXPECT_FALSE(refused.ok());
    EXPECT_EQ(refused.msg, "too many error reports from this player; try again in a minute");
    // Another player is not held back, and the first may report again a minute later.
    EXPECT_TRUE(report("OC-2").ok());
    now += kMinute + 10'000'000;
    EXPECT_TRUE(report("OC-1").ok());
    // The sum is 30 from the first minute, one from OC-2 and one from OC-1 afterwards. The refused
    // report is not stored.
    EXPECT_EQ(QueryInt("SELECT COUNT(*) FROM error_reports"), 32);
}

TEST_F(HostileInputTest, ASecondServerOnATakenPortFailsToStartAndTheFirstKeepsIt) {
    // The second server gets a data directory of its own, which leaves the port as the only thing
    // the two compete for.
    golfserver::ServerConfig config{dataDir / "second", kProvingText};
    config.port = server->port();
    try {
        golfserver::GolfServer::Start(config);
        // Reached only if Start did not throw. An exception that is not a std::runtime_error would
        // pass the handler below and fail the test as well.
        ADD_FAILURE() << "a second server started on port " << server->port();
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("cannot listen on 127.0.0.1:" +
                                             std::to_string(server->port())),
                  std::string::npos)
            << e.what();
    }
    // The first server must still answer after the failed start.
    EXPECT_TRUE(Call("appMaintenance").ok());
}

}  // namespace
}  // namespace servertest
