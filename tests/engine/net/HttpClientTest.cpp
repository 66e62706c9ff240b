/*
 * Exercises the HTTP client against a scripted server on the loopback address, from plain replies
 * to timeouts, dropped connections and requests given up halfway. A test scripts a path, sends a
 * request, then alternates Poll and Wait until the operation is done. Completion and callbacks
 * come out of Poll, on the test's own thread, which is why plain counters and captured locals are
 * enough to record them. Held replies give a test a fixed point at which the request has reached
 * the server but cannot finish.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/net/HttpClient.h"
#include "kits/LoopbackServer.h"

namespace {

using namespace std::chrono_literals;
using engine::HttpClient;
using engine::HttpErrorKind;
using engine::HttpFields;
using engine::HttpOperation;
using engine::HttpRequest;
using golftest::LoopbackReply;
using golftest::LoopbackServer;

// Moves the client on until `done` holds; bounded so a broken client fails instead of hanging.
bool PumpUntil(HttpClient& client, const std::function<bool()>& done, int rounds = 2000) {
    // With 2000 rounds of 10 ms the default bound is about 20 seconds of waiting. The condition is
    // tested right after Poll, since that is what changes an operation's state, and before Wait,
    // so a finished request costs no extra wait.
    for (int i = 0; i < rounds; ++i) {
        client.Poll();
        if (done()) {
            return true;
        }
        client.Wait(10ms);
    }
    return false;
}

class HttpClientTest : public testing::Test {
protected:
    // Uses EXPECT because the fatal ASSERT forms cannot be used in a function that returns a
    // value. After a timeout the caller therefore gets an operation that is still unfinished.
    std::shared_ptr<HttpOperation> Finish(HttpRequest request) {
        auto operation = client.Send(std::move(request));
        EXPECT_TRUE(PumpUntil(client, [&] { return operation->isDone(); }));
        return operation;
    }

    // Declared first so that the client, which holds connections to it, goes away first.
    LoopbackServer server;
    HttpClient client;
};

TEST_F(HttpClientTest, GetReturnsTextStatusAndHeaders) {
    server.Script("/hello", LoopbackReply::Text("hello there"));

    auto operation = Finish(HttpRequest::Get(server.Url("/hello?x=1&y=a%20b")));

    EXPECT_EQ(operation->error(), "");
    EXPECT_EQ(operation->errorKind(), HttpErrorKind::None);
    EXPECT_EQ(operation->statusCode(), 200);
    EXPECT_EQ(operation->text(), "hello there");
    // HTTP header names do not depend on case, so a lower-case name must find the header.
    EXPECT_EQ(operation->ResponseHeader("content-type"), "text/plain");
    ASSERT_EQ(server.requestCount(), 1u);
    auto request = server.requests()[0];
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.path, "/hello");
    EXPECT_EQ(request.query, (golftest::NameValues{{"x", "1"}, {"y", "a b"}}));
}

TEST_F(HttpClientTest, GetReturnsBinaryBodyUnchanged) {
    // As 7 and 256 share no factor, each run of 256 bytes holds every byte value once, zero and
    // line breaks included. A body handled as a C string or as text lines would come back changed.
    std::vector<unsigned char> payload;
    for (int i = 0; i < 3000; ++i) {
        payload.push_back(static_cast<unsigned char>((i * 7) % 256));
    }
    server.Script("/blob", LoopbackReply::Binary(payload));

    auto operation = Finish(HttpRequest::Get(server.Url("/blob")));

    ASSERT_EQ(operation->error(), "");
    auto bytes = operation->bytes();
    EXPECT_EQ(std::vector<unsigned char>(bytes.begin(), bytes.end()), payload);
}

TEST_F(HttpClientTest, ReplyPastTheSizeLimitIsAnErrorAndIsNotKept) {
    const std::string big(64 * 1024, 'x');
    server.Script("/big", LoopbackReply::Text(big));
    struct Case {
        std::size_t limit;
        HttpErrorKind kind;
    };
    // The reply is 65536 bytes: more than 4096, less than 1048576. A limit of 0 has to mean no
    // limit, since the whole reply is expected then.
    for (const Case& c : {Case{4096, HttpErrorKind::TooLarge}, Case{0, HttpErrorKind::None},
                          Case{1024 * 1024, HttpErrorKind::None}}) {
        SCOPED_TRACE(c.limit);
        auto request = HttpRequest::Get(server.Url("/big"));
        request.maxResponseBytes = c.limit;

        auto operation = Finish(request);

        EXPECT_EQ(operation->errorKind(), c.kind) << operation->error();
        if (c.kind == HttpErrorKind::TooLarge) {
            EXPECT_EQ(operation->error(), "Reply larger than 4096 bytes");
            // A part of the body may have been kept before the limit was hit, but never more than
            // the limit.
            EXPECT_LE(operation->text().size(), c.limit);
        } else {
            EXPECT_EQ(operation->text(), big);
        }
    }
    // A request that leaves the limit alone must still be bounded, so the default may not be 0.
    EXPECT_GT(HttpRequest{}.maxResponseBytes, 0u);
}

TEST_F(HttpClientTest, PostSendsFormFieldsInOrderAndEncoded) {
    // The order is not alphabetical and "zeta" occurs twice, so storing the fields in a map would
    // fail here. The other values hold characters that need escaping: separators, a plus sign,
    // spaces and UTF-8 bytes.
    HttpFields form = {
        {"zeta", "last letter first"},           {"amp", "a&b=c"}, {"plus", "1+1 = 2"},
        {"unicode", "caf\xc3\xa9 \xe2\x9b\xb3"}, {"empty", ""},    {"zeta", "twice"}};
    auto request = HttpRequest::Post(server.Url("/form"), form);
    request.headers = {{"X-Game", "golf"}};

    auto operation = Finish(request);

    ASSERT_EQ(server.requestCount(), 1u);
    auto received = server.requests()[0];
    EXPECT_EQ(received.method, "POST");
    EXPECT_EQ(received.form, form);
    EXPECT_EQ(received.body, HttpRequest::EncodeForm(form));
    EXPECT_EQ(received.Header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(received.Header("X-Game"), "golf");
    // A client that sends "Expect: 100-continue" may hold its body back until the server agrees,
    // which would delay a small form.
    EXPECT_EQ(received.Header("Expect"), "");
    EXPECT_EQ(operation->statusCode(), 404);  // the path is unscripted
}

TEST_F(HttpClientTest, PostSendsRawBodyWithContentType) {
    // The form stays empty and the body is set by hand; it must go out byte for byte, with the
    // given type in place of the form type.
    auto request = HttpRequest::Post(server.Url("/raw"), {});
    request.body = R"({"a":1})";
    request.contentType = "application/json";

    Finish(request);

    ASSERT_EQ(server.requestCount(), 1u);
    EXPECT_EQ(server.requests()[0].body, R"({"a":1})");
    EXPECT_EQ(server.requests()[0].Header("Content-Type"), "application/json");
}

struct StatusCase {
    int status;
    const char* error;
};

// The base fixture is already a testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class HttpStatusTest : public HttpClientTest, public testing::WithParamInterface<StatusCase> {};

TEST_P(HttpStatusTest, StatusOf400OrMoreIsAnErrorNamingTheStatusLine) {
    server.Script("/status", LoopbackReply::Text("reply body", GetParam().status));

    auto operation = Finish(HttpRequest::Get(server.Url("/status")));

    EXPECT_EQ(operation->statusCode(), GetParam().status);
    EXPECT_EQ(operation->error(), GetParam().error);
    EXPECT_EQ(operation->errorKind(),
              GetParam().status >= 400 ? HttpErrorKind::Http : HttpErrorKind::None);
    // The body stays readable even when the status makes the operation an error.
    EXPECT_EQ(operation->text(), "reply body");
}

// The status becomes the test's name suffix, so a status may appear only once in this list.
INSTANTIATE_TEST_SUITE_P(Statuses, HttpStatusTest,
                         testing::Values(StatusCase{200, ""}, StatusCase{201, ""},
                                         StatusCase{400, "HTTP/1.1 400 Bad Request"},
                                         StatusCase{404, "HTTP/1.1 404 Not Found"},
                                         StatusCase{500, "HTTP/1.1 500 Internal Server Error"},
                                         StatusCase{503, "HTTP/1.1 503 Service Unavailable"}),
                         [](const auto& p) { return std::to_string(p.param.status); });

TEST_F(HttpClientTest, UnscriptedPathAnswers404) {
    auto operation = Finish(HttpRequest::Get(server.Url("/nowhere")));
    EXPECT_EQ(operation->error(), "HTTP/1.1 404 Not Found");
}

TEST_F(HttpClientTest, ClosedPortIsAConnectionError) {
    // The inner scope gives the server time to obtain a port and then closes it, which leaves a
    // well-formed URL with no listener behind it.
    std::string url;
    {
        LoopbackServer closed;
        url = closed.Url("/gone");
    }

    auto operation = Finish(HttpRequest::Get(url));

    EXPECT_EQ(operation->errorKind(), HttpErrorKind::Connection);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // What follows the prefix is left open and is printed on failure.
    EXPECT_EQ(operation->error().rfind("Cannot connect to destination host", 0), 0u)
        << operation->error();
    // No status line ever arrived, so the status stays 0.
    EXPECT_EQ(operation->statusCode(), 0);
}

TEST_F(HttpClientTest, HeldReplyRunsIntoTheTimeout) {
    // This reply is never released, so the request's own 100 ms timeout is the one thing that can
    // end it within the pump's bound.
    server.Script("/slow", LoopbackReply::Held());
    auto request = HttpRequest::Get(server.Url("/slow"));
    request.timeout = 100ms;

    auto operation = Finish(request);

    EXPECT_EQ(operation->errorKind(), HttpErrorKind::Timeout);
    EXPECT_EQ(operation->error().rfind("Request timeout", 0), 0u) << operation->error();
}

TEST_F(HttpClientTest, HeldReplyArrivesOnceReleased) {
    server.Script("/held", LoopbackReply::Held(LoopbackReply::Text("finally")));
    auto operation = client.Send(HttpRequest::Get(server.Url("/held")));
    // Waits until the server holds the request. Without this the next check could pass merely
    // because the request had not arrived yet.
    ASSERT_TRUE(PumpUntil(client, [&] { return server.heldCount() == 1; }));
    client.Poll();
    EXPECT_FALSE(operation->isDone());

    server.Release();

    ASSERT_TRUE(PumpUntil(client, [&] { return operation->isDone(); }));
    EXPECT_EQ(operation->text(), "finally");
}

// Unlike a held reply, a delayed one is sent when its time is up, with no call from the test.
TEST_F(HttpClientTest, DelayedReplyArrivesWithoutARelease) {
    LoopbackReply reply = LoopbackReply::Text("late");
    reply.delay = 5ms;
    server.Script("/late", reply);

    auto operation = Finish(HttpRequest::Get(server.Url("/late")));

    EXPECT_EQ(operation->error(), "");
    EXPECT_EQ(operation->text(), "late");
}

TEST_F(HttpClientTest, DroppedConnectionIsAConnectionError) {
    server.Script("/drop", LoopbackReply::Dropped());

    auto operation = Finish(HttpRequest::Get(server.Url("/drop")));

    EXPECT_EQ(operation->errorKind(), HttpErrorKind::Connection);
    // Here the server was reached first, so the text differs from that of a refused connection
    // although the error kind is the same.
    EXPECT_EQ(operation->error().rfind("Connection lost", 0), 0u) << operation->error();
}

TEST_F(HttpClientTest, CompletionIsDeliveredOnlyByPoll) {
    server.Script("/quick", LoopbackReply::Text("ok"));
    int calls = 0;
    auto good =
        client.Send(HttpRequest::Get(server.Url("/quick")), [&](HttpOperation&) { ++calls; });
    auto badRequest = HttpRequest::Get(server.Url("/quick"));
    // The line break in the value would smuggle a second header into the request. The client has
    // to refuse it, naming the header but not repeating its value.
    badRequest.headers = {{"X-Broken", "line\r\nInjected: yes"}};
    auto bad = client.Send(badRequest, [&](HttpOperation&) { ++calls; });

    // Even a request that is refused outright may not finish or call back inside Send; its caller
    // would otherwise get the callback before it holds the operation.
    EXPECT_FALSE(good->isDone());
    EXPECT_FALSE(bad->isDone());
    EXPECT_EQ(calls, 0);

    ASSERT_TRUE(PumpUntil(client, [&] { return calls == 2; }));
    EXPECT_EQ(good->text(), "ok");
    EXPECT_EQ(bad->errorKind(), HttpErrorKind::Other);
    EXPECT_EQ(bad->error(), "Invalid request header: X-Broken");
    // One request reached the server: the refused one was never sent.
    EXPECT_EQ(server.requestCount(), 1u);
}

TEST_F(HttpClientTest, CallbackSeesTheFinishedOperationAndMaySendMore) {
    server.Script("/first", LoopbackReply::Text("1"));
    server.Script("/second", LoopbackReply::Text("2"));
    // Declared outside the callback so that the nested operation outlives it. It stays null until
    // the first callback has run, hence the null test in the wait below.
    std::shared_ptr<HttpOperation> second;
    std::string seen;
    auto first = client.Send(HttpRequest::Get(server.Url("/first")), [&](HttpOperation& done) {
        seen = done.text();
        EXPECT_TRUE(done.isDone());
        // Sends from within Poll, so the client must allow its set of requests to grow while it is
        // delivering a completion.
        second = client.Send(HttpRequest::Get(server.Url("/second")));
    });

    ASSERT_TRUE(PumpUntil(client, [&] { return second && second->isDone(); }));
    EXPECT_EQ(seen, "1");
    EXPECT_EQ(second->text(), "2");
}

// The ways a caller can give up a request: two explicit calls, or simply letting go of the last
// handle.
enum class LetGo { Release, Abort, DropHandle };

class HttpLetGoTest : public HttpClientTest, public testing::WithParamInterface<LetGo> {};

TEST_P(HttpLetGoTest, RequestLetGoBeforeCompletionNeverCallsBack) {
    server.Script("/held", LoopbackReply::Held());
    int calls = 0;
    auto operation =
        client.Send(HttpRequest::Get(server.Url("/held")), [&](HttpOperation&) { ++calls; });
    // Watches the operation without keeping it alive. If the client still owned it after the
    // handle was dropped, this would not expire.
    std::weak_ptr<HttpOperation> watch = operation;
    // The request must be in flight at the server, so that it is given up midway and not before it
    // began.
    ASSERT_TRUE(PumpUntil(client, [&] { return server.heldCount() == 1; }));

    switch (GetParam()) {
        case LetGo::Release:
            operation->Release();
            break;
        case LetGo::Abort:
            operation->Abort();
            break;
        case LetGo::DropHandle:
            operation.reset();
            break;
    }
    // No Poll comes between, so giving up has to take effect at once.
    EXPECT_EQ(client.activeCount(), 0u);
    if (operation) {
        EXPECT_TRUE(operation->isDone());
        EXPECT_EQ(operation->errorKind(), HttpErrorKind::Aborted);
    } else {
        EXPECT_TRUE(watch.expired());
    }

    // The server now sends its reply to a request nobody waits for; it must not bring the callback
    // back to life.
    server.Release();
    // A later request on the same client shows that the released one had every chance.
    server.Script("/after", LoopbackReply::Text("after"));
    auto after = client.Send(HttpRequest::Get(server.Url("/after")));
    ASSERT_TRUE(PumpUntil(client, [&] { return after->isDone(); }));
    EXPECT_EQ(calls, 0);
}

INSTANTIATE_TEST_SUITE_P(Ways, HttpLetGoTest,
                         testing::Values(LetGo::Release, LetGo::Abort, LetGo::DropHandle),
                         [](const auto& p) {
                             switch (p.param) {
                                 case LetGo::Release:
                                     return "Release";
                                 case LetGo::Abort:
                                     return "Abort";
                                 case LetGo::DropHandle:
                                     return "DropHandle";
                             }
                             // Reached by no listed value; it gives the function a result on all
                             // paths.
                             return "Unknown";
                         });

TEST_F(HttpClientTest, ReleaseInsideAnotherCallbackSuppressesItsCallback) {
    server.Script("/a", LoopbackReply::Text("a"));
    server.Script("/b", LoopbackReply::Text("b"));
    std::vector<std::string> order;
    // Both handles exist before either callback is built, as each callback uses the other's. Since
    // callbacks run only from Poll, b is already set when a's callback needs it.
    std::shared_ptr<HttpOperation> a, b;
    // Whichever finishes first releases the other; when both finish in one Poll the second must
    // stay silent all the same.
    a = client.Send(HttpRequest::Get(server.Url("/a")), [&](HttpOperation& op) {
        order.push_back(op.text());
        b->Release();
    });
    b = client.Send(HttpRequest::Get(server.Url("/b")), [&](HttpOperation& op) {
        order.push_back(op.text());
        a->Release();
    });

    // A released operation counts as done, so this holds as soon as the first callback has run.
    ASSERT_TRUE(PumpUntil(client, [&] { return a->isDone() && b->isDone(); }));
    // One more Poll gives a wrongly queued second callback its chance to show up.
    client.Poll();
    EXPECT_EQ(order.size(), 1u);
}

TEST_F(HttpClientTest, DestroyingTheClientEndsRequestsWithoutCallbacks) {
    server.Script("/held", LoopbackReply::Held());
    int calls = 0;
    std::shared_ptr<HttpOperation> operation;
    {
        // Destroyed at the end of this scope while its request is still held, whereas the handle
        // outside lives on.
        HttpClient shortLived;
        operation = shortLived.Send(HttpRequest::Get(server.Url("/held")),
                                    [&](HttpOperation&) { ++calls; });
        ASSERT_TRUE(PumpUntil(shortLived, [&] { return server.heldCount() == 1; }));
    }
    EXPECT_TRUE(operation->isDone());
    EXPECT_EQ(operation->errorKind(), HttpErrorKind::Aborted);
    // The client is gone by now, so letting go must not reach back into it.
    operation->Release();
    EXPECT_EQ(calls, 0);
}

TEST_F(HttpClientTest, ManyConcurrentRequestsAllCompleteWithTheirOwnReplies) {
    // The reply repeats the request's own number, so a mixed-up pair shows: request 7 must read
    // "echo 7". A missing field would give "echo ?".
    server.ScriptResponder("/echo", [](const golftest::LoopbackRequest& request) {
        return LoopbackReply::Text("echo " + request.Field("n").value_or("?"));
    });
    constexpr int kCount = 60;
    std::vector<std::shared_ptr<HttpOperation>> operations;
    int calls = 0;
    for (int i = 0; i < kCount; ++i) {
        operations.push_back(
            client.Send(HttpRequest::Post(server.Url("/echo"), {{"n", std::to_string(i)}}),
                        [&](HttpOperation&) { ++calls; }));
    }
    // All 60 count as active straight after Send, before a single Poll.
    EXPECT_EQ(client.activeCount(), static_cast<std::size_t>(kCount));

    ASSERT_TRUE(PumpUntil(client, [&] { return calls == kCount; }));
    for (int i = 0; i < kCount; ++i) {
        EXPECT_EQ(operations[i]->error(), "");
        EXPECT_EQ(operations[i]->text(), "echo " + std::to_string(i));
    }
    EXPECT_EQ(client.activeCount(), 0u);
    EXPECT_EQ(server.requestCount(), static_cast<std::size_t>(kCount));
}

TEST_F(HttpClientTest, BurstsReuseTheirConnections) {
    server.Script("/a", LoopbackReply::Text("a"));
    const std::size_t limit = static_cast<std::size_t>(client.settings().maxConnectionsPerHost);
    // Each burst sends twice as many requests as the host may have connections, so half of them
    // must wait for one to come free. Four bursts make limit * 8 requests: with a limit of 6, that
    // is 48 over at most 6 connections.
    for (int burst = 0; burst < 4; ++burst) {
        std::vector<std::shared_ptr<HttpOperation>> operations;
        for (std::size_t i = 0; i < limit * 2; ++i) {
            operations.push_back(client.Send(HttpRequest::Get(server.Url("/a"))));
        }
        // Lets the burst finish completely, so the next one starts with idle connections it ought
        // to reuse.
        ASSERT_TRUE(PumpUntil(client, [&] { return client.activeCount() == 0; }));
    }
    std::set<int> connections;
    for (const auto& request : server.requests()) {
        // The client's port tells its connections apart, so the size of this set is the number of
        // connections used.
        connections.insert(request.remotePort);
    }
    EXPECT_EQ(server.requestCount(), limit * 8);
    EXPECT_LE(connections.size(), limit);
}

TEST_F(HttpClientTest, ScriptOnceRepliesComeFirstInOrder) {
    // One-time replies are used up in the order they were added, before the standing one, which
    // then repeats: failure, drop, "up", "up".
    server.ScriptOnce("/flaky", LoopbackReply::Text("down", 500));
    server.ScriptOnce("/flaky", LoopbackReply::Dropped());
    server.Script("/flaky", LoopbackReply::Text("up"));

    EXPECT_EQ(Finish(HttpRequest::Get(server.Url("/flaky")))->errorKind(), HttpErrorKind::Http);
    EXPECT_EQ(Finish(HttpRequest::Get(server.Url("/flaky")))->errorKind(),
              HttpErrorKind::Connection);
    EXPECT_EQ(Finish(HttpRequest::Get(server.Url("/flaky")))->text(), "up");
    EXPECT_EQ(Finish(HttpRequest::Get(server.Url("/flaky")))->text(), "up");
    // Four sends gave four requests, so the client did not retry the dropped one by itself.
    EXPECT_EQ(server.RequestsTo("/flaky").size(), 4u);
}

TEST_F(HttpClientTest, MalformedUrlIsAnError) {
    auto operation = Finish(HttpRequest::Get("not a url"));
    EXPECT_FALSE(operation->error().empty());
    EXPECT_NE(operation->errorKind(), HttpErrorKind::None);

    // A well-formed URL with a scheme other than HTTP must be refused, and no file contents may
    // come back as a reply.
    auto fileUrl = Finish(HttpRequest::Get("file:///etc/passwd"));
    EXPECT_EQ(fileUrl->errorKind(), HttpErrorKind::Other);
    EXPECT_EQ(fileUrl->text(), "");
}

}  // namespace
