/*
 * Feeds the services replies that could spoil the log or overload the parser, and checks what is
 * written and returned. Text from outside must come out as one line, with control bytes escaped
 * and key or token values replaced by [hidden]. Ask scripts the reply and sends the request, and
 * ExpectCleanLog then searches the whole log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Services.h"
#include "tests/support/ServicesFixture.h"

namespace {

using golftest::LoopbackReply;
using Tarsel::Response;
using Tarsel::Services;

class ServicesHostileReply : public golftest::ServicesFixture {
protected:
    Response Ask(const std::string& service, const LoopbackReply& reply) {
        server().Script("/services/" + service + ".php", reply);
        // Tracing must be on before the request, or the reply would not be traced and the log
        // checks would have little to look at.
        services().debugInDevice = true;
        Response response;
        bool done = false;
        services().RequestString({}, service, [&](const Response& r, const std::string&) {
            response = r;
            done = true;
        });
        StepUntil([&] { return done; });
        return response;
    }

    // No logged line may carry a raw line break or escape byte, nor the key's value.
    void ExpectCleanLog(const std::string& key) {
        for (const std::string& line : log().messages()) {
            EXPECT_EQ(line.find_first_of("\r\n\x1b\x07"), std::string::npos) << line;
            EXPECT_EQ(line.find(key), std::string::npos) << line;
        }
    }
};

TEST(ServicesLogging, OutsideTextIsOneLineWithItsSecretsHidden) {
    struct Case {
        const char* name;
        std::string text;
        std::string logged;
    };
    // The C1 case is valid UTF-8 for U+009B but still a control character, so its bytes are
    // escaped, whereas an accented letter passes whole. Its literal is split because a hex escape
    // takes in all hex digits that follow, and 31 would join 9B.
    const std::vector<Case> cases = {
        {"forged line", "ok\n[Error] golf: forged\r\n", "ok\\n[Error] golf: forged\\r\\n"},
        {"terminal escape", "\x1b[2J\x1b]0;title\x07", "\\x1b[2J\\x1b]0;title\\x07"},
        {"tab and delete", "a\tb\x7f", "a\\tb\\x7f"},
        {"C1 control as UTF-8",
         "a\xC2\x9B"
         "31m",
         "a\\xc2\\x9b31m"},
        {"broken UTF-8", "a\xff\xC3", "a\\xff\\xc3"},
        {"whole UTF-8 passes", "For\xC3\xAAt \xE2\x82\xAC", "For\xC3\xAAt \xE2\x82\xAC"},
        {"echoed key", "GET /services/a.php?cvk=0123abcd&x=1",
         "GET /services/a.php?cvk=[hidden]&x=1"},
        {"key in JSON text", R"({"msg":"url cvk=0123abcd"})", R"({"msg":"url cvk=[hidden]"})"},
        {"secret pair", "token=s3cr3t; next", "token=[hidden]; next"},
        {"plain pair", "nick=Ann", "nick=Ann"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Services::LoggableText(c.text), c.logged);
        EXPECT_EQ(Services::LoggableBody(c.text), c.logged);
    }
}

TEST_F(ServicesHostileReply, ForgedLinesAndEscapesInAReplyAreLoggedEscaped) {
    const std::string key = Services::GetKey();
    const std::string forged = "oops\n[Error] golf: forged line\x1b[31m";
    const Response response = Ask("hostile", LoopbackReply::Text(forged));
    EXPECT_EQ(response.status, Response::Status::Error);
    EXPECT_TRUE(log().Contains("oops\\n[Error] golf: forged line\\x1b[31m"));
    // A search for the 40 digest characters also finds a line that holds the key without its
    // ticks.
    ExpectCleanLog(key.substr(0, 40));
}

TEST_F(ServicesHostileReply, AReplyThatEchoesTheAddressHidesTheKey) {
    // The key's digest part, which stays the same for every attempt at this clock.
    const std::string digest = Services::GetKey().substr(0, 40);
    const std::string echoed =
        Ok("you asked for /services/echo.php?cvk=" + Services::GetKey() + "&v=1");
    const Response response = Ask("echo", LoopbackReply::Json(echoed));
    EXPECT_EQ(response.status, Response::Status::Ok);
    // Hiding stops at the ampersand, so the parameter after the key stays readable.
    EXPECT_TRUE(Logged("cvk=[hidden]&v=1"));
    ExpectCleanLog(digest);
}

TEST_F(ServicesHostileReply, AReplyWiderThanTheMemberCapIsRefusedNotParsed) {
    std::string wide = R"({"status":"ok","msg":"x")";
    // The loop runs to the limit inclusive: 10001 members on top of status and msg. The reply is
    // otherwise well formed and says ok, so its width alone must get it refused.
    for (std::size_t i = 0; i <= engine::kMaxJsonMembers; ++i) {
        wide += ",\"k" + std::to_string(i) + "\":0";
    }
    wide += "}";
    const Response response = Ask("wide", LoopbackReply::Json(wide));
    EXPECT_EQ(response.status, Response::Status::Error);
    EXPECT_TRUE(Logged("JsonParseError: an object with more than 10000 members"));
}

}  // namespace
