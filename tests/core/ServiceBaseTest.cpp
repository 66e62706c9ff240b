/*
 * Sends requests to a scripted loopback server and checks what ServiceBase, GenericService and
 * EmailValidator make of the replies. A reply has to be scripted before its request goes out; the
 * test then steps until the callback has stored its result, and compares after that. ServiceBase
 * reads the reply body straight into a record, while GenericService expects a status and a message
 * around it and reads the record from the message.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/EmailValidator.h"
#include "core/GameConfig.h"
#include "core/GenericService.h"
#include "core/ServiceBase.h"
#include "engine/core/Application.h"
#include "engine/net/Record.h"
#include "tests/support/ServicesFixture.h"

namespace {

using golftest::LoopbackReply;
using Tarsel::Response;

struct Course {
    int id = 0;
    std::string name = "none";
};
ENGINE_RECORD(Course, id, name);

template <class T>
struct Outcome {
    // Stays empty until the callback has run, which is what the waiting loops test.
    std::optional<Response> response;
    T value{};

    Tarsel::Services::Callback<T> Callback() {
        // The callback writes through this, so the Outcome must stay alive and in place until the
        // reply has come.
        return [this](const Response& r, const T& v) {
            response = r;
            value = v;
        };
    }
};

class PlainServices : public golftest::ServicesFixture {
protected:
    PlainServices()
        : base(Create("Base").AddComponent<Tarsel::ServiceBase>()),
          generic(Create("Generic").AddComponent<Vantor::GenericService>()) {}

    template <class T>
    Outcome<T> ViaBase(LoopbackReply reply) {
        server().Script("/plain", std::move(reply));
        Outcome<T> out;
        base.Request<T>({{"a", "1"}}, server().Url("/plain"), out.Callback());
        StepUntil([&] { return out.response.has_value(); });
        return out;
    }

    template <class T>
    Outcome<T> ViaGeneric(LoopbackReply reply, bool parseJSON) {
        server().Script("/generic", std::move(reply));
        Outcome<T> out;
        generic.Request<T>({{"a", "1"}}, server().Url("/generic"), out.Callback(), parseJSON);
        StepUntil([&] { return out.response.has_value(); });
        return out;
    }

    Tarsel::ServiceBase& base;
    Vantor::GenericService& generic;
};

TEST_F(PlainServices, ServiceBaseReadsTheWholeReplyIntoTheRecord) {
    auto out = ViaBase<Course>(LoopbackReply::Json(R"({"id":7,"name":"Forest"})"));
    EXPECT_EQ(out.response->status, Response::Status::Ok);
    EXPECT_EQ(out.response->message, "");
    EXPECT_EQ(out.value.id, 7);
    EXPECT_EQ(out.value.name, "Forest");
    EXPECT_TRUE(log().ContainsExactly(R"(Received: {"id":7,"name":"Forest"})"));
    // A plain post: no version, no key, sent once.
    auto sent = server().RequestsTo("/plain");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].form, (golftest::NameValues{{"a", "1"}}));
    EXPECT_TRUE(sent[0].query.empty());
}

TEST_F(PlainServices, ServiceBaseFailuresAreNetworkOrUnknownErrors) {
    // A failed HTTP exchange gives Network error with the status line as details. A reply that
    // arrives but cannot be read gives Unknown error with details that start with the kind of
    // error: NotJson fails in parsing, NoRecord parses to null, NoBody has nothing to parse, and
    // WrongType has text where id needs a number.
    struct Case {
        const char* name;
        LoopbackReply reply;
        const char* message;
        const char* details;
    };
    const Case cases[] = {
        {"Http404", LoopbackReply::Text("gone", 404), "Network error", "HTTP/1.1 404 Not Found"},
        {"NotJson", LoopbackReply::Text("nope"), "Unknown error", "JsonParseError: "},
        {"NoRecord", LoopbackReply::Json("null"), "Unknown error", "ReplyFormatError: "},
        {"NoBody", LoopbackReply::Text(""), "Unknown error", "EmptyReplyError: "},
        {"WrongType", LoopbackReply::Json(R"({"id":"seven"})"), "Unknown error",
         "PayloadReadError: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto out = ViaBase<Course>(c.reply);
        EXPECT_EQ(out.response->status, Response::Status::Error);
        EXPECT_EQ(out.response->message, c.message);
        // rfind from position 0 can match only at the start, so this tests the prefix and ignores
        // the rest of the text.
        EXPECT_EQ(out.response->details.rfind(c.details, 0), 0u) << out.response->details;
        EXPECT_EQ(out.value.id, 0);
    }
}

TEST_F(PlainServices, GenericServiceAcceptsOnlyOkAndReadsTheMessage) {
    struct Case {
        const char* name;
        std::string reply;
        // Without parsing, plain words are accepted and the record keeps its defaults; with it the
        // same words give PayloadReadError.
        bool parseJSON;
        Response::Status status;
        const char* details;
        int id;
    };
    // The status must be ok in lower case: OK in capitals counts as a refusal, and the message
    // then becomes the details. A null message is accepted and leaves id at 0.
    const Case cases[] = {
        {"Record", Ok(R"({"id":3,"name":"Dubai"})"), true, Response::Status::Ok, "", 3},
        {"Null", Ok("null"), true, Response::Status::Ok, "", 0},
        {"TextWithoutParsing", Ok("plain words"), false, Response::Status::Ok, "", 0},
        {"Refused", Refused("not today"), true, Response::Status::Error, "not today", 0},
        {"OkInCapitals", Reply("OK", "shouting"), true, Response::Status::Error, "shouting", 0},
        {"Unreadable", Ok("plain words"), true, Response::Status::Error, "PayloadReadError: ", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto out = ViaGeneric<Course>(LoopbackReply::Json(c.reply), c.parseJSON);
        EXPECT_EQ(out.response->status, c.status);
        EXPECT_EQ(out.response->details.rfind(c.details, 0), 0u) << out.response->details;
        EXPECT_EQ(out.value.id, c.id);
    }
}

TEST_F(PlainServices, GenericServiceRequestErrorHasDetailsOnly) {
    engine::Application::SetRunMode(engine::RunMode::Editor);
    auto out = ViaGeneric<Course>(LoopbackReply::Text("boom", 500), true);
    EXPECT_EQ(out.response->status, Response::Status::Error);
    // ServiceBase would put Network error here; this service leaves the message empty and gives
    // the status line as details.
    EXPECT_EQ(out.response->message, "");
    EXPECT_EQ(out.response->details, "HTTP/1.1 500 Internal Server Error");
    EXPECT_TRUE(log().ContainsExactly("HTTP/1.1 500 Internal Server Error"));
}

TEST_F(PlainServices, EmailValidatorPostsTheAddressAndTheConfiguredKeyWithoutLoggingIt) {
    Tarsel::GameConfig config;
    config.emailValidatorUrl = server().Url("/validate");
    config.emailValidatorApiKey = "ev-key-5150";
    auto& validator = Create("Validator").AddComponent<Tarsel::EmailValidator>();
    EXPECT_EQ(validator.apiKey, "");
    // Configure has to come before Validate, since the key starts out empty and the address to
    // post to comes from the configuration.
    validator.Configure(config);
    server().Script("/validate", LoopbackReply::Json(R"({"status":200,"ratelimit_remain":99,)"
                                                     R"("ratelimit_seconds":60,"info":"valid",)"
                                                     R"("details":"","freemail":true})"));
    std::optional<Tarsel::EmailValidator::Response> reply;
    // Two types named Response meet here: r tells how the request went, v holds what the
    // validation service answered.
    validator.Validate("ana@example.org",
                       [&](const Response& r, const Tarsel::EmailValidator::Response& v) {
                           EXPECT_TRUE(r.IsOk());
                           reply = v;
                       });
    StepUntil([&] { return reply.has_value(); });

    EXPECT_EQ(reply->status, 200);
    EXPECT_EQ(reply->ratelimit_remain, 99);
    EXPECT_EQ(reply->info, "valid");
    EXPECT_TRUE(reply->freemail);
    EXPECT_EQ(
        server().RequestsTo("/validate").at(0).form,
        (golftest::NameValues{{"EmailAddress", "ana@example.org"}, {"APIKey", "ev-key-5150"}}));
    // The key does go out in the form, so this looks at the log alone.
    EXPECT_FALSE(Logged("ev-key-5150"));
}

}  // namespace
