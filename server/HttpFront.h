#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace golfserver {

// One request as the front has read it in full.
struct HttpRequest {
    std::string method;
    std::string target;  // as sent: path and query
    std::string path;    // decoded, without the query
    std::string query;   // after '?', still encoded
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    std::string peer;  // the client's address

    // The first header of that name (any letter case), or empty.
    std::string Header(std::string_view name) const;
};

struct HttpResponse {
    int status = 200;
    std::string contentType = "text/plain; charset=utf-8";
    std::string body;
};

using HttpHandler = std::function<HttpResponse(const HttpRequest&)>;
// The clock of the connection deadlines; tests hand in one they move themselves.
using MonotonicClock = std::function<std::chrono::steady_clock::time_point()>;

struct HttpLimits {
    // A request must arrive whole within this time from its first byte, however slowly it
    // trickles: a slow client may keep one connection, never a worker.
    std::chrono::milliseconds requestDeadline{10'000};
    // A connection with no request under way (new, or kept alive after a reply) is closed after
    // this long.
    std::chrono::milliseconds idleTimeout{5'000};
    std::size_t maxHeaderBytes = 16 * 1024;
    std::size_t maxBody = 1 << 20;
    std::size_t maxConnectionsPerAddress = 64;
    std::size_t maxConnections = 1024;
    int listenBacklog = 1024;
    std::size_t workers = 8;
};

// The HTTP/1.1 server the stand-in services face clients with. One thread waits on every
// connection at once (epoll) and reads requests as their bytes come; only a complete request goes
// to a worker, so slow and idle clients hold no worker. Requests on one connection (pipelined or
// kept alive) are answered in order; framing that is ambiguous (Content-Length with
// Transfer-Encoding, two different lengths) is refused with 400 and the connection closed. The
// port is bound without SO_REUSEPORT: a port in use fails the start.
class HttpFront {
public:
    // Binds and listens; throws std::runtime_error with the reason when it cannot. Port 0 picks a
    // free one.
    HttpFront(const std::string& host, int port, HttpLimits limits, HttpHandler handler,
              MonotonicClock clock = {});
    HttpFront(const HttpFront&) = delete;
    HttpFront& operator=(const HttpFront&) = delete;
    ~HttpFront();

    // Serves on threads of its own until Stop.
    void Start();
    // Closes every connection and joins the threads; further calls do nothing.
    void Stop();

    int port() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace golfserver
