/*
 * Runs Services against a scripted loopback server and checks both ends of a request: what the
 * callback receives and what the server was sent. A typical test scripts replies for a path, sends
 * the request with a callback made by Outcome, and steps frames until that Outcome has counted a
 * call. Scripting comes before sending, because the reply must be in place when the request
 * arrives. Several tests go on stepping after the answer, so that a second callback or an unwanted
 * resend would show up in the counts.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/Response.h"
#include "core/Services.h"
#include "engine/core/Application.h"
#include "engine/core/Culture.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/net/Record.h"
#include "tests/support/ServicesFixture.h"

namespace {

using golftest::LoopbackReply;
using Tarsel::Response;
using Tarsel::Services;

// A failed response carries one of these general texts in its message, while the specific cause
// goes into details. The connection text covers HTTP errors and a missing service root, the
// service text a reply whose status is not ok, and the unknown text a reply that cannot be read or
// converted.
constexpr const char* kConnectionError = "CONNECTION ERROR. PLEASE TRY AGAIN LATER";
constexpr const char* kServiceError = "SERVICE ERROR. PLEASE TRY AGAIN LATER";
constexpr const char* kUnknownError = "UNKNOWN ERROR. PLEASE TRY AGAIN LATER";

// The defaults are values that no scripted reply sends, so a test can tell an untouched record
// from one that was filled: best stays -1 and nick stays "none" unless the JSON names them.
struct Scores {
    int best = -1;
    std::string nick = "none";
    std::vector<int> cards;
};
ENGINE_RECORD(Scores, best, nick, cards);

// What one request's callback received.
template <class T>
struct Outcome {
    // Counted rather than flagged, so that a callback arriving twice is caught by comparing with
    // 1.
    int calls = 0;
    Response response;
    T value{};
    // Stays -1 until the callback runs, then holds the frame of the latest call.
    std::int64_t frame = -1;

    // The returned function captures this, so the Outcome must stay at the same address and
    // outlive the request. Using one Outcome for two requests adds to the same count and
    // overwrites the earlier response.
    Services::Callback<T> Callback() {
        return [this](const Response& r, const T& v) {
            ++calls;
            response = r;
            value = v;
            frame = engine::Time::frameCount();
        };
    }
};

class ServicesRequests : public golftest::ServicesFixture {};

// The number of retries comes on top of the first send, so 0 retries give 1 attempt and 5 give 6.
// The callback hears only of the last failure.
TEST_F(ServicesRequests, RetriesSendAgainOneSecondAfterEachFailureAndCallBackOnce) {
    struct Case {
        int retries;
        std::size_t attempts;
    };
    for (const Case& c : {Case{0, 1}, Case{5, 6}}) {
        SCOPED_TRACE(c.retries);
        // Both cases use the same path on the same server. Without clearing, the second case would
        // count 1 + 6 = 7 requests instead of 6.
        server().ClearRequests();
        server().Script("/services/busy.php", LoopbackReply::Json(Refused("busy")));
        services().debugInDevice = true;  // the trace lines mark each attempt
        // Trace lines from the earlier case are still in the log, so the counts taken here mark
        // where this case's own lines begin.
        const std::size_t firstRequest = TimesOf("Request: ").size();
        const std::size_t firstRetry = TimesOf("Retrying...").size();
        Outcome<std::string> out;

        services().RequestString({}, "busy", out.Callback(), c.retries);
        StepUntil([&] { return out.calls > 0; });
        // Keeps stepping after the answer, to catch a late second callback or a further send.
        Step(120);

        EXPECT_EQ(out.calls, 1);
        EXPECT_EQ(server().RequestsTo("/services/busy.php").size(), c.attempts);
        EXPECT_EQ(out.response.status, Response::Status::Error);
        EXPECT_EQ(out.response.message, kServiceError);
        EXPECT_EQ(out.response.details, "busy");
        std::vector<double> sent = TimesOf("Request: ");
        std::vector<double> retried = TimesOf("Retrying...");
        // Drops the entries of earlier cases, which leaves one time for each attempt of this case.
        sent.erase(sent.begin(), sent.begin() + static_cast<long>(firstRequest));
        retried.erase(retried.begin(), retried.begin() + static_cast<long>(firstRetry));
        // These sizes are asserted, not just expected, because the loop below indexes both vectors
        // by the attempt count.
        ASSERT_EQ(sent.size(), c.attempts);
        ASSERT_EQ(retried.size(), c.attempts - 1);
        // The first send has no retry line before it, so retry i belongs to send i + 1. Six
        // attempts make five pairs; with a single attempt the loop does not run.
        for (std::size_t i = 0; i + 1 < c.attempts; ++i) {
            EXPECT_DOUBLE_EQ(sent[i + 1] - retried[i], 1.0) << "attempt " << i + 2;
        }
    }
}

// Two requests to the same path wait for their resend at the same time. The field n tells them
// apart on the server, so a resend that mixed up their state would be noticed.
TEST_F(ServicesRequests, TwoRequestsFailingTogetherAreEachSentAgainOnce) {
    // One-time replies are used up before the standing one: the first two sends are refused, and
    // whatever follows gets "done".
    server().ScriptOnce("/services/shared.php", LoopbackReply::Json(Refused("busy")));
    server().ScriptOnce("/services/shared.php", LoopbackReply::Json(Refused("busy")));
    server().Script("/services/shared.php", LoopbackReply::Json(Ok("done")));
    Outcome<std::string> first;
    Outcome<std::string> second;

    services().RequestString({{"n", "1"}}, "shared", first.Callback(), 3);
    services().RequestString({{"n", "2"}}, "shared", second.Callback(), 3);
    StepUntil([&] { return first.calls > 0 && second.calls > 0; });
    Step(120);

    EXPECT_EQ(first.calls, 1);
    EXPECT_EQ(second.calls, 1);
    EXPECT_EQ(first.value, "done");
    EXPECT_EQ(second.value, "done");
    auto sent = server().RequestsTo("/services/shared.php");
    // Two first sends and two resends make four, although each request still had retries left.
    ASSERT_EQ(sent.size(), 4u);
    int ones = 0;
    for (const auto& request : sent) {
        ones += request.Field("n") == "1" ? 1 : 0;
    }
    // With four requests in total, two carrying n=1 leave two for n=2. Sending the first request's
    // form again for both would give three.
    EXPECT_EQ(ones, 2);
}

// The script name doubles as the case name, so each case has a path of its own and no reply
// carries over to the next.
TEST_F(ServicesRequests, FailuresGiveTheirKindsMessageAndDetails) {
    struct Case {
        const char* name;
        LoopbackReply reply;
        const char* message;
        const char* details;  // a prefix of the details
    };
    // The status must be exactly the text ok: capitals, a missing status and a number are all
    // refusals whose msg becomes the details. Bodies that are not JSON, are empty or are not an
    // object never get that far and end as unknown errors.
    const Case cases[] = {
        {"Http500", LoopbackReply::Text("boom", 500), kConnectionError,
         "HTTP/1.1 500 Internal Server Error"},
        {"OkInCapitals", LoopbackReply::Json(Reply("OK", "nope")), kServiceError, "nope"},
        {"NoStatus", LoopbackReply::Json(R"({"msg":"who knows"})"), kServiceError, "who knows"},
        {"StatusNotText", LoopbackReply::Json(R"({"status":1,"msg":"one"})"), kServiceError, "one"},
        {"NotJson", LoopbackReply::Text("<html>oops</html>"), kUnknownError, "JsonParseError: "},
        {"NoBody", LoopbackReply::Text(""), kUnknownError, "EmptyReplyError: "},
        {"NotAnObject", LoopbackReply::Json("[1,2]"), kUnknownError, "ReplyFormatError: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = std::string("/services/") + c.name + ".php";
        server().Script(path, c.reply);
        Outcome<Scores> out;
        const std::int64_t sentFrame = engine::Time::frameCount();

        services().Request<Scores>({}, c.name, out.Callback(), true);
        StepUntil([&] { return out.calls > 0; });

        // The failure has to arrive in a later frame than the one that sent the request, never
        // from inside the call.
        EXPECT_GT(out.frame, sentFrame);
        EXPECT_EQ(out.response.status, Response::Status::Error);
        EXPECT_EQ(out.response.message, c.message);
        // rfind with position 0 only matches at the start, so this is a prefix test. The rest of
        // the details, such as a parser's wording, is left open.
        EXPECT_EQ(out.response.details.rfind(c.details, 0), 0u) << out.response.details;
        // A failed request hands over a default record, not a partly filled one.
        EXPECT_EQ(out.value.best, -1);
    }
    // The logged address shows the path but has [hidden] in place of the query value, so that
    // value must not reach the log.
    EXPECT_TRUE(Logged("HTTP/1.1 500 Internal Server Error url: " + server().Url("/") +
                       "services/Http500.php?cvk=[hidden]"));
}

// With JSON parsing on, msg is itself read as a JSON document. Members it lacks keep their
// defaults, unknown ones such as extra are ignored, and null gives a default record with an Ok
// status.
TEST_F(ServicesRequests, ParseJsonReadsTheMessageIntoTheRecord) {
    struct Case {
        const char* name;
        const char* msg;
        Response::Status status;
        Scores expected;
    };
    const Case cases[] = {
        {"Null", "null", Response::Status::Ok, Scores{}},
        {"MissingMembersKeepDefaults", R"({"best":71,"extra":true})", Response::Status::Ok,
         Scores{71, "none", {}}},
        {"Full", R"({"best":68,"nick":"Ana","cards":[4,3,5]})", Response::Status::Ok,
         Scores{68, "Ana", {4, 3, 5}}},
        {"NotARecord", "hello", Response::Status::Error, Scores{}},
        {"WrongType", R"({"best":"low"})", Response::Status::Error, Scores{}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = std::string("/services/") + c.name + ".php";
        server().Script(path, LoopbackReply::Json(Ok(c.msg)));
        Outcome<Scores> out;

        // The trailing 1 allows one retry, so a case that fails to parse sends two requests while
        // a good one sends a single request.
        services().Request<Scores>({}, c.name, out.Callback(), true, false, 1);
        StepUntil([&] { return out.calls > 0; });

        EXPECT_EQ(out.calls, 1);
        EXPECT_EQ(out.response.status, c.status);
        EXPECT_EQ(out.value.best, c.expected.best);
        EXPECT_EQ(out.value.nick, c.expected.nick);
        EXPECT_EQ(out.value.cards, c.expected.cards);
        if (c.status == Response::Status::Ok) {
            // The message keeps the raw text of msg even though the record was parsed from it.
            EXPECT_EQ(out.response.message, c.msg);
            EXPECT_EQ(server().RequestsTo(path).size(), 1u);
        } else {
            EXPECT_EQ(out.response.message, kUnknownError);
            EXPECT_EQ(out.response.details.rfind("PayloadReadError: ", 0), 0u);
            EXPECT_EQ(server().RequestsTo(path).size(), 2u);  // the retry was used
        }
    }
}

// Covers five ways for a first attempt to fail, each followed by a good reply. The final answer
// must show no trace of the failure, neither in the status nor in the record.
TEST_F(ServicesRequests, AnAttemptThatSucceedsAfterAFailureAnswersWithItsOwnRecord) {
    struct Case {
        const char* name;
        LoopbackReply first;
    };
    const Case cases[] = {
        {"Http500", LoopbackReply::Text("boom", 500)},
        {"Dropped", LoopbackReply::Dropped()},
        {"Refused", LoopbackReply::Json(Refused("busy"))},
        {"NotJson", LoopbackReply::Text("<html>")},
        {"WrongType", LoopbackReply::Json(Ok(R"({"best":"low","nick":"Bad"})"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = std::string("/services/") + c.name + ".php";
        // Serves the failure to the first attempt only; the standing reply below answers the
        // resend.
        server().ScriptOnce(path, c.first);
        server().Script(path, LoopbackReply::Json(Ok(R"({"best":70})")));
        Outcome<Scores> out;

        // Two retries are allowed but only one is needed. The extra frames after the answer show
        // that the spare one is not sent.
        services().Request<Scores>({}, c.name, out.Callback(), true, false, 2);
        StepUntil([&] { return out.calls > 0; });
        Step(120);

        EXPECT_EQ(out.calls, 1);
        EXPECT_EQ(out.response.status, Response::Status::Ok);
        EXPECT_EQ(out.value.best, 70);
        // In the WrongType case the failed reply named the nick "Bad" and the good reply names
        // none. Reading "none" here shows that the second attempt filled a fresh record.
        EXPECT_EQ(out.value.nick, "none");
        EXPECT_EQ(server().RequestsTo(path).size(), 2u);
    }
}

// A msg that is a JSON number is turned into its JSON text, "42", and that text then goes through
// the integer conversion.
TEST_F(ServicesRequests, MessageThatIsNoTextIsTakenAsItsJson) {
    server().Script("/services/number.php", LoopbackReply::Json(R"({"status":"ok","msg":42})"));
    Outcome<int> out;
    services().RequestInt({}, "number", out.Callback());
    StepUntil([&] { return out.calls > 0; });
    EXPECT_EQ(out.response.message, "42");
    EXPECT_EQ(out.value, 42);
}

// While debugError is set, the callback runs inside the Request call itself, so the expectations
// follow without any stepping.
TEST_F(ServicesRequests, DebugErrorAnswersBeforeRequestReturnsAndSendsNothing) {
    struct Case {
        Response::ErrorType kind;
        const char* message;
    };
    for (const Case& c : {Case{Response::ErrorType::ServiceError, kServiceError},
                          Case{Response::ErrorType::ConnectionError, kConnectionError}}) {
        services().debugError = c.kind;
        Outcome<Scores> out;

        // Five retries are allowed, yet the single call shows that a debug error does not use
        // them.
        services().Request<Scores>({}, "anything", out.Callback(), true, false, 5);

        EXPECT_EQ(out.calls, 1);
        EXPECT_EQ(out.response.status, Response::Status::Error);
        EXPECT_EQ(out.response.message, c.message);
        EXPECT_EQ(out.response.details, "Debug error");
    }
    // Gives a wrongly queued request time to go out before the server's count is read.
    Step(100);
    EXPECT_EQ(server().requestCount(), 0u);
}

// The form is built with the caller's fields first and the version last. If a resend added the
// version to an already extended form, later attempts would carry it two or three times.
TEST_F(ServicesRequests, EveryAttemptCarriesTheVersionOnceAfterTheCallersFields) {
    server().Script("/services/busy.php", LoopbackReply::Json(Refused("busy")));
    Outcome<std::string> out;
    // The nick contains an ampersand, which separates fields in a URL-encoded form. It has to be
    // escaped to come back as one field.
    services().RequestString({{"userid", "7"}, {"nick", "Ana & Bo"}}, "busy", out.Callback(), 2);
    StepUntil([&] { return out.calls > 0; });

    auto sent = server().RequestsTo("/services/busy.php");
    ASSERT_EQ(sent.size(), 3u);
    for (const auto& request : sent) {
        EXPECT_EQ(request.form,
                  (golftest::NameValues{{"userid", "7"},
                                        {"nick", "Ana & Bo"},
                                        {"version", engine::Application::version()}}));
        EXPECT_EQ(request.method, "POST");
        EXPECT_EQ(request.Header("Content-Type"), "application/x-www-form-urlencoded");
    }

    // A version given by the caller takes the place of the automatic one instead of being sent
    // beside it.
    services().RequestString({{"version", "0.9"}}, "busy", out.Callback());
    // The Outcome already counts one call from the first request, so the wait is for a second.
    StepUntil([&] { return out.calls > 1; });
    auto last = server().RequestsTo("/services/busy.php").back();
    EXPECT_EQ(last.FieldCount("version"), 1u);
    EXPECT_EQ(last.Field("version"), "0.9");
}

TEST_F(ServicesRequests, TypedRequestsConvertTheMessage) {
    engine::Culture::SetCurrent("es-ES");  // a decimal comma must not change what is read
    // Spaces around the word and its letter case do not matter when a bool is read.
    server().Script("/services/true.php", LoopbackReply::Json(Ok(" True ")));
    server().Script("/services/false.php", LoopbackReply::Json(Ok("FALSE")));
    server().Script("/services/int.php", LoopbackReply::Json(Ok("-42")));
    server().Script("/services/float.php", LoopbackReply::Json(Ok("3.5")));
    server().Script("/services/text.php", LoopbackReply::Json(Ok("hello")));
    // RequestAux uses another folder than the other requests, so its reply is scripted under a
    // different path.
    server().Script("/aux/auxservices/aux.php", LoopbackReply::Json(Ok("noted")));
    Outcome<bool> yes, no;
    Outcome<int> number;
    Outcome<float> real;
    Outcome<std::string> text, aux;

    services().RequestBool({}, "true", yes.Callback());
    services().RequestBool({}, "false", no.Callback());
    services().RequestInt({}, "int", number.Callback());
    services().RequestFloat({}, "float", real.Callback());
    services().RequestString({}, "text", text.Callback());
    services().RequestAux({}, "aux", aux.Callback());
    StepUntil([&] {
        return yes.calls && no.calls && number.calls && real.calls && text.calls && aux.calls;
    });
    // All replies have been converted by now, so changing the culture here cannot affect the
    // values checked below.
    engine::Culture::SetCurrent(engine::Culture::Invariant());

    EXPECT_TRUE(yes.value);
    EXPECT_FALSE(no.value);
    // False is also what a failed request passes, so only the Ok status shows that "FALSE" was
    // really read.
    EXPECT_EQ(no.response.status, Response::Status::Ok);
    EXPECT_EQ(number.value, -42);
    EXPECT_FLOAT_EQ(real.value, 3.5f);
    EXPECT_EQ(text.value, "hello");
    EXPECT_EQ(aux.value, "noted");
}

// Two kinds of failure end in the same default value: an ok reply whose text does not fit the
// type, and a refusal. They differ in message, unknown error for the first and service error for
// the second.
TEST_F(ServicesRequests, TypedRequestsPassDefaultsOnFailureAndRefuseUnconvertibleReplies) {
    server().Script("/services/maybe.php", LoopbackReply::Json(Ok("maybe")));
    // An integer request refuses 4.5 rather than rounding it, and a float request refuses a comma
    // as decimal sign.
    server().Script("/services/half.php", LoopbackReply::Json(Ok("4.5")));
    server().Script("/services/comma.php", LoopbackReply::Json(Ok("3,5")));
    server().Script("/services/refused.php", LoopbackReply::Json(Refused("no")));
    Outcome<bool> maybe, refusedBool;
    Outcome<int> half;
    Outcome<float> comma;
    Outcome<std::string> refusedText;

    services().RequestBool({}, "maybe", maybe.Callback());
    services().RequestInt({}, "half", half.Callback());
    services().RequestFloat({}, "comma", comma.Callback());
    services().RequestBool({}, "refused", refusedBool.Callback());
    services().RequestString({}, "refused", refusedText.Callback());
    StepUntil([&] {
        return maybe.calls && half.calls && comma.calls && refusedBool.calls && refusedText.calls;
    });

    for (const Response* r : {&maybe.response, &half.response, &comma.response}) {
        EXPECT_EQ(r->status, Response::Status::Error);
        EXPECT_EQ(r->message, kUnknownError);
        EXPECT_EQ(r->details.rfind("FormatError: ", 0), 0u) << r->details;
    }
    EXPECT_FALSE(maybe.value);
    EXPECT_EQ(half.value, 0);
    EXPECT_EQ(comma.value, 0.0f);
    EXPECT_FALSE(refusedBool.value);
    EXPECT_EQ(refusedText.value, "");
    EXPECT_EQ(refusedText.response.message, kServiceError);
}

TEST_F(ServicesRequests, NoServiceRootFailsInALaterFrameAsAConnectionError) {
    services().Urls = {server().Url("/")};  // UrlIndex 1 points past the only root
    Outcome<std::string> out;
    services().RequestString({}, "anything", out.Callback());
    // The missing root is known at once, but the callback still waits for a later frame, so
    // callers can rely on it not running inside their own call.
    EXPECT_EQ(out.calls, 0);
    StepUntil([&] { return out.calls > 0; });
    EXPECT_EQ(out.response.message, kConnectionError);
    EXPECT_EQ(out.response.details, "No service root configured");
    EXPECT_EQ(server().requestCount(), 0u);
}

// Destroying the client must silence a request that awaits its reply as well as one that awaits
// its resend.
TEST_F(ServicesRequests, NothingIsCalledForRequestsOfADestroyedClient) {
    server().Script("/services/held.php", LoopbackReply::Held(LoopbackReply::Json(Ok("late"))));
    server().Script("/services/busy.php", LoopbackReply::Json(Refused("busy")));
    Outcome<std::string> waiting, resending;
    services().RequestString({}, "held", waiting.Callback());
    services().RequestString({}, "busy", resending.Callback(), 5);
    // Waits until both states are reached together: one reply is held by the server, and the other
    // request has failed and is waiting to be sent again.
    StepUntil([&] { return server().heldCount() == 1 && Logged("Retrying..."); });

    engine::Destroy(services().gameObject());
    // The step lets the destruction take effect before the held reply is released, so the reply
    // finds no client.
    Step();
    server().Release();
    Step(200);

    EXPECT_EQ(waiting.calls, 0);
    EXPECT_EQ(resending.calls, 0);
    // Only the first send arrived; the announced resend was dropped with the client.
    EXPECT_EQ(server().RequestsTo("/services/busy.php").size(), 1u);
    EXPECT_EQ(Services::instance(), nullptr);
}

TEST_F(ServicesRequests, FirstServicesWinsAndADuplicateRemovesItsObject) {
    engine::SceneObject& other = Create("Services (2)");
    // A Ref reads as empty once its object is destroyed, so it can be tested after the step, when
    // the plain reference must no longer be used.
    engine::Ref<engine::SceneObject> otherRef = other;
    other.AddComponent<Services>();
    Step();
    EXPECT_EQ(Services::instance(), &services());
    EXPECT_FALSE(otherRef);
}

}  // namespace
