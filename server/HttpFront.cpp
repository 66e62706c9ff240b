/*
 * Serves HTTP with one epoll loop thread and a pool of workers. The loop alone touches the
 * connections: it accepts them, collects and parses their bytes and writes the replies, so the
 * connection table needs no lock. A whole request is queued for a worker, which runs the handler,
 * puts the response on a second queue and wakes the loop through an eventfd. Both queues name a
 * connection by id, not by pointer. A connection moves from Reading to Working to Writing and
 * back, or closes; the front's own error replies to a request pass through Draining first.
 */
#include "server/HttpFront.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <deque>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>
#include <unordered_map>

#include "server/AsciiText.h"

namespace golfserver {

namespace {

using Clock = std::chrono::steady_clock;

// Lingering after an error reply, so that the client reads it before the connection goes.
constexpr std::chrono::milliseconds kDrainTime{2'000};
// The loop looks at the deadlines at least this often.
constexpr int kTickMs = 50;

// A status not listed still goes out with its number, under the phrase "Unknown".
const char* Reason(int status) {
    switch (status) {
        case 100:
            return "Continue";
        case 200:
            return "OK";
        case 400:
            return "Bad Request";
        case 404:
            return "Not Found";
        case 405:
            return "Method Not Allowed";
        case 408:
            return "Request Timeout";
        case 413:
            return "Payload Too Large";
        case 431:
            return "Request Header Fields Too Large";
        case 500:
            return "Internal Server Error";
        case 503:
            return "Service Unavailable";
        default:
            return "Unknown";
    }
}

// The characters HTTP allows in a method or header name. Blanks and colons are outside the set, so
// ParseHead turns away a header written as "Host : x".
bool IsTokenChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) {
        s.remove_prefix(1);
    }
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) {
        s.remove_suffix(1);
    }
    return s;
}

// Turns each "%XY" into one byte: "%2e" gives 2 * 16 + 14 = 46, a dot. A cut-off or non-hex escape
// yields nothing. "+" stays a plus here, and an escaped slash becomes a plain one, so handlers
// match the decoded form.
std::optional<std::string> DecodePath(std::string_view path) {
    std::string out;
    out.reserve(path.size());
    for (std::size_t i = 0; i < path.size(); ++i) {
        if (path[i] != '%') {
            out += path[i];
            continue;
        }
        if (i + 2 >= path.size()) {
            return std::nullopt;
        }
        const int high = AsciiText::HexDigit(path[i + 1]);
        const int low = AsciiText::HexDigit(path[i + 2]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return out;
}

// The address without the port, so connections from one host share one entry in perAddress.
// Another address family gives an empty name.
std::string PeerName(const sockaddr_storage& address) {
    char text[INET6_ADDRSTRLEN] = {};
    if (address.ss_family == AF_INET) {
        inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in&>(address).sin_addr, text,
                  sizeof text);
    } else if (address.ss_family == AF_INET6) {
        inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6&>(address).sin6_addr, text,
                  sizeof text);
    }
    return text;
}

// Content-Length states the body's full size even when the body is left out, as a reply to HEAD
// needs.
std::string Serialize(const HttpResponse& response, bool withBody, bool close) {
    std::string out =
        "HTTP/1.1 " + std::to_string(response.status) + " " + Reason(response.status) + "\r\n";
    if (!response.contentType.empty()) {
        out += "Content-Type: " + response.contentType + "\r\n";
    }
    out += "Content-Length: " + std::to_string(response.body.size()) + "\r\n";
    if (close) {
        out += "Connection: close\r\n";
    }
    out += "\r\n";
    if (withBody) {
        out += response.body;
    }
    return out;
}

}  // namespace

// Names compare without regard to letter case. The first match wins, and a missing header reads
// the same as an empty one.
std::string HttpRequest::Header(std::string_view name) const {
    for (const auto& [key, value] : headers) {
        if (AsciiText::Lower(key) == AsciiText::Lower(std::string(name))) {
            return value;
        }
    }
    return {};
}

struct HttpFront::Impl {
    // Reading also covers a connection that idles between requests. Working means a worker has the
    // request and the socket is out of epoll. Draining means the reply is sent and input is only
    // thrown away.
    enum class State { Reading, Working, Writing, Draining };

