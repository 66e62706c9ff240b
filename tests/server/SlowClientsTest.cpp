/*
 * Talks to the server over raw sockets to send what an HTTP library would not: requests cut short,
 * sent back to back, or framed in two ways at once, and more connections than one address may
 * hold. RawClient sends bytes as given and reads either until the server closes or until a number
 * of replies has come. Deadlines are passed by moving the fixture's connection clock, not by
 * waiting. Tests therefore wait for a reply first, as a sign that the server has caught up, before
 * they move the clock or rely on earlier connections being counted.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "tests/server/ServerFixture.h"

namespace servertest {
namespace {

// A client that speaks raw bytes, to send what a well-behaved library never would.
class RawClient {
public:
    // Failures are only recorded, so callers have to check connected() before they go on. With
    // from set, the socket is bound to that local address and the server sees a different peer;
    // the source port stays 0, which lets the system choose one.
    explicit RawClient(int port, const char* from = nullptr) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        // A safety net for a broken server, never a wait the test relies on.
        timeval limit{10, 0};
        setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
        if (from != nullptr) {
            sockaddr_in source{};
            source.sin_family = AF_INET;
            inet_pton(AF_INET, from, &source.sin_addr);
            bound_ = ::bind(fd_, reinterpret_cast<sockaddr*>(&source), sizeof source) == 0;
        }
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(static_cast<std::uint16_t>(port));
        inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
        connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&to), sizeof to) == 0;
    }
    // The object owns the descriptor and a copy would close it twice, so a test that needs several
    // clients keeps them behind unique_ptr.
    ~RawClient() { ::close(fd_); }

    bool connected() const { return connected_ && bound_; }

    void Send(const std::string& bytes) {
        // MSG_NOSIGNAL turns a write to a closed connection into an error instead of a SIGPIPE
        // that would end the whole test program. A failed ASSERT leaves only Send; the calling
        // test runs on.
        ASSERT_EQ(::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL),
                  static_cast<ssize_t>(bytes.size()));
    }

    // Everything until the server closes the connection.
    std::string ReadToClose() {
        std::string all;
        char buffer[4096];
        while (true) {
            const auto n = ::recv(fd_, buffer, sizeof buffer, 0);
            if (n <= 0) {
                // recv returns 0 when the server has closed in an orderly way and a negative value
                // on a timeout or a reset. closed() lets the test tell these apart, since the text
                // read so far is returned in both cases.
                closed_ = n == 0;
                return all;
            }
            all.append(buffer, static_cast<std::size_t>(n));
        }
    }

    // Reads until `count` replies (status line and Content-Length body each) have come.
    std::vector<std::string> ReadReplies(std::size_t count) {
        std::vector<std::string> replies;
        std::string pending;
        char buffer[4096];
        while (replies.size() < count) {
            const std::size_t headEnd = pending.find("\r\n\r\n");
            if (headEnd != std::string::npos) {
                // The name with its colon and space is 16 characters long, so the number starts at
                // at + 16. With the head ending at 100 and a length of 20, the reply is the first
                // 124 bytes, the 4 being the blank line's own characters.
                const std::size_t at = pending.find("Content-Length: ");
                const std::size_t length = std::stoul(pending.substr(at + 16));
                if (pending.size() >= headEnd + 4 + length) {
                    replies.push_back(pending.substr(0, headEnd + 4 + length));
                    pending.erase(0, headEnd + 4 + length);
                    // One recv can bring several replies. The buffer is searched again before the
                    // next read, which would otherwise block although the reply is already here.
                    continue;
                }
            }
            const auto n = ::recv(fd_, buffer, sizeof buffer, 0);
            // On a close or a timeout the list comes back shorter than asked for, so callers check
            // its size before they index it.
            if (n <= 0) {
                break;
            }
            pending.append(buffer, static_cast<std::size_t>(n));
        }
        return replies;
    }

    bool closed() const { return closed_; }

private:
    int fd_ = -1;
    bool connected_ = false;
    // It starts as true because most clients do not bind, and connected() needs both flags.
    bool bound_ = true;
    bool closed_ = false;
};

class SlowClientsTest : public ServerFixture {
protected:
    // framing consists of whole header lines, each with its own line end; the line end added after
    // it forms the blank line that closes the head.
    std::string Request(const std::string& framing, const std::string& body) {
        return "POST /services/appMaintenance.php?cvk=" + KeyNow() +
               " HTTP/1.1\r\nHost: golf\r\n"
               "Content-Type: application/x-www-form-urlencoded\r\n" +
               framing + "\r\n" + body;
    }
    // "version=1.0" is 11 bytes long, and the header has to agree with that.
    std::string Honest() { return Request("Content-Length: 11\r\n", "version=1.0"); }
    void Advance(std::chrono::milliseconds by) { connectionMs += by.count(); }

    // These are the default limits, equal to what the server runs with as long as the test leaves
    // httpLimits alone.
    golfserver::HttpLimits limits;
};

TEST_F(SlowClientsTest, ASlowRequestIsCutAtItsDeadlineWhileHonestOnesAreAnswered) {
    const std::string whole = Honest();
    struct Case {
        const char* what;
        std::string sent;
        std::chrono::milliseconds advance;
        const char* reply;  // the start of what the server writes before it closes
    };
    // Forty characters end two into the key, still within the request line. Dropping three bytes
    // leaves 8 of the 11 announced for the body. A connection that sent nothing falls under the
    // idle timeout and is closed without a reply.
    const std::vector<Case> cases = {
        {"head cut short", whole.substr(0, 40), limits.requestDeadline + std::chrono::seconds(1),
         "HTTP/1.1 408 Request Timeout"},
        {"body cut short", whole.substr(0, whole.size() - 3),
         limits.requestDeadline + std::chrono::seconds(1), "HTTP/1.1 408 Request Timeout"},
        {"nothing sent", "", limits.idleTimeout + std::chrono::seconds(1), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RawClient slow(server->port());
        ASSERT_TRUE(slow.connected());
        if (!c.sent.empty()) {
            slow.Send(c.sent);
        }
        // The slow connection holds no worker: honest calls go through meanwhile.
        for (int i = 0; i < 3; ++i) {
            ASSERT_TRUE(Call("appMaintenance").ok());
        }
        // The clock moves only after the honest calls, which give the server time to take up the
        // slow connection. Moved earlier, the jump could come before that connection's time began
        // to count.
        Advance(c.advance);
        const std::string reply = slow.ReadToClose();
        EXPECT_TRUE(slow.closed());
        EXPECT_EQ(reply.substr(0, std::string(c.reply).size()), c.reply) << reply;
        EXPECT_TRUE(Call("appMaintenance").ok());
    }
}

TEST_F(SlowClientsTest, ARequestThatArrivesBeforeItsDeadlineIsAnswered) {
    const std::string whole = Honest();
    RawClient slow(server->port());
    ASSERT_TRUE(slow.connected());
    slow.Send(whole.substr(0, 30));
    ASSERT_TRUE(Call("appMaintenance").ok());  // the loop has read the first bytes
    // One second short of the deadline, the counterpart of the cut requests above, which go one
    // second past it.
    Advance(limits.requestDeadline - std::chrono::seconds(1));
    // This round trip gives the server a chance to act on the moved clock before the rest of the
    // request arrives, so a cut made too early would be noticed.
    ASSERT_TRUE(Call("appMaintenance").ok());
    slow.Send(whole.substr(30));
    const auto replies = slow.ReadReplies(1);
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0].rfind("HTTP/1.1 200 OK", 0), 0u) << replies[0];
}

TEST_F(SlowClientsTest, PipelinedRequestsAreAnsweredInTurn) {
    RawClient client(server->port());
    ASSERT_TRUE(client.connected());
    // The file does not exist, so the middle reply is a 404. It differs from its neighbours, which
    // makes the order of the replies visible.
    const std::string getTranslation = "GET /translations/none.txt HTTP/1.1\r\nHost: golf\r\n\r\n";
    client.Send(Honest() + getTranslation + Honest());
    const auto replies = client.ReadReplies(3);
    ASSERT_EQ(replies.size(), 3u);
    EXPECT_EQ(replies[0].rfind("HTTP/1.1 200 OK", 0), 0u);
    EXPECT_NE(replies[0].find(R"("status":"ok")"), std::string::npos) << replies[0];
    EXPECT_EQ(replies[1].rfind("HTTP/1.1 404 Not Found", 0), 0u);
    EXPECT_NE(replies[2].find(R"("status":"ok")"), std::string::npos) << replies[2];
    // A request that asks to close is the last one answered.
    client.Send(Request("Content-Length: 11\r\nConnection: close\r\n", "version=1.0"));
    // The same connection has already carried three requests and stayed open, so it is the
    // Connection: close header that ends it now.
    const std::string last = client.ReadToClose();
    EXPECT_TRUE(client.closed());
    EXPECT_NE(last.find("Connection: close"), std::string::npos) << last;
}

TEST_F(SlowClientsTest, AmbiguousFramingIsRefusedAndTheConnectionClosed) {
    struct Case {
        const char* what;
        std::string framing;
        std::string body;
        const char* status;
    };
    // Most of these leave in doubt where the body ends. With two lengths, 11 takes all of
    // "version=1.0", while 4 takes "vers" and leaves "ion=1.0" to be read as the start of another
    // request. The oversized body is never sent: its announced length is enough for the refusal.
    const std::vector<Case> cases = {
        {"length and chunks", "Content-Length: 11\r\nTransfer-Encoding: chunked\r\n",
         "b\r\nversion=1.0\r\n0\r\n\r\n", "HTTP/1.1 400"},
        {"two lengths", "Content-Length: 11\r\nContent-Length: 4\r\n", "version=1.0",
         "HTTP/1.1 400"},
        {"unknown coding", "Transfer-Encoding: gzip, chunked\r\n", "", "HTTP/1.1 400"},
        {"malformed chunk", "Transfer-Encoding: chunked\r\n", "zz\r\nversion=1.0\r\n0\r\n\r\n",
         "HTTP/1.1 400"},
        {"larger than the body limit", "Content-Length: 99999999\r\n", "", "HTTP/1.1 413"},
        {"malformed length", "Content-Length: -1\r\n", "", "HTTP/1.1 400"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RawClient client(server->port());
        ASSERT_TRUE(client.connected());
        // An honest request follows in the same bytes. If the server went on after the refusal, it
        // would be answered as well and a second status line would appear.
        client.Send(Request(c.framing, c.body) + Honest());
        const std::string reply = client.ReadToClose();
        EXPECT_TRUE(client.closed());
        EXPECT_EQ(reply.rfind(c.status, 0), 0u) << reply;
        // Nothing after the refused request is taken as a request of its own.
        EXPECT_EQ(reply.find("HTTP/1.1", 5), std::string::npos) << reply;
    }
    // Chunked bodies as such are accepted: 4 bytes "vers" and 7 bytes "ion=1.0" join to the 11 of
    // "version=1.0". The ";x=1" after the 7 is a chunk extension and must not disturb the size.
    RawClient chunked(server->port());
    chunked.Send(
        Request("Transfer-Encoding: chunked\r\n", "4\r\nvers\r\n7;x=1\r\nion=1.0\r\n0\r\n\r\n"));
    const auto replies = chunked.ReadReplies(1);
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_NE(replies[0].find(R"("status":"ok")"), std::string::npos) << replies[0];
}

TEST_F(SlowClientsTest, ConnectionsFromOneAddressAreCapped) {
    // The limit has to be set before the restart, because a server takes its limits only when it
    // starts.
    httpLimits.maxConnectionsPerAddress = 3;
    RestartServer();
    // The clients are kept alive here because destroying one closes its connection and frees a
    // place. Call must not be used meanwhile: it connects from the same address and would meet the
    // cap itself.
    std::vector<std::unique_ptr<RawClient>> held;
    for (int i = 0; i < 3; ++i) {
        held.push_back(std::make_unique<RawClient>(server->port()));
        ASSERT_TRUE(held.back()->connected());
    }
    // The loop has taken the three once a reply on one of them comes back.
    held[0]->Send(Honest());
    ASSERT_EQ(held[0]->ReadReplies(1).size(), 1u);

    // The connection itself still succeeds; the refusal is an HTTP reply that comes without any
    // request having been sent.
    RawClient fourth(server->port());
    ASSERT_TRUE(fourth.connected());
    const std::string refused = fourth.ReadToClose();
    EXPECT_EQ(refused.rfind("HTTP/1.1 503 Service Unavailable", 0), 0u) << refused;

    // The three connections are still held, so an answer here shows that the cap counts each
    // address on its own. Not every system lets a socket bind to a second loopback address, hence
    // the skip.
    RawClient elsewhere(server->port(), "127.0.0.2");
    if (!elsewhere.connected()) {
        GTEST_SKIP() << "no second loopback address here";
    }
    elsewhere.Send(Honest());
    const auto replies = elsewhere.ReadReplies(1);
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0].rfind("HTTP/1.1 200 OK", 0), 0u);
}

}  // namespace
}  // namespace servertest
