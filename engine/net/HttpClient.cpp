/*
 * Runs HTTP transfers on one libcurl multi handle, driven by the caller. Send registers an
 * operation and starts it, Poll advances the transfers and runs the callbacks, and Wait blocks
 * until there is activity or the timeout ends. Callers own the operations: the client keeps raw
 * pointers in operations_ and weak ones for failed starts, so a caller must hold the returned
 * pointer to receive the outcome.
 */
#include "engine/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <climits>
#include <mutex>
#include <stdexcept>

namespace engine {

namespace {

// If initialisation throws, call_once leaves the flag unset and the next client tries again.
void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
            throw std::runtime_error("libcurl could not be initialised");
        }
    });
}

}  // namespace

HttpClient::HttpClient(HttpClientSettings settings) : settings_(std::move(settings)) {
    InitCurlOnce();
    CURLM* multi = curl_multi_init();
    if (multi == nullptr) {
        throw std::runtime_error("libcurl could not create a multi handle");
    }
    multi_ = multi;
    // Settings of zero or less leave libcurl's own limits in place.
    if (settings_.connectionCacheSize > 0) {
        curl_multi_setopt(multi, CURLMOPT_MAXCONNECTS, settings_.connectionCacheSize);
    }
    if (settings_.maxConnectionsPerHost > 0) {
        curl_multi_setopt(multi, CURLMOPT_MAX_HOST_CONNECTIONS, settings_.maxConnectionsPerHost);
    }
}

// Transfers are released before the multi handle they belong to. Callbacks are cleared before
// Fail, so unfinished operations end as Aborted without calling back into code that may be
// shutting down.
HttpClient::~HttpClient() {
    for (HttpOperation* operation : operations_) {
        operation->FreeTransfer();
        operation->client_ = nullptr;
        operation->onDone_ = nullptr;
        if (!operation->done_) {
            operation->Fail(HttpErrorKind::Aborted, "HTTP client closed");
        }
    }
    operations_.clear();
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

std::shared_ptr<HttpOperation> HttpClient::Send(HttpRequest request,
                                                HttpOperation::Callback onDone) {
    std::shared_ptr<HttpOperation> operation(
        new HttpOperation(this, std::move(request), std::move(onDone)));
    operations_.insert(operation.get());
    std::string failure = operation->Start();
    if (failure.empty()) {
        CURLMcode added = curl_multi_add_handle(static_cast<CURLM*>(multi_), operation->easy_);
        if (added != CURLM_OK) {
            failure = curl_multi_strerror(added);
        }
    }
    if (!failure.empty()) {
        // Reported by the next Poll(), like every other outcome.
        operation->FreeTransfer();
        operation->startFailure_ = std::move(failure);
        failedAtStart_.push_back(operation);
    }
    return operation;
}

void HttpClient::Poll() {
    // A callback that calls Poll returns at once instead of re-entering the loops below.
    if (polling_) {
        return;
    }
    polling_ = true;
    // Clears the flag on every exit, including a callback that throws.
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{polling_};

    auto* multi = static_cast<CURLM*>(multi_);
    int running = 0;
    curl_multi_perform(multi, &running);

    // Outcomes are settled first and delivered afterwards, so a callback that releases another
    // request cannot leave a settled one half-delivered.
    std::vector<std::weak_ptr<HttpOperation>> finished;
    for (const auto& weak : failedAtStart_) {
        if (auto operation = weak.lock(); operation && !operation->done_) {
            Forget(operation.get());
            operation->client_ = nullptr;
            operation->Fail(operation->startFailureKind_, operation->startFailure_);
            finished.push_back(weak);
        }
    }
    failedAtStart_.clear();

    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
        if (message->msg != CURLMSG_DONE) {
            continue;
        }
        // Read before Complete runs, since libcurl's message does not survive removal of its
        // handle.
        CURL* easy = message->easy_handle;
        CURLcode result = message->data.result;
        char* owner = nullptr;
        curl_easy_getinfo(easy, CURLINFO_PRIVATE, &owner);
        auto* operation = reinterpret_cast<HttpOperation*>(owner);
        if (operation == nullptr) {
            curl_multi_remove_handle(multi, easy);
            continue;
        }
        operation->Complete(result);
        Forget(operation);
        operation->client_ = nullptr;
        finished.push_back(operation->weak_from_this());
    }

    for (const auto& weak : finished) {
        // An earlier callback may have released this operation, which is then skipped; otherwise
        // the lock keeps it alive through Deliver.
        if (auto operation = weak.lock()) {
            operation->Deliver();
        }
    }
}

void HttpClient::Wait(std::chrono::milliseconds timeout) {
    int ready = 0;
    // Negative timeouts become 0 and return without waiting; those above INT_MAX are cut to it, as
    // libcurl takes an int.
    curl_multi_poll(static_cast<CURLM*>(multi_), nullptr, 0,
                    static_cast<int>(std::clamp<long long>(timeout.count(), 0, INT_MAX)), &ready);
}

void HttpClient::Forget(HttpOperation* operation) {
    operations_.erase(operation);
}

}  // namespace engine