    struct Connection {
        // Also the tag of the connection's epoll events.
        std::uint64_t id = 0;
        int fd = -1;
        std::string peer;
        State state = State::Reading;
        // Bytes received but not yet consumed. A chunked body stays here in raw form until the
        // request is whole, while its decoded bytes gather in request->body.
        std::string in;
        std::string out;
        std::size_t sent = 0;
        bool closeAfterWrite = false;
        // Looked at only when closeAfterWrite is set.
        bool drainAfterWrite = false;
        bool inEpoll = false;
        // When the first byte of the request under way came; empty while idle.
        std::optional<Clock::time_point> requestStart;
        Clock::time_point idleSince;
        Clock::time_point writeStart;
        Clock::time_point drainUntil;

        // The request under way, once its head is read.
        std::optional<HttpRequest> request;
        std::size_t headEnd = 0;        // bytes of `in` the head took
        std::size_t contentLength = 0;  // with Content-Length
        bool chunked = false;
        std::size_t chunkPos = 0;  // where the next chunk's size line starts in `in`
        bool chunksDone = false;
        bool continueSent = false;
        bool closeRequested = false;
        // The request was HEAD. This and closeRequested are kept apart from the request, which has
        // been moved to a worker by the time the reply is written.
        bool head = false;
    };

    struct Job {
        std::uint64_t id;
        HttpRequest request;
    };
    struct Done {
        std::uint64_t id;
        HttpResponse response;
    };

    HttpLimits limits;
    // Called by several workers at once without a lock, so it must be able to run in parallel with
    // itself.
    HttpHandler handler;
    // When empty, the steady clock is used; deadlines read the time through Now, so a supplied
    // clock governs them all.
    MonotonicClock clock;
    int listenFd = -1;
    int epollFd = -1;
    int wakeFd = -1;
    int port = 0;
    // True while the listener is out of epoll for want of descriptors or memory; Close puts it
    // back.
    bool acceptPaused = false;

    std::thread loop;
    std::vector<std::thread> workers;
    std::atomic<bool> stopping{false};
    // Guards `started` and `stopped`, and makes Start and Stop exclude each other.
    std::mutex stopMutex;
    bool started = false;
    bool stopped = false;

    std::mutex jobMutex;
    std::condition_variable jobReady;
    std::deque<Job> jobs;
    // Guarded by jobMutex, so that a worker cannot miss the change between testing its condition
    // and going to sleep.
    bool workersStop = false;

    std::mutex doneMutex;
    std::vector<Done> done;

    std::unordered_map<std::uint64_t, std::unique_ptr<Connection>> connections;
    std::unordered_map<std::string, std::size_t> perAddress;
    // Starts at 1 because 0 tags the listener's events and UINT64_MAX the eventfd's. Ids are not
    // reused as descriptors are, so a stale id finds nothing instead of a newer client.
    std::uint64_t nextId = 1;
    std::optional<Clock::time_point> lastCheck;

    Clock::time_point Now() const { return clock ? clock() : Clock::now(); }

    // Events are level-triggered: bytes left unread, or room left unused, are reported again at
    // the next wait.
    void Watch(Connection& c, std::uint32_t events) {
        epoll_event event{};
        event.events = events;
        event.data.u64 = c.id;
        if (c.inEpoll) {
            epoll_ctl(epollFd, EPOLL_CTL_MOD, c.fd, &event);
        } else {
            epoll_ctl(epollFd, EPOLL_CTL_ADD, c.fd, &event);
            c.inEpoll = true;
        }
    }

    // Takes the socket out entirely, since epoll reports hang-ups and errors even for an empty
    // event mask and would wake the loop again and again.
    void Unwatch(Connection& c) {
        if (c.inEpoll) {
            epoll_ctl(epollFd, EPOLL_CTL_DEL, c.fd, nullptr);
            c.inEpoll = false;
        }
    }

    // Destroys the Connection, so references to it are dead afterwards. An unknown id is ignored.
    void Close(std::uint64_t id) {
        auto it = connections.find(id);
        if (it == connections.end()) {
            return;
        }
        Connection& c = *it->second;
        Unwatch(c);
        ::close(c.fd);
        // The count is lowered inside the condition; the entry goes with the address's last
        // connection, which keeps the map from growing with each address ever seen.
        if (auto count = perAddress.find(c.peer);
            count != perAddress.end() && --count->second == 0) {
            perAddress.erase(count);
        }
        connections.erase(it);
        // The descriptor just freed makes accepting possible again.
        if (acceptPaused) {
            acceptPaused = false;
            epoll_event event{};
            event.events = EPOLLIN;
            event.data.u64 = 0;
            epoll_ctl(epollFd, EPOLL_CTL_ADD, listenFd, &event);
        }
    }

