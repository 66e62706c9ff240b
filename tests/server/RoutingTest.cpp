/*
 * Exercises the server from outside: which paths reach a service, how forms are decoded or
 * refused, what gets logged, and how start, stop and restart treat the database. Most tests send
 * through the fixture's helpers, which turn the JSON answer into status and msg. An unknown
 * service is refused with HTTP 200 and an error status, while a wrong method or an oversized body
 * gets its own HTTP code. Tests that send bad input often finish with a plain appMaintenance call,
 * to show that the server still answers. The schema tests look into the SQLite file itself.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <sqlite3.h>

#include <string>
#include <thread>
#include <vector>

#include "server/ServiceReply.h"
#include "tests/server/ServerFixture.h"

namespace servertest {
namespace {

class RoutingTest : public ServerFixture {};

TEST_F(RoutingTest, RootsAreServedFromTheBaseUrl) {
    const std::string base = "http://127.0.0.1:" + std::to_string(server->port()) + "/";
    // The fixture sets no port in its configuration, so tests have to ask the running server for
    // it.
    EXPECT_GT(server->port(), 0);
    EXPECT_EQ(server->baseUrl(), base);
    EXPECT_EQ(server->auxRoot(), base);
    EXPECT_EQ(server->translationRoot(), base + "translations/");
}

TEST_F(RoutingTest, UnknownServicesAreRefused) {
    const std::string key = KeyNow();
    const Fields form = {{"version", "1.0"}};
    // The key is good throughout, so the path alone decides. The list covers a wrong or doubled
    // suffix, an empty name, a character outside the allowed ones, and extra or dotted path
    // segments.
    for (const char* path :
         {"services/noSuchService.php", "auxservices/noSuchService.php", "services/appMaintenance",
          "services/appMaintenance.php.php", "services/.php", "services/", "services/a-b.php",
          "services//appMaintenance.php", "services/x/../appMaintenance.php"}) {
        SCOPED_TRACE(path);
        const Reply reply = CallWithKey(path, key, form);
        EXPECT_EQ(reply.http, 200);
        EXPECT_EQ(reply.status, "error");
        // rfind with position 0 can match only at the start, so this is a prefix test; the message
        // may go on after it.
        EXPECT_EQ(reply.msg.rfind("unknown service", 0), 0u) << reply.msg;
    }
}

// The path arrives decoded, so a name may hold any byte; the refusal must still be a reply.
TEST_F(RoutingTest, ServiceNamesThatAreNoNamesAreRefusedWithoutEchoingThem) {
    const std::string key = KeyNow();
    // Decoded, these names hold bytes that are not valid UTF-8, a tab, and a quote with a closing
    // brace that could end a JSON string early.
    for (const char* path : {"services/%FF.php", "services/%C3.php", "auxservices/a%09b.php",
                             "services/x%22%7D.php"}) {
        SCOPED_TRACE(path);
        const Reply reply = CallWithKey(path, key, {{"version", "1.0"}});
        EXPECT_EQ(reply.http, 200) << reply.body;
        EXPECT_EQ(reply.status, "error");
        // The whole message is compared here, not just its start, so a name echoed back would fail
        // the test.
        EXPECT_EQ(reply.msg, "unknown service");
    }
    // The tab of a%09b must not reach the log in raw form either.
    for (const auto& line : LogLines()) {
        EXPECT_EQ(line.find('\t'), std::string::npos) << line;
    }
    EXPECT_TRUE(Call("appMaintenance").ok());
}

TEST_F(RoutingTest, RequestTextCannotBreakALogLine) {
    // EncodeForm sends the newline as %0A, so it reaches the server as part of the value and is a
    // real newline again after decoding.
    Call("playerRefresh", {{"userid", "OC-1\ngolf-server: forged line"}});
    const auto lines = LogLines();
    ASSERT_FALSE(lines.empty());
    // The newline shows up as a question mark, which keeps the forged text inside one log line.
    // Since back() takes the newest line, no other request may come between the call and this look
    // at the log.
    EXPECT_NE(lines.back().find("OC-1?golf-server: forged line"), std::string::npos)
        << lines.back();
}

TEST(ServiceReplyJson, AReasonThatIsNotUtf8StillMakesAReply) {
    // The byte 0xff never occurs in UTF-8, and nlohmann's dump throws on such text by default. The
    // parse here throws too if ToJson yields broken JSON. Only the part before the bad byte is
    // compared, so what replaces it is left open.
    const auto json =
        nlohmann::json::parse(golfserver::ServiceReply::Refusal("bad \xff name").ToJson());
    EXPECT_EQ(json.at("status"), "error");
    EXPECT_EQ(json.at("msg").get<std::string>().rfind("bad ", 0), 0u);
}

TEST_F(RoutingTest, MalformedFormsAreRefusedAndTheServerGoesOn) {
    struct Case {
        const char* body;
        const char* contentType;
        const char* msg;
    };
    // The malformed forms are, in order: %zz is not hex, %4 lacks its second digit, %ff%fe decodes
    // to bytes that are not UTF-8, and =x has no field name. The text/plain case carries a body
    // that is fine in itself, so the content type alone is refused.
    const Case cases[] = {
        {"version=1.0&userid=%zz", "application/x-www-form-urlencoded", "malformed form"},
        {"version=1.0&userid=%4", "application/x-www-form-urlencoded", "malformed form"},
        {"version=1.0&userid=%ff%fe", "application/x-www-form-urlencoded", "malformed form"},
        {"version=1.0&=x", "application/x-www-form-urlencoded", "malformed form"},
        {"userid=OC-1", "application/x-www-form-urlencoded", "missing field \"version\""},
        {"", "application/x-www-form-urlencoded", "missing field \"version\""},
        {"version=1.0&userid=OC-1", "text/plain",
         "the form must be posted as application/x-www-form-urlencoded"},
        {"--b\r\nContent-Disposition: form-data; name=\"version\"\r\n\r\n1\r\n--b--\r\n",
         "multipart/form-data; boundary=b",
         "the form must be posted as application/x-www-form-urlencoded"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        const Reply reply =
            Post("/services/playerIsRegistered.php?cvk=" + KeyNow(), c.body, c.contentType);
        EXPECT_EQ(reply.status, "error");
        EXPECT_EQ(reply.msg, c.msg);
    }
    EXPECT_TRUE(Call("appMaintenance").ok());
}

TEST_F(RoutingTest, FormFieldsAreDecodedLikeTheClientEncodesThem) {
    // The name mixes a two-byte UTF-8 letter with the characters that have a meaning in a form. A
    // space travels as + and a real plus as %2B, so mixing the two up would change the name.
    const std::string nick = "Jos\xc3\xa9 & Ana = 100% golf+";
    const Reply login = Call("playerAutoRegisterOrLogin", {{"userid", "OC-1"}, {"nick", nick}});
    ASSERT_TRUE(login.ok()) << login.body;
    // The msg of this reply is itself JSON text, which record() parses a second time.
    EXPECT_EQ(login.record()["Nick"], nick);
}

TEST_F(RoutingTest, ServicesTakeOnlyPosts) {
    // The key is good and the service exists, so the GET is the only ground for refusal.
    const Reply reply = Get("/services/appMaintenance.php?cvk=" + KeyNow());
    EXPECT_EQ(reply.http, 405);
    EXPECT_EQ(reply.status, "error");
}

TEST_F(RoutingTest, OversizedBodyIsRefusedAndTheServerGoesOn) {
    // 2 << 20 is 2'097'152, so the field value alone is two mebibytes, more than the server takes.
    const std::string body = "version=1&inventory=" + std::string(2 << 20, 'a');
    const Reply reply = Post("/services/playerSetInventory.php?cvk=" + KeyNow(), body);
    EXPECT_EQ(reply.http, 413);
    EXPECT_TRUE(Call("appMaintenance").ok());
}

TEST_F(RoutingTest, ConcurrentCallsAreAllAnswered) {
    std::vector<std::thread> threads;
    // Each thread writes only its own element, so the counters need no lock; they are read after
    // the joins.
    std::vector<int> answered(8, 0);
    const std::string key = KeyNow();
    const int port = server->port();
    for (int t = 0; t < 8; ++t) {
        // t is captured by value because the loop changes it while the threads run. The other
        // captures are references, which the joins below keep valid.
        threads.emplace_back([&, t] {
            httplib::Client client("127.0.0.1", port);
            for (int i = 0; i < 10; ++i) {
                const std::string userid = "OC-" + std::to_string(t) + "-" + std::to_string(i);
                const auto result =
                    client.Post("/services/playerAutoRegisterOrLogin.php?cvk=" + key,
                                EncodeForm({{"version", "1"}, {"userid", userid}, {"nick", "P"}}),
                                "application/x-www-form-urlencoded");
                if (result && result->status == 200 &&
                    result->body.find("\"status\":\"ok\"") != std::string::npos) {
                    ++answered[static_cast<std::size_t>(t)];
                }
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(answered, std::vector<int>(8, 10));
    // Each userid is used once, as in OC-3-7, so 8 threads with 10 calls each must leave 80
    // players. A lost or doubled insert shows up here even if the replies looked right.
    EXPECT_EQ(QueryInt("SELECT COUNT(*) FROM players"), 80);
}

TEST_F(RoutingTest, StopIsFinalAndRepeatable) {
    server->Stop();
    server->Stop();
    // The port must still be readable after Stop, and nothing may answer on it any more.
    httplib::Client client("127.0.0.1", server->port());
    EXPECT_FALSE(client.Get("/translations/es.txt"));
}

TEST_F(RoutingTest, StartRefusesABadConfiguration) {
    const auto dir = dataDir / "other";
    // Each entry breaks one thing: an empty proving text, an empty data folder, a text without
    // {0}, a stray brace pair beside a valid {0}, and a port above 65535.
    const golfserver::ServerConfig configs[] = {
        {dir, ""},
        {"", kProvingText},
        {dir, "no placeholder"},
        {dir, "stray {brace} {0}"},
        {dir, kProvingText, "127.0.0.1", 70000},
    };
    for (const auto& config : configs) {
        SCOPED_TRACE(config.provingText);
        EXPECT_THROW(golfserver::GolfServer::Start(config), std::exception);
    }
}

TEST_F(RoutingTest, DatabaseOfANewerServerIsNotTouched) {
    // The server is stopped first so that the test is alone in changing the database file.
    server->Stop();
    sqlite3* db = nullptr;
    const auto file = dataDir / golfserver::GolfServer::kDatabaseFile;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "UPDATE schema_versions SET version = 99 WHERE part = 'players'",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    // StartServer assigns the member only once Start has returned, so after the throw it still
    // holds the stopped server, which TearDown then releases.
    EXPECT_THROW(StartServer(), std::exception);
    EXPECT_EQ(QueryInt("SELECT version FROM schema_versions WHERE part = 'players'"), 99);
}

TEST_F(RoutingTest, SchemaIsCreatedOnceAndKeptAcrossRestarts) {
    EXPECT_EQ(QueryInt("SELECT COUNT(*) FROM schema_versions"), 18);
    EXPECT_EQ(QueryInt("SELECT version FROM schema_versions WHERE part = 'players'"), 2);
    EXPECT_EQ(QueryInt("SELECT COUNT(*) FROM holes"), 57);
    // The restart opens the same data folder. An unchanged count of 57 shows that the holes were
    // not added a second time.
    RestartServer();
    EXPECT_EQ(QueryInt("SELECT COUNT(*) FROM holes"), 57);
    EXPECT_EQ(QueryInt("SELECT COUNT(*) FROM app_versions"), 1);
}

TEST_F(RoutingTest, RefusalsAreLoggedWithoutTheProvingText) {
    CallWithKey("services/appMaintenance.php", MakeKey("other:{0}", now), {{"version", "1"}});
    const auto lines = LogLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("wrong request key"), std::string::npos);
    // The log is kept from the first start on, so this also covers the lines written before the
    // refused call. "test-proof" is how the fixture's proving text begins.
    for (const auto& line : lines) {
        EXPECT_EQ(line.find("test-proof"), std::string::npos) << line;
    }
}

}  // namespace
}  // namespace servertest
