/*
 * Feeds the HTTP client a raw status line over a plain socket and checks the error text made from
 * it. The small server takes one connection on its own thread and sends fixed bytes, while the
 * test thread polls the client until the operation is done.
 */
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "engine/net/HttpClient.h"

namespace {

using namespace std::chrono_literals;

// Answers one connection with the bytes it is given, whatever was asked.
class OneReplyServer {
public:
    // The port is left at zero, so the system picks a free one and getsockname reads it back.
    // Listening starts before the thread does, so a client can connect as soon as the constructor
    // returns.
    explicit OneReplyServer(std::string reply) : reply_(std::move(reply)) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(fd_, 1);
        socklen_t length = sizeof address;
        getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] {
            const int client = ::accept(fd_, nullptr, nullptr);
            if (client < 0) {
                return;
            }
            char buffer[4096];
            [[maybe_unused]] const auto read = ::recv(client, buffer, sizeof buffer, 0);
            // MSG_NOSIGNAL turns a connection already closed by the client into an error result;
            // otherwise SIGPIPE could end the test process.
            [[maybe_unused]] const auto sent =
                ::send(client, reply_.data(), reply_.size(), MSG_NOSIGNAL);
            ::close(client);
        });
    }
    // Shutting the socket down wakes a thread still blocked in accept, which then leaves; without
    // that the join could hang. The descriptor is closed only after the join, so the thread cannot
    // use a number that has been given out again.
    ~OneReplyServer() {
        ::shutdown(fd_, SHUT_RDWR);
        thread_.join();
        ::close(fd_);
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/x"; }

private:
    std::string reply_;
    int fd_ = -1;
    int port_ = 0;
    std::thread thread_;
};

// The status line becomes the error text the game logs: a hostile server's reason may neither
// break the line nor drive a terminal, nor be as long as it likes.
TEST(HttpStatusLine, AHostileReasonIsCleanedBeforeItBecomesTheError) {
    struct Case {
        const char* what;
        std::string reason;
        std::string error;
    };
    // Each control byte becomes one question mark and the printable rest stays. The long text is
    // cut at 200 characters in all: 13 for "HTTP/1.1 500 " plus 187 of the reason.
    const Case cases[] = {
        {"escape bytes", "\x1b[2Jforged\x07", "HTTP/1.1 500 ?[2Jforged?"},
        {"long reason", std::string(1000, 'r'), "HTTP/1.1 500 " + std::string(187, 'r')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OneReplyServer server("HTTP/1.1 500 " + c.reason +
                              "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        engine::HttpClient client;
        auto operation = client.Send(engine::HttpRequest::Get(server.Url()));
        for (int i = 0; i < 2000 && !operation->isDone(); ++i) {
            client.Poll();
            client.Wait(10ms);
        }
        ASSERT_TRUE(operation->isDone());
        EXPECT_EQ(operation->error(), c.error);
    }
}

}  // namespace