    void AcceptAll() {
        while (true) {
            sockaddr_storage address{};
            socklen_t length = sizeof address;
            const int fd = accept4(listenFd, reinterpret_cast<sockaddr*>(&address), &length,
                                   SOCK_NONBLOCK | SOCK_CLOEXEC);
            // Other errors, chiefly EAGAIN when the queue is empty, end the round; epoll reports
            // the listener again when a client waits.
            if (fd < 0) {
                if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
                    // Out of descriptors: wait for a connection to close instead of spinning.
                    epoll_ctl(epollFd, EPOLL_CTL_DEL, listenFd, nullptr);
                    acceptPaused = true;
                }
                return;
            }
            const std::string peer = PeerName(address);
            // Creates the entry with 0 for a new address. The refusal below removes it again if it
            // is still 0, as happens when the total limit is what refuses the client.
            std::size_t& fromPeer = perAddress[peer];
            if (connections.size() >= limits.maxConnections ||
                fromPeer >= limits.maxConnectionsPerAddress) {
                const std::string refusal = Serialize(
                    {503, "text/plain; charset=utf-8", "too many connections\n"}, true, true);
                // Sent once and not retried: a client turned away must not hold a descriptor or
                // the loop's time.
                [[maybe_unused]] const auto ignored =
                    ::send(fd, refusal.data(), refusal.size(), MSG_NOSIGNAL);
                ::close(fd);
                if (fromPeer == 0) {
                    perAddress.erase(peer);
                }
                continue;
            }
            ++fromPeer;
            int yes = 1;
            setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
            auto c = std::make_unique<Connection>();
            c->id = nextId++;
            c->fd = fd;
            c->peer = peer;
            c->idleSince = Now();
            Connection& ref = *c;
            connections.emplace(c->id, std::move(c));
            Watch(ref, EPOLLIN);
        }
    }

    // Answers with an error of the front's own and closes once the client has read it.
    void Refuse(Connection& c, int status, const std::string& why) {
        // Drops the half-read request and whatever followed it. After an error the start of the
        // next request can't be trusted, so the connection always closes. Views into c.in are dead
        // from here on.
        c.request.reset();
        c.in.clear();
        StartWrite(c, Serialize({status, "text/plain; charset=utf-8", why + "\n"}, true, true),
                   true, true);
    }

    // May destroy the connection through OnWritable, so callers must not touch `c` afterwards. The
    // same holds for Refuse, Parse and OnReadable.
    void StartWrite(Connection& c, std::string bytes, bool close, bool drain) {
        c.state = State::Writing;
        c.out = std::move(bytes);
        c.sent = 0;
        c.closeAfterWrite = close;
        c.drainAfterWrite = drain;
        c.writeStart = Now();
        // Registers first, which also brings back a socket that Parse had taken out, then writes
        // at once. A short reply usually fits the socket's buffer; for the rest, EPOLLOUT
        // continues from `sent`.
        Watch(c, EPOLLOUT);
        OnWritable(c);
    }

    void OnWritable(Connection& c) {
        while (c.sent < c.out.size()) {
            // MSG_NOSIGNAL turns a vanished client into an error return instead of a SIGPIPE that
            // would end the process.
            const auto n = ::send(c.fd, c.out.data() + c.sent, c.out.size() - c.sent, MSG_NOSIGNAL);
            if (n < 0) {
                if (errno == EAGAIN || errno == EWOULDBLOCK) {
                    return;
                }
                if (errno == EINTR) {
                    continue;
                }
                Close(c.id);
                return;
            }
            c.sent += static_cast<std::size_t>(n);
        }
        c.out.clear();
        c.sent = 0;
        if (c.closeAfterWrite) {
            if (c.drainAfterWrite) {
                ::shutdown(c.fd, SHUT_WR);
                // Closing with unread input makes TCP send a reset, which can wipe out the reply
                // before the client reads it. So only the sending side is shut, and input is
                // discarded until the client closes or the time is up.
                c.state = State::Draining;
                c.drainUntil = Now() + kDrainTime;
                Watch(c, EPOLLIN);
            } else {
                Close(c.id);
            }
            return;
        }
        c.state = State::Reading;
        c.requestStart.reset();
        c.idleSince = Now();
        Watch(c, EPOLLIN);
        // Requests sent ahead (pipelined) may wait in the buffer already.
        if (!c.in.empty()) {
            // These bytes have already left the socket, so epoll will not announce them; they must
            // be parsed now. Their deadline counts from here, not from their arrival during the
            // earlier request.
            c.requestStart = Now();
            Parse(c);
        }
    }

    void OnReadable(Connection& c) {
        char buffer[16 * 1024];
        // Ends one round of reading, so that a fast sender lets Parse apply the size limits. What
        // remains in the socket raises a new event.
        const std::size_t bound = limits.maxHeaderBytes + limits.maxBody + 64 * 1024;
        while (true) {
            const auto n = ::recv(c.fd, buffer, sizeof buffer, 0);
            if (n < 0) {
                if (errno == EAGAIN || errno == EWOULDBLOCK) {
                    break;
                }
                if (errno == EINTR) {
                    continue;
                }
                Close(c.id);
                return;
            }
            if (n == 0) {
                // The client is gone (or has said all it will): nothing is left to answer.
                Close(c.id);
                return;
            }
            if (c.state == State::Draining) {
                continue;
            }
            // Set by the first byte and not moved by later ones, so a request that trickles in
            // still has to be whole by its deadline.
            if (!c.requestStart) {
                c.requestStart = Now();
            }
            c.in.append(buffer, static_cast<std::size_t>(n));
            if (c.in.size() > bound) {
                break;
            }
        }
        if (c.state == State::Reading) {
            Parse(c);
        }
    }

    // Reads the request head; false (after refusing) when it is malformed.
    bool ParseHead(Connection& c, std::string_view head) {
        HttpRequest request;
        request.peer = c.peer;
        // With "GET /a?b=1 HTTP/1.1" the spaces are at 3 and 10, which gives the six-character
        // target "/a?b=1". Exactly two spaces are accepted.
        std::size_t lineEnd = head.find("\r\n");
        const std::string_view line = head.substr(0, lineEnd);
        const std::size_t firstSpace = line.find(' ');
        const std::size_t secondSpace =
            firstSpace == std::string_view::npos ? firstSpace : line.find(' ', firstSpace + 1);
        if (secondSpace == std::string_view::npos ||
            line.find(' ', secondSpace + 1) != std::string_view::npos) {
            Refuse(c, 400, "malformed request line");
            return false;
        }
        request.method = std::string(line.substr(0, firstSpace));
        request.target = std::string(line.substr(firstSpace + 1, secondSpace - firstSpace - 1));
        const std::string_view version = line.substr(secondSpace + 1);
        // The target must begin with a slash, so full URLs and "*" are refused, as are blanks and
        // control characters inside it.
        if (request.method.empty() ||
            !std::all_of(request.method.begin(), request.method.end(), IsTokenChar) ||
            (version != "HTTP/1.1" && version != "HTTP/1.0") || request.target.empty() ||
            request.target.front() != '/' ||
            std::any_of(request.target.begin(), request.target.end(), [](char t) {
                return static_cast<unsigned char>(t) <= 0x20 || t == 0x7f;
            })) {
            Refuse(c, 400, "malformed request line");
            return false;
        }
        // The split comes before decoding, so an escaped "?" stays part of the path. The query is
        // passed on undecoded.
        const std::size_t mark = request.target.find('?');
        auto path = DecodePath(std::string_view(request.target).substr(0, mark));
        if (!path) {
            Refuse(c, 400, "malformed request path");
            return false;
        }
        request.path = std::move(*path);
        if (mark != std::string::npos) {
            request.query = request.target.substr(mark + 1);
        }

        std::optional<std::string> length;
        bool transferEncoding = false;
        bool lengthsDiffer = false;
        std::string connection;
        // Each turn starts behind the CRLF that ended the line before. At the head's final CRLF,
        // lineEnd + 2 equals the size and the loop ends; a head without headers never enters it.
        while (lineEnd != std::string_view::npos && lineEnd + 2 < head.size()) {
            const std::size_t start = lineEnd + 2;
            lineEnd = head.find("\r\n", start);
            const std::string_view field = head.substr(start, lineEnd - start);
            const std::size_t colon = field.find(':');
            // A lone CR or LF inside a field is refused, because another program might read it as
            // a line end. A folded line, which starts with a blank, fails the name test.
            if (colon == 0 || colon == std::string_view::npos ||
                !std::all_of(field.begin(), field.begin() + static_cast<std::ptrdiff_t>(colon),
                             IsTokenChar) ||
                field.find_first_of("\r\n") != std::string_view::npos) {
                Refuse(c, 400, "malformed header");
                return false;
            }
            std::string name(field.substr(0, colon));
            std::string value(TrimBlanks(field.substr(colon + 1)));
            const std::string lower = AsciiText::Lower(name);
            if (lower == "content-length") {
                // Eighteen digits stay below 10^18, so the conversion further down cannot overflow
                // 64 bits. Signs and blanks inside the number are refused.
                if (value.empty() ||
                    !std::all_of(value.begin(), value.end(),
                                 [](char d) { return d >= '0' && d <= '9'; }) ||
                    value.size() > 18) {
                    Refuse(c, 400, "malformed Content-Length");
                    return false;
                }
                // Repeated lengths pass only if their texts are equal; "5" and "05" count as
                // different.
                lengthsDiffer = lengthsDiffer || (length && *length != value);
                length = value;
            } else if (lower == "transfer-encoding") {
                if (transferEncoding || AsciiText::Lower(value) != "chunked") {
                    Refuse(c, 400, "unsupported Transfer-Encoding");
                    return false;
                }
                transferEncoding = true;
            } else if (lower == "connection") {
                connection = AsciiText::Lower(value);
            }
            request.headers.emplace_back(std::move(name), std::move(value));
        }
        // Two readings of where the body ends would let a request hide another.
        if (lengthsDiffer || (length && transferEncoding)) {
            Refuse(c, 400, "conflicting message framing");
            return false;
        }
        c.contentLength = length ? std::stoull(*length) : 0;
        // Checked on the declared length, before the body has to arrive.
        if (c.contentLength > limits.maxBody) {
            Refuse(c, 413, "the request body is too large");
            return false;
        }
        c.chunked = transferEncoding;
        // HTTP/1.1 keeps the connection unless told to close; HTTP/1.0 closes it unless asked to
        // keep it.
        c.closeRequested =
            connection.find("close") != std::string::npos ||
            (version == "HTTP/1.0" && connection.find("keep-alive") == std::string::npos);
        c.head = request.method == "HEAD";
        c.request = std::move(request);
        return true;
    }

    // Decodes the chunks that have arrived; false (after refusing) when they are malformed.
    bool TakeChunks(Connection& c) {
        // Works on from chunkPos, which moves only past a complete chunk. Returning true can
        // therefore mean that more bytes are needed; chunksDone tells the two cases apart.
        while (!c.chunksDone) {
            const std::size_t lineEnd = c.in.find("\r\n", c.chunkPos);
            if (lineEnd == std::string::npos) {
                // A size line that does not end within 1024 bytes is refused rather than waited
                // for.
                if (c.in.size() - c.chunkPos > 1024) {
                    Refuse(c, 400, "malformed chunk");
                    return false;
                }
                return true;
            }
            std::string_view sizeText(c.in.data() + c.chunkPos, lineEnd - c.chunkPos);
            // An extension after ";" is dropped: "1a;x" leaves "1a", which is 1 * 16 + 10 = 26
            // bytes.
            sizeText = sizeText.substr(0, sizeText.find(';'));
            std::size_t size = 0;
            // Eight hex digits reach at most 4,294,967,295, which bounds the size before the sums
            // below use it.
            if (sizeText.empty() || sizeText.size() > 8) {
                Refuse(c, 400, "malformed chunk");
                return false;
            }
            for (const char d : sizeText) {
                const int digit = AsciiText::HexDigit(d);
                if (digit < 0) {
                    Refuse(c, 400, "malformed chunk");
                    return false;
                }
                size = size * 16 + static_cast<std::size_t>(digit);
            }
            if (size == 0) {
                // Trailers, then the empty line.
                const std::size_t end = c.in.find("\r\n\r\n", lineEnd);
                // Without trailers the empty line follows the "0" line directly. Otherwise the end
                // is the next empty line, and the trailers are skipped without being added to the
                // headers.
                if (c.in.compare(lineEnd, 4, "\r\n\r\n") == 0) {
                    c.chunkPos = lineEnd + 4;
                } else if (end != std::string::npos) {
                    c.chunkPos = end + 4;
                } else {
                    return true;
                }
                c.chunksDone = true;
                break;
            }
            // Tested on the announced size, before waiting for the chunk's data.
            if (c.request->body.size() + size > limits.maxBody) {
                Refuse(c, 413, "the request body is too large");
                return false;
            }
            // The chunk is taken only with its closing CRLF; until then chunkPos stays, and its
            // size line is read again next time.
            if (c.in.size() < lineEnd + 2 + size + 2) {
                return true;
            }
            if (c.in.compare(lineEnd + 2 + size, 2, "\r\n") != 0) {
                Refuse(c, 400, "malformed chunk");
                return false;
            }
            c.request->body.append(c.in, lineEnd + 2, size);
            // For "5", CRLF, "hello", CRLF at position 0, lineEnd is 1, the data starts at 3 and
            // the next size line at 1 + 2 + 5 + 2 = 10.
            c.chunkPos = lineEnd + 2 + size + 2;
        }
        return true;
    }

    // Called again whenever bytes arrive. Without c.request it looks for a complete head; with it,
    // the head is done and only the body is awaited. Once both are there, it hands the request to
    // the workers.
    void Parse(Connection& c) {
        if (!c.request) {
            // Blank lines before a request are allowed.
            std::size_t skip = 0;
            while (c.in.compare(skip, 2, "\r\n") == 0) {
                skip += 2;
            }
            c.in.erase(0, skip);
            const std::size_t end = c.in.find("\r\n\r\n");
            // The limit includes the empty line. A head beyond it means the buffer is beyond it
            // too, so that case also gets the 431; a shorter, unfinished head simply waits.
            if (end == std::string::npos || end + 4 > limits.maxHeaderBytes) {
                if (c.in.size() > limits.maxHeaderBytes) {
                    Refuse(c, 431, "the request head is too large");
                } else if (c.in.empty()) {
                    // Only blank lines came, so the connection counts as idle again instead of
                    // running into the request deadline.
                    c.requestStart.reset();
                }
                return;
            }
            c.headEnd = end + 4;
            // The head keeps the CRLF of its last line but not the empty line, which is the end
            // ParseHead's loop expects.
            if (!ParseHead(c, std::string_view(c.in).substr(0, end + 2))) {
                return;
            }
            // Chunk positions are offsets into `in`, where the head still stands, so the first
            // size line is at headEnd.
            c.chunkPos = c.headEnd;
            c.chunksDone = false;
            c.continueSent = false;
        }
        std::size_t consumed = 0;
        if (c.chunked) {
            if (!TakeChunks(c)) {
                return;
            }
            if (!c.chunksDone) {
                ExpectContinue(c);
                return;
            }
            consumed = c.chunkPos;
        } else {
            if (c.in.size() < c.headEnd + c.contentLength) {
                ExpectContinue(c);
                return;
            }
            c.request->body = c.in.substr(c.headEnd, c.contentLength);
            consumed = c.headEnd + c.contentLength;
        }
        // Removes exactly this request; bytes of a following one stay for OnWritable to parse
        // after the reply.
        c.in.erase(0, consumed);
        // The request is whole: a worker answers it while the connection waits off the loop.
        c.state = State::Working;
        // With the socket out of epoll, a client has one request in work at a time, so replies to
        // pipelined requests keep their order.
        Unwatch(c);
        {
            std::lock_guard lock(jobMutex);
            jobs.push_back({c.id, std::move(*c.request)});
        }
        c.request.reset();
        jobReady.notify_one();
    }

    // A client that sent "Expect: 100-continue" may hold its body back until it gets this answer.
    // It goes out once per request, and only while the body is incomplete.
    void ExpectContinue(Connection& c) {
        if (c.continueSent || AsciiText::Lower(c.request->Header("Expect")) != "100-continue") {
            return;
        }
        c.continueSent = true;
        static constexpr std::string_view kContinue = "HTTP/1.1 100 Continue\r\n\r\n";
        [[maybe_unused]] const auto ignored =
            ::send(c.fd, kContinue.data(), kContinue.size(), MSG_NOSIGNAL);
    }

    // Swaps the list out under the lock and writes after releasing it, so workers are not held up
    // by sockets.
    void TakeDone() {
        std::vector<Done> finished;
        {
            std::lock_guard lock(doneMutex);
            finished.swap(done);
        }
        for (Done& d : finished) {
            auto it = connections.find(d.id);
            if (it == connections.end()) {
                continue;
            }
            Connection& c = *it->second;
            StartWrite(c, Serialize(d.response, !c.head, c.closeRequested), c.closeRequested,
                       false);
        }
    }

    void CheckDeadlines() {
        const auto now = Now();
        // A busy loop comes here after every batch of events; once in a while is enough.
        if (lastCheck && now - *lastCheck < std::chrono::milliseconds(kTickMs)) {
            return;
        }
        lastCheck = now;
        // Ids are gathered first because Close, and Refuse through a failed write, erase from the
        // map being walked.
        std::vector<std::uint64_t> idle;
        std::vector<std::uint64_t> late;
        for (auto& [id, c] : connections) {
            switch (c->state) {
                case State::Reading:
                    if (c->requestStart) {
                        if (now - *c->requestStart > limits.requestDeadline) {
                            late.push_back(id);
                        }
                    } else if (now - c->idleSince > limits.idleTimeout) {
                        idle.push_back(id);
                    }
                    break;
                case State::Writing:
                    // Measured from the start of the reply, not from the last progress, so the
                    // whole reply must be taken within requestDeadline.
                    if (now - c->writeStart > limits.requestDeadline) {
                        idle.push_back(id);
                    }
                    break;
                case State::Draining:
                    if (now > c->drainUntil) {
                        idle.push_back(id);
                    }
                    break;
                // A handler's running time has no limit here.
                case State::Working:
                    break;
            }
        }
        for (const auto id : idle) {
            Close(id);
        }
        for (const auto id : late) {
            if (auto it = connections.find(id); it != connections.end()) {
                Refuse(*it->second, 408, "the request did not arrive in time");
            }
        }
    }

    // The timeout of epoll_wait makes the deadlines and `stopping` get looked at even when nothing
    // happens. On leaving, every connection is closed, including those whose request is still with
    // a worker.
    void Run() {
        epoll_event events[256];
        while (!stopping.load()) {
            const int n = epoll_wait(epollFd, events, 256, kTickMs);
            for (int i = 0; i < n; ++i) {
                const std::uint64_t id = events[i].data.u64;
                if (id == 0) {
                    AcceptAll();
                    continue;
                }
                if (id == UINT64_MAX) {
                    std::uint64_t count = 0;
                    // Reading sets the eventfd's counter back to 0; otherwise it would stay
                    // readable and keep waking the loop. Several wake-ups may merge into one,
                    // which is why TakeDone takes the whole list.
                    [[maybe_unused]] const auto ignored = ::read(wakeFd, &count, sizeof count);
                    continue;
                }
                auto it = connections.find(id);
                if (it == connections.end()) {
                    continue;
                }
                Connection& c = *it->second;
                if (c.state == State::Writing && (events[i].events & EPOLLOUT)) {
                    OnWritable(c);
                } else if (events[i].events & (EPOLLIN | EPOLLHUP | EPOLLERR)) {
                    if (c.state == State::Writing) {
                        Close(id);  // gone before reading the reply
                    } else {
                        OnReadable(c);
                    }
                }
            }
            TakeDone();
            CheckDeadlines();
        }
        std::vector<std::uint64_t> all;
        for (const auto& [id, c] : connections) {
            all.push_back(id);
        }
        for (const auto id : all) {
            Close(id);
        }
    }

    void Work() {
        while (true) {
            Job job;
            {
                std::unique_lock lock(jobMutex);
                jobReady.wait(lock, [&] { return workersStop || !jobs.empty(); });
                // Jobs still queued at shutdown are run before the worker leaves, though the loop
                // no longer delivers their replies.
                if (workersStop && jobs.empty()) {
                    return;
                }
                job = std::move(jobs.front());
                jobs.pop_front();
            }
            HttpResponse response;
            try {
                // Runs outside both locks, so a slow handler holds up only its own worker. An
                // exception leaving the thread would end the process, hence the catch.
                response = handler(job.request);
            } catch (...) {
                response = {500, "text/plain; charset=utf-8", "internal error\n"};
            }
            {
                std::lock_guard lock(doneMutex);
                // Queued before the wake-up below: in the other order the loop could wake, find
                // nothing and send the reply only at a later tick.
                done.push_back({job.id, std::move(response)});
            }
            const std::uint64_t one = 1;
            [[maybe_unused]] const auto ignored = ::write(wakeFd, &one, sizeof one);
        }
    }
};

