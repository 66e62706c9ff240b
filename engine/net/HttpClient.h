#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/net/HttpOperation.h"
#include "engine/net/HttpRequest.h"

namespace engine {

struct HttpClientSettings {
    // Trusted roots replacing the system's: a PEM file, or PEM text in memory.
    std::string caFile;
    std::string caPem;
    // Extra requests to one host wait for a free connection; servers that give each connection
    // a thread of their own stall when a client opens more than they have.
    long maxConnectionsPerHost = 6;
    // Open connections kept for reuse. libcurl's default follows the number of requests in
    // flight, so a burst that finishes would close most of them.
    long connectionCacheSize = 32;
    std::string userAgent = "engine-http/1";
};

// HTTP(S) over libcurl's multi interface on the caller's thread. Nothing happens between calls:
// Poll() once per frame moves every transfer on and delivers completions; Wait() blocks on the
// sockets when the caller has nothing else to do. Callbacks run only inside Poll(), never inside
// Send(). A callback may send or release requests but must not destroy the client.
class HttpClient {
public:
    explicit HttpClient(HttpClientSettings settings = {});
    // Ends every request in flight; their callbacks never run.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    std::shared_ptr<HttpOperation> Send(HttpRequest request, HttpOperation::Callback onDone = {});
    void Poll();
    // Blocks until a socket of a transfer is ready, a curl timer is due, or `timeout` passes.
    // Poll() afterwards to act on it.
    void Wait(std::chrono::milliseconds timeout);

    // Requests sent and not yet completed in Poll().
    std::size_t activeCount() const { return operations_.size(); }
    const HttpClientSettings& settings() const { return settings_; }

private:
    friend class HttpOperation;

    void Forget(HttpOperation* operation);

    HttpClientSettings settings_;
    void* multi_ = nullptr;
    std::unordered_set<HttpOperation*> operations_;
    std::vector<std::weak_ptr<HttpOperation>> failedAtStart_;
    bool polling_ = false;
};

}  // namespace engine
