#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "kits/TestCertificate.h"

namespace golftest {

using NameValues = std::vector<std::pair<std::string, std::string>>;

// What the server answers to one request.
struct LoopbackReply {
    int status = 200;
    std::string body;
    std::string contentType = "text/plain";
    NameValues headers;
    // A held reply waits until the test calls Release() or the server stops.
    bool hold = false;
    // A reply that waits this long (or until Release()) before it goes out; keep it tiny.
    std::chrono::milliseconds delay{0};
    // Sends the status line and headers, then closes the connection before the body.
    bool dropConnection = false;

    static LoopbackReply Text(std::string body, int status = 200);
    static LoopbackReply Json(std::string body, int status = 200);
    static LoopbackReply Binary(const std::vector<unsigned char>& body,
                                std::string contentType = "application/octet-stream");
    static LoopbackReply Held(LoopbackReply reply = Text("held"));
    static LoopbackReply Dropped();
};

// One request as the server received it. Query and form fields keep their order and are decoded.
struct LoopbackRequest {
    std::string method;
    std::string path;
    std::string target;
    NameValues query;
    NameValues form;
    NameValues headers;
    std::string body;
    // The client's port: requests with the same one came over the same connection.
    int remotePort = 0;

    // Case-insensitive; empty when absent.
    std::string Header(const std::string& name) const;
    std::optional<std::string> Field(const std::string& name) const;
    std::optional<std::string> Query(const std::string& name) const;
    std::size_t FieldCount(const std::string& name) const;
};

// A scriptable HTTP or HTTPS server on 127.0.0.1 with an ephemeral port, serving on its own
// threads. Every member is safe to call from the test thread while requests are served.
// Destroy clients before their server: an idle keep-alive connection that is still open delays
// the server's stop by up to a second.
class LoopbackServer {
public:
    enum class Scheme { Http, Https };
    using Responder = std::function<LoopbackReply(const LoopbackRequest&)>;

    explicit LoopbackServer(Scheme scheme = Scheme::Http);
    // HTTPS with the given certificate (for host-name and trust tests).
    explicit LoopbackServer(TestCertificate certificate);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    int port() const;
    bool https() const;
    // "http://127.0.0.1:<port>" + path.
    std::string Url(const std::string& path = "/") const;
    // The certificate an HTTPS server presents; empty for HTTP.
    const TestCertificate& certificate() const;

    // The reply for every request to `path` (the path without its query).
    void Script(const std::string& path, LoopbackReply reply);
    // A reply used once, before the standing script; several queue up in order.
    void ScriptOnce(const std::string& path, LoopbackReply reply);
    // Computes the reply per request; it runs on a server thread.
    void ScriptResponder(const std::string& path, Responder responder);
    // The reply for unscripted paths (404 unless changed).
    void SetDefault(LoopbackReply reply);

    // Lets every reply that is held now go out.
    void Release();
    std::size_t heldCount() const;

    std::vector<LoopbackRequest> requests() const;
    std::vector<LoopbackRequest> RequestsTo(const std::string& path) const;
    std::size_t requestCount() const;
    void ClearRequests();

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace golftest