HttpFront::HttpFront(const std::string& host, int port, HttpLimits limits, HttpHandler handler,
                     MonotonicClock clock)
    : impl_(std::make_unique<Impl>()) {
    impl_->limits = limits;
    impl_->handler = std::move(handler);
    impl_->clock = std::move(clock);

    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
    addrinfo* found = nullptr;
    const std::string portText = std::to_string(port);
    const std::string where = host + ":" + portText;
    if (const int rc = getaddrinfo(host.c_str(), portText.c_str(), &hints, &found); rc != 0) {
        throw std::runtime_error("cannot listen on " + where + ": " + gai_strerror(rc));
    }
    int lastError = 0;
    // Tries the host's addresses in turn and keeps the first that can be listened on; lastError
    // holds the latest failure for the message.
    for (addrinfo* at = found; at != nullptr && impl_->listenFd < 0; at = at->ai_next) {
        const int fd = ::socket(at->ai_family, at->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC,
                                at->ai_protocol);
        if (fd < 0) {
            lastError = errno;
            continue;
        }
        // SO_REUSEADDR lets a restart take the port back from connections in TIME_WAIT; it
        // never lets two servers listen on one port (SO_REUSEPORT would).
        int yes = 1;
        setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        if (::bind(fd, at->ai_addr, at->ai_addrlen) != 0 ||
            ::listen(fd, limits.listenBacklog) != 0) {
            lastError = errno;
            ::close(fd);
            continue;
        }
        impl_->listenFd = fd;
    }
    freeaddrinfo(found);
    if (impl_->listenFd < 0) {
        throw std::runtime_error("cannot listen on " + where + ": " + std::strerror(lastError));
    }
    sockaddr_storage bound{};
    socklen_t length = sizeof bound;
    // Asks the socket for its port, because port 0 lets the system choose one.
    getsockname(impl_->listenFd, reinterpret_cast<sockaddr*>(&bound), &length);
    impl_->port = bound.ss_family == AF_INET6
                      ? ntohs(reinterpret_cast<sockaddr_in6&>(bound).sin6_port)
                      : ntohs(reinterpret_cast<sockaddr_in&>(bound).sin_port);

    impl_->epollFd = epoll_create1(EPOLL_CLOEXEC);
    impl_->wakeFd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (impl_->epollFd < 0 || impl_->wakeFd < 0) {
        const int why = errno;
        ::close(impl_->listenFd);
        throw std::runtime_error("cannot listen on " + where + ": " + std::strerror(why));
    }
    epoll_event event{};
    event.events = EPOLLIN;
    event.data.u64 = 0;
    epoll_ctl(impl_->epollFd, EPOLL_CTL_ADD, impl_->listenFd, &event);
    event.data.u64 = UINT64_MAX;
    epoll_ctl(impl_->epollFd, EPOLL_CTL_ADD, impl_->wakeFd, &event);
}

