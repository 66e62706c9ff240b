#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "engine/net/HttpRequest.h"

namespace engine {

class HttpClient;

enum class HttpErrorKind {
    None,
    Connection,           // refused, unresolved host, connection lost
    Timeout,              // connect or total time-out
    Tls,                  // handshake failure, untrusted chain, host-name mismatch
    CertificateRejected,  // the request's certificate check said no
    Http,                 // status 400 or above
    TooLarge,             // the reply grew past the request's maxResponseBytes
    Aborted,              // released, or its client went away
    Other,                // bad URL and the like
};

// One request sent by an HttpClient. Whoever holds the handle owns the request: dropping the last
// handle or calling Abort()/Release() stops it, frees its transfer at once and guarantees that its
// callback never runs. Results change only inside HttpClient::Poll().
class HttpOperation : public std::enable_shared_from_this<HttpOperation> {
public:
    using Callback = std::function<void(HttpOperation&)>;

    ~HttpOperation();
    HttpOperation(const HttpOperation&) = delete;
    HttpOperation& operator=(const HttpOperation&) = delete;

    const HttpRequest& request() const { return request_; }
    bool isDone() const { return done_; }
    // 0 when no reply arrived.
    long statusCode() const { return status_; }
    const std::string& text() const { return body_; }
    std::span<const unsigned char> bytes() const {
        return {reinterpret_cast<const unsigned char*>(body_.data()), body_.size()};
    }
    // Empty on success.
    const std::string& error() const { return error_; }
    HttpErrorKind errorKind() const { return errorKind_; }
    const HttpFields& responseHeaders() const { return responseHeaders_; }
    // Case-insensitive; empty when absent.
    std::string ResponseHeader(const std::string& name) const;

    // Stops a request in flight (it reads as done with an Aborted error); the callback never runs.
    void Abort();
    // Abort(), and drops the reply as well: the caller is finished with this request.
    void Release();

private:
    friend class HttpClient;

    HttpOperation(HttpClient* client, HttpRequest request, Callback onDone);

    // Prepares the transfer; returns an error text when it cannot be set up.
    std::string Start();
    // Counts `size` more bytes of the reply; false once they pass the request's limit.
    bool TakeReplyBytes(std::size_t size);
    void Complete(int curlResult);
    void Fail(HttpErrorKind kind, std::string error);
    void Deliver();
    void FreeTransfer();

    // libcurl and OpenSSL callbacks, defined with their exact signatures in the source file.
    struct Hooks;

    HttpClient* client_;
    HttpRequest request_;
    Callback onDone_;
    void* easy_ = nullptr;
    void* headerList_ = nullptr;
    std::string postBody_;
    std::array<char, 256> curlError_{};
    std::string startFailure_;
    HttpErrorKind startFailureKind_ = HttpErrorKind::Other;
    std::size_t replyBytes_ = 0;
    bool tooLarge_ = false;

    bool done_ = false;
    long status_ = 0;
    std::string statusLine_;
    std::string body_;
    HttpFields responseHeaders_;
    std::string error_;
    HttpErrorKind errorKind_ = HttpErrorKind::None;
    bool certificateChecked_ = false;
    bool certificateRejected_ = false;
};

}  // namespace engine
