/*
 * Pins the request key and what the services may write to the log. A key is a digest made from the
 * proving text, followed by the local clock ticks, and a retry makes a new one. The fixture's
 * clock moves when the test advances it, so keys can be compared exactly. The rest checks the
 * building of addresses, the hiding of secrets in them and in bodies, the cutting of long bodies,
 * the log switches and the language codes.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/Services.h"
#include "engine/core/Application.h"
#include "engine/core/DateTime.h"
#include "server/RequestKey.h"
#include "tests/support/ServicesFixture.h"

namespace {

using golftest::LoopbackReply;
using Tarsel::Response;
using Tarsel::Services;

constexpr std::int64_t kStartTicks = 638515386000000000;  // 2024-05-17 10:30 local

class ServicesKey : public golftest::ServicesFixture {};

TEST_F(ServicesKey, KeyIsTheDigestOfTheProvingTextFollowedByTheLocalTicks) {
    // The expected keys are written out in full, so a change in the digest or the format shows at
    // once. The first 40 characters are the digest, the last 18 are kStartTicks.
    EXPECT_EQ(Services::MakeKey(kProvingText, kStartTicks),
              "6e9844d4fbd4159e4c17efeb9713f1b865d8a81d638515386000000000");
    // Doubled braces stand for one brace, as in every composite format.
    EXPECT_EQ(Services::MakeKey("a{{b}}{0}", kStartTicks),
              "019a778dd3d9882ebb30ac79e094171f56b3e94d638515386000000000");

    ASSERT_EQ(engine::DateTime::Now().Ticks(), kStartTicks);
    EXPECT_EQ(Services::GetKey(), Services::MakeKey(kProvingText, kStartTicks));
    // The stand-in services accept it.
    golfserver::RequestKey check(kProvingText);
    EXPECT_EQ(check.Check(Services::GetKey(), kStartTicks), std::nullopt);
}

TEST_F(ServicesKey, UrlsJoinTheRootTheFolderTheServiceAndTheKey) {
    const std::string key = Services::MakeKey(kProvingText, kStartTicks);
    // The flag picks the root and the folder together: false gives services under the main root,
    // true gives auxservices under the second one.
    EXPECT_EQ(Services::GetAPIURL("playerRefresh", false),
              server().Url("/") + "services/playerRefresh.php?cvk=" + key);
    EXPECT_EQ(Services::GetAPIURL("logError", true),
              server().Url("/aux/") + "auxservices/logError.php?cvk=" + key);
    EXPECT_EQ(Services::GetRoot(false), server().Url("/"));

    // An index with no root behind it gives an empty root and a log line, not an exception.
    services().UrlIndex = 5;
    EXPECT_EQ(Services::GetRoot(false), "");
    EXPECT_TRUE(log().Contains("no service root configured at UrlIndex 5"));
}

TEST_F(ServicesKey, EachAttemptSendsAKeyOfItsOwnTime) {
    server().Script("/services/busy.php", LoopbackReply::Json(Refused("busy")));
    int calls = 0;
    // The last argument allows one retry, so the refusal leads to two requests before the callback
    // is counted.
    services().RequestString(
        {}, "busy", [&](const Response&, const std::string&) { ++calls; }, 1);
    // The first request must have reached the server before the clock moves, or its key could
    // carry the later time.
    StepUntil([&] { return server().requestCount() == 1; });
    clock().Advance(engine::TickDuration(15'000'000));  // 1.5 s
    StepUntil([&] { return calls > 0; });

    auto sent = server().requests();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].Query("cvk"), Services::MakeKey(kProvingText, kStartTicks));
    EXPECT_EQ(sent[1].Query("cvk"), Services::MakeKey(kProvingText, kStartTicks + 15'000'000));
}

TEST_F(ServicesKey, MalformedProvingTextIsReportedWithoutShowingIt) {
    services().SetProvingText("no-placeholder-secret");
    EXPECT_TRUE(log().Contains("the proving text needs the placeholder {0}"));
    EXPECT_FALSE(log().Contains("no-placeholder-secret"));
}

TEST_F(ServicesKey, TracingShowsRequestsWithoutSecretsAndOnlyBehindItsSwitch) {
    server().Script("/services/login.php",
                    LoopbackReply::Json(Ok(R"({"nick":"Ana","accessToken":"tok-9f8e7d"})")));
    const Services::Form form = {{"userid", "7"}, {"password", "hunter2"}, {"Token", "abc-xyz"}};
    const std::string key = Services::MakeKey(kProvingText, kStartTicks);
    int calls = 0;
    auto count = [&](const Response&, const std::string&) { ++calls; };

    services().RequestString(form, "login", count);  // on the headset, tracing is off
    StepUntil([&] { return calls == 1; });
    EXPECT_FALSE(Logged("Request: "));
    EXPECT_FALSE(Logged("Data: "));
    EXPECT_FALSE(Logged("Response: "));

    services().debugInDevice = true;
    services().RequestString(form, "login", count);
    StepUntil([&] { return calls == 2; });
    EXPECT_TRUE(
        log().ContainsExactly("Request: " + server().Url("/") + "services/login.php?cvk=[hidden]"));
    // userid is shown, password and Token are hidden despite the capital letter, and version is
    // added by the service.
    EXPECT_TRUE(log().ContainsExactly("Data: userid=7&password=[hidden]&Token=[hidden]&version=" +
                                      engine::Application::version()));
    // The message is JSON inside JSON, so its quotes are escaped; accessToken has to be recognised
    // in that form too.
    EXPECT_TRUE(Logged(R"(Response: 200 : {"status":"ok","msg":"{\"nick\":\"Ana\")"));
    for (const char* secret : {"hunter2", "abc-xyz", "tok-9f8e7d"}) {
        EXPECT_FALSE(Logged(secret)) << secret;
    }
    EXPECT_FALSE(Logged(key));
}

TEST(ServicesLogging, UrlsHideTheKeyAndAnyCredentials) {
    struct Case {
        const char* url;
        const char* logged;
    };
    // An @ marks the end of credentials only in the host part: user:pw is hidden, while the mail
    // address in the query stays.
    const Case cases[] = {
        {"https://host/services/a.php?cvk=abc123", "https://host/services/a.php?cvk=[hidden]"},
        {"https://user:pw@host/services/a.php?cvk=abc",
         "https://[hidden]@host/services/a.php?cvk=[hidden]"},
        {"http://user@host:81/x", "http://[hidden]@host:81/x"},
        {"https://host/x?mail=a@b.example&token=t",
         "https://host/x?mail=a@b.example&token=[hidden]"},
        {"https://host/x", "https://host/x"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Services::LoggableUrl(c.url), c.logged);
    }
}

TEST_F(ServicesKey, LoggedBodiesAreCutAfterTheirLimit) {
    const std::string huge = "<html>" + std::string(100000, 'x');
    server().Script("/services/huge.php", LoopbackReply::Text(huge));
    services().debugInDevice = true;
    Response response;
    services().RequestString({}, "huge",
                             [&](const Response& r, const std::string&) { response = r; });
    StepUntil([&] { return !response.message.empty(); });

    // The count is of the whole body: 6 bytes of tag and 100000 of x.
    const std::string cut = huge.substr(0, Services::kMaxLoggedBody) + "... (100006 bytes)";
    EXPECT_TRUE(log().ContainsExactly("Response: 200 : " + cut));
    EXPECT_TRUE(Logged("JsonParseError: "));
    for (const std::string& line : log().messages()) {
        EXPECT_LT(line.size(), Services::kMaxLoggedBody + 200) << line.substr(0, 80);
    }
    EXPECT_EQ(Services::LoggableBody("{\"password\":\"p\"}"), "{\"password\":\"[hidden]\"}");
    // A cut never splits a character: "\xC3\xA9" is one.
    std::string accents = "x";
    while (accents.size() < Services::kMaxLoggedBody + 10) {
        accents += "\xC3\xA9";
    }
    // The leading x puts the two-byte characters at odd offsets, so an even limit falls inside one
    // and the cut steps back a byte. With a limit of 10, x and four characters make 9 bytes.
    const std::string loggable = Services::LoggableBody(accents);
    EXPECT_EQ(loggable.substr(0, loggable.find("...")),
              accents.substr(0, Services::kMaxLoggedBody - 1));
}

TEST_F(ServicesKey, CanShowLogFollowsTheRunModeAndItsSwitch) {
    struct Case {
        engine::RunMode mode;
        bool inEditor;
        bool inDevice;
        bool shown;
    };
    // Each mode is tried with its own switch on and the other off, then the reverse, so reading
    // the wrong switch fails. Passing true overrides both.
    const Case cases[] = {
        {engine::RunMode::Editor, true, false, true},
        {engine::RunMode::Editor, false, true, false},
        {engine::RunMode::Device, true, false, false},
        {engine::RunMode::Device, false, true, true},
    };
    for (const Case& c : cases) {
        engine::Application::SetRunMode(c.mode);
        services().debugInEditor = c.inEditor;
        services().debugInDevice = c.inDevice;
        EXPECT_EQ(Services::CanShowLog(false), c.shown);
        EXPECT_TRUE(Services::CanShowLog(true));
    }
}

TEST_F(ServicesKey, IdiomIdIsTheTableCodeOrTheLanguageName) {
    struct Case {
        const char* language;
        const char* code;
    };
    // The codes are the table's own, not all ISO 639-1: Czech is cz, not cs, and Danish is dn, not
    // da. A name outside the table comes back unchanged.
    const Case cases[] = {
        {"Spanish", "es"}, {"Czech", "cz"},        {"Danish", "dn"},
        {"Chinese", "zh"}, {"Klingon", "Klingon"},
    };
    for (const Case& c : cases) {
        engine::Application::SetSystemLanguage(c.language);
        EXPECT_EQ(Services::GetIdiomId(), c.code);
    }
    EXPECT_EQ(Services::idiomIds().size(), 39u);
}

}  // namespace