// The descriptors are closed only after Stop has joined the threads, which use them until then;
// workers may write to wakeFd even after the loop has ended.
HttpFront::~HttpFront() {
    Stop();
    ::close(impl_->listenFd);
    ::close(impl_->epollFd);
    ::close(impl_->wakeFd);
}

// Until this call clients can only wait in the listen queue. A second call, or one after Stop,
// does nothing.
void HttpFront::Start() {
    std::lock_guard lock(impl_->stopMutex);
    if (impl_->started || impl_->stopped) {
        return;
    }
    impl_->started = true;
    Impl* raw = impl_.get();
    // At least one worker runs even if 0 is configured; without one, no request would be answered.
    for (std::size_t i = 0; i < std::max<std::size_t>(1, impl_->limits.workers); ++i) {
        impl_->workers.emplace_back([raw] { raw->Work(); });
    }
    impl_->loop = std::thread([raw] { raw->Run(); });
}

// The loop is joined first and the workers after it, so on return no handler is running any more
// and the caller may free what handlers use. It must not be called from one of these threads,
// which cannot join itself.
void HttpFront::Stop() {
    std::lock_guard lock(impl_->stopMutex);
    if (impl_->stopped) {
        return;
    }
    impl_->stopped = true;
    impl_->stopping = true;
    const std::uint64_t one = 1;
    // Wakes the loop at once instead of letting it sleep out its tick.
    [[maybe_unused]] const auto ignored = ::write(impl_->wakeFd, &one, sizeof one);
    if (impl_->loop.joinable()) {
        impl_->loop.join();
    }
    {
        std::lock_guard jobs(impl_->jobMutex);
        impl_->workersStop = true;
    }
    impl_->jobReady.notify_all();
    for (auto& worker : impl_->workers) {
        worker.join();
    }
}

int HttpFront::port() const {
    return impl_->port;
}

}  // namespace golfserver
