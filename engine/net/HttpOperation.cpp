/*
 * Carries one HTTP request through libcurl and turns its outcome into a status, a reply and an
 * error kind. Start() checks the request and builds the easy handle, the Hooks callbacks fill in
 * the reply while the transfer runs, Complete() translates the result, and Deliver() runs the
 * caller's callback. The hooks get the operation as a raw pointer and can only return a stop code
 * to libcurl, so they leave flags such as tooLarge_ and certificateRejected_ for Complete() to
 * read. FreeTransfer() is shared by completion, Abort() and the destructor, and must run while
 * client_ is still set.
 */
#include "engine/net/HttpOperation.h"

#include <curl/curl.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <strings.h>

#include <exception>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/TextUtil.h"
#include "engine/net/HttpClient.h"

namespace engine {

namespace {

// Where OpenSSL's verify callback finds the operation whose handshake it is checking.
int OperationIndex() {
    // The slot is allocated once per process. A failed allocation stays cached as a negative
    // index, which OnSslContext tests before each use.
    static const int index = SSL_CTX_get_ex_new_index(0, nullptr, nullptr, nullptr, nullptr);
    return index;
}

using text::Trim;

// Fills in for replies without a reason, as in HTTP/2. Unknown codes give an empty string, never
// null, because Complete() dereferences the result.
const char* ReasonPhrase(long status) {
    switch (status) {
        case 400:
            return "Bad Request";
        case 401:
            return "Unauthorized";
        case 403:
            return "Forbidden";
        case 404:
            return "Not Found";
        case 405:
            return "Method Not Allowed";
        case 408:
            return "Request Timeout";
        case 409:
            return "Conflict";
        case 410:
            return "Gone";
        case 413:
            return "Payload Too Large";
        case 429:
            return "Too Many Requests";
        case 500:
            return "Internal Server Error";
        case 501:
            return "Not Implemented";
        case 502:
            return "Bad Gateway";
        case 503:
            return "Service Unavailable";
        case 504:
            return "Gateway Timeout";
        default:
            return "";
    }
}

// "HTTP/1.1 500 " takes 13 characters, which leaves 187 for the reason.
constexpr std::size_t kMaxStatusLine = 200;

// A line break inside a header would end it early and turn the rest into another header line.
bool HasLineBreak(const std::string& text) {
    return text.find_first_of("\r\n") != std::string::npos;
}

bool IsHttps(const std::string& url) {
    return url.size() > 8 && strncasecmp(url.c_str(), "https://", 8) == 0;
}

}  // namespace

// Nested in the class so that plain C callbacks can reach its private members. No exception may
// unwind through the C frames of libcurl or OpenSSL, so code that can throw is caught inside each
// hook.
struct HttpOperation::Hooks {
    static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* self) {
        auto* op = static_cast<HttpOperation*>(self);
        try {
            // Counting comes before storing, so a block that crosses the limit is never appended.
            // Returning fewer bytes than were offered makes libcurl stop the transfer.
            if (!op->TakeReplyBytes(size * count)) {
                return 0;
            }
            op->body_.append(data, size * count);
            return size * count;
        } catch (...) {
            return 0;  // libcurl ends the transfer with a write error
        }
    }

    static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* self) {
        auto* op = static_cast<HttpOperation*>(self);
        try {
            if (!op->TakeReplyBytes(size * count)) {
                return 0;
            }
            // libcurl hands over one complete header line per call, line ending included.
            std::string_view line = Trim(std::string_view(data, size * count));
            if (line.rfind("HTTP/", 0) == 0) {
                // Each response (redirects, interim replies) starts its own set of headers. The
                // line becomes the error text that callers log: the server's control bytes are
                // not passed on, nor a reason longer than a reason.
                op->statusLine_ = std::string(line.substr(0, kMaxStatusLine));
                for (char& c : op->statusLine_) {
                    // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would read
                    // as -61 and be replaced as a control byte.
                    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
                        c = '?';
                    }
                }
                op->responseHeaders_.clear();
            } else if (std::size_t colon = line.find(':'); colon != std::string_view::npos) {
                op->responseHeaders_.emplace_back(std::string(Trim(line.substr(0, colon))),
                                                  std::string(Trim(line.substr(colon + 1))));
            }
            return size * count;
        } catch (...) {
            return 0;
        }
    }

    static CURLcode OnSslContext(CURL*, void* sslContext, void* self) {
        auto* context = static_cast<SSL_CTX*>(sslContext);
        // OnVerify receives no user pointer, so the operation travels in the context's extra data.
        // If it cannot be stored, the handshake is refused instead of going on without the check.
        if (OperationIndex() < 0 || SSL_CTX_set_ex_data(context, OperationIndex(), self) != 1) {
            return CURLE_SSL_CERTPROBLEM;
        }
        // This replaces the verify mode and callback of the context, so SSL_VERIFY_PEER has to be
        // given again to keep chain validation on.
        SSL_CTX_set_verify(context, SSL_VERIFY_PEER, &OnVerify);
        return CURLE_OK;
    }

    // Runs for each certificate of the chain; the leaf (depth 0) comes last and only reaches the
    // request's check when the chain itself is trusted.
    static int OnVerify(int preverified, X509_STORE_CTX* store) {
        // Returning the incoming verdict unchanged leaves OpenSSL's own decision in force for
        // issuers and for a failed leaf.
        if (!preverified || X509_STORE_CTX_get_error_depth(store) != 0) {
            return preverified;
        }
        // The way back to the operation goes from the store to its SSL object, then to that
        // object's context, then to the slot OnSslContext filled.
        auto* ssl = static_cast<SSL*>(
            X509_STORE_CTX_get_ex_data(store, SSL_get_ex_data_X509_STORE_CTX_idx()));
        auto* op = ssl ? static_cast<HttpOperation*>(
                             SSL_CTX_get_ex_data(SSL_get_SSL_CTX(ssl), OperationIndex()))
                       : nullptr;
        X509* leaf = X509_STORE_CTX_get_current_cert(store);
        // Without an operation, a leaf or a check there is nobody to ask, so the answer is no. The
        // flags stay unset here, and the request ends as a TLS error.
        if (op == nullptr || leaf == nullptr || !op->request_.certificateCheck) {
            X509_STORE_CTX_set_error(store, X509_V_ERR_APPLICATION_VERIFICATION);
            return 0;
        }
        bool accepted = false;
        try {
            // The first call only measures. The second writes the bytes and advances the pointer
            // it is given, hence the separate `out`. An encoding failure or a throwing check
            // leaves `accepted` false.
            int size = i2d_X509(leaf, nullptr);
            if (size > 0) {
                std::vector<unsigned char> der(static_cast<std::size_t>(size));
                unsigned char* out = der.data();
                i2d_X509(leaf, &out);
                accepted = op->request_.certificateCheck(der);
            }
        } catch (const std::exception& e) {
            Log::Error(std::string("Certificate check failed: ") + e.what());
        } catch (...) {
            Log::Error("Certificate check failed");
        }
        // Records that the check was reached, whatever its answer. Complete() refuses an https
        // reply to a checked request when this is still false.
        op->certificateChecked_ = true;
        if (!accepted) {
            op->certificateRejected_ = true;
            X509_STORE_CTX_set_error(store, X509_V_ERR_APPLICATION_VERIFICATION);
            return 0;
        }
        return 1;
    }
};

HttpOperation::HttpOperation(HttpClient* client, HttpRequest request, Callback onDone)
    : client_(client), request_(std::move(request)), onDone_(std::move(onDone)) {}

// The transfer goes first: libcurl holds raw pointers to this object, and FreeTransfer() needs
// client_ to detach the handle. client_ is null after Abort().
HttpOperation::~HttpOperation() {
    FreeTransfer();
    if (client_ != nullptr) {
        client_->Forget(this);
    }
}

// Gives the first match only. For headers that may repeat, such as Set-Cookie, go through
// responseHeaders().
std::string HttpOperation::ResponseHeader(const std::string& name) const {
    for (const auto& [key, value] : responseHeaders_) {
        if (strcasecmp(key.c_str(), name.c_str()) == 0) {
            return value;
        }
    }
    return {};
}

void HttpOperation::Abort() {
    // Cleared before the done test, so a request that has completed but is not yet delivered also
    // loses its callback. Such a request keeps its real result instead of becoming Aborted.
    onDone_ = nullptr;
    if (done_) {
        return;
    }
    FreeTransfer();
    if (client_ != nullptr) {
        client_->Forget(this);
        client_ = nullptr;
    }
    Fail(HttpErrorKind::Aborted, "Request aborted");
}

void HttpOperation::Release() {
    // Swapping with empty temporaries gives the memory back, where clear() could keep the
    // capacity. Status and error stay readable.
    Abort();
    std::string().swap(body_);
    HttpFields().swap(responseHeaders_);
}

bool HttpOperation::TakeReplyBytes(std::size_t size) {
    const std::size_t limit = request_.maxResponseBytes;
    // Written as a subtraction so that the sum cannot overflow; testing `size` first keeps `limit
    // - size` from wrapping. With a limit of 100 and 90 bytes counted, 10 more pass (90 > 90 is
    // false) and 20 more fail (90 > 80). The count is not reset between responses, so headers of
    // redirects add up too.
    if (limit != 0 && (size > limit || replyBytes_ > limit - size)) {
        tooLarge_ = true;
        return false;
    }
    replyBytes_ += size;
    return true;
}

// An empty result means the handle is ready to run. The request is checked before anything is
// allocated; later failures leave what was built in the members for FreeTransfer().
std::string HttpOperation::Start() {
    if (request_.certificateCheck && !IsHttps(request_.url)) {
        startFailureKind_ = HttpErrorKind::CertificateRejected;
        return "A request with a certificate check needs an https address";
    }
    for (const auto& [name, value] : request_.headers) {
        if (name.empty() || HasLineBreak(name) || HasLineBreak(value)) {
            return "Invalid request header: " + name;
        }
    }
    if (HasLineBreak(request_.contentType)) {
        return "Invalid content type";
    }

    CURL* easy = curl_easy_init();
    if (easy == nullptr) {
        return "Could not create an HTTP transfer";
    }
    // Stored at once so that an early return below cannot leak the handle.
    easy_ = easy;
    const HttpClientSettings& settings = client_->settings();
    // Lets code that has only the easy handle find this operation again.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, this);
    curl_easy_setopt(easy, CURLOPT_URL, request_.url.c_str());
    // Keeps libcurl from using signals for time-outs, which is unsafe in a program with several
    // threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // libcurl copies most string options, such as the URL, but writes into this buffer directly,
    // so it has to be a member that outlives the handle.
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, curlError_.data());
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Hooks::OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Hooks::OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
    // libcurl may be built with other schemes, such as file or ftp. Redirect targets have a list
    // of their own, so both are set.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // When redirects are not followed, a 302 is simply the final reply: its status is below 400,
    // so it completes without an error.
    if (request_.maxRedirects > 0 && !request_.certificateCheck) {
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, static_cast<long>(request_.maxRedirects));
    }
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS,
                     static_cast<long>(request_.connectTimeout.count()));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(request_.timeout.count()));
    if (!settings.userAgent.empty()) {
        curl_easy_setopt(easy, CURLOPT_USERAGENT, settings.userAgent.c_str());
    }
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    // The value 2 demands that the certificate matches the host name; VERIFYPEER alone checks just
    // the chain.
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    // PEM text wins over a file when both are set; with neither, libcurl's default roots apply.
    // The blob is copied, so the local struct may go out of scope.
    if (!settings.caPem.empty()) {
        curl_blob blob{const_cast<char*>(settings.caPem.data()), settings.caPem.size(),
                       CURL_BLOB_COPY};
        curl_easy_setopt(easy, CURLOPT_CAINFO_BLOB, &blob);
    } else if (!settings.caFile.empty()) {
        curl_easy_setopt(easy, CURLOPT_CAINFO, settings.caFile.c_str());
    }
    if (request_.certificateCheck) {
        curl_easy_setopt(easy, CURLOPT_SSL_CTX_FUNCTION, &Hooks::OnSslContext);
        curl_easy_setopt(easy, CURLOPT_SSL_CTX_DATA, this);
        // The check runs only in a full handshake: no shared or resumed connections.
        curl_easy_setopt(easy, CURLOPT_FRESH_CONNECT, 1L);
        // The connection is closed afterwards instead of being kept, and with the session cache
        // off no handshake can be shortened to one that sends no certificate.
        curl_easy_setopt(easy, CURLOPT_FORBID_REUSE, 1L);
        curl_easy_setopt(easy, CURLOPT_SSL_SESSIONID_CACHE, 0L);
    }

    curl_slist* headers = nullptr;
    auto addHeader = [&](const std::string& line) {
        // On failure curl_slist_append returns null and leaves the old list intact; assigning that
        // null to `headers` would leak the list.
        curl_slist* grown = curl_slist_append(headers, line.c_str());
        if (grown != nullptr) {
            headers = grown;
        }
        return grown != nullptr;
    };
    bool headersOk = true;
    for (const auto& [name, value] : request_.headers) {
        headersOk = headersOk && addHeader(name + ": " + value);
    }
    if (request_.method == HttpMethod::Post) {
        // A non-empty form wins over `body`. The bytes live in a member because CURLOPT_POSTFIELDS
        // keeps only the pointer.
        postBody_ = request_.form.empty() ? request_.body : HttpRequest::EncodeForm(request_.form);
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        // The explicit size lets a body contain zero bytes; otherwise libcurl would measure it
        // with strlen().
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(postBody_.size()));
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, postBody_.data());
        // For forms libcurl's own default, application/x-www-form-urlencoded, is already right.
        if (request_.form.empty() && !request_.contentType.empty()) {
            headersOk = headersOk && addHeader("Content-Type: " + request_.contentType);
        }
        // Servers that ignore the 100-continue handshake would cost a second per large form.
        headersOk = headersOk && addHeader("Expect:");
    } else {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    }
    // Saved before the failure test so that FreeTransfer() also releases a partly built list.
    // libcurl does not copy the list, so it must last as long as the handle.
    headerList_ = headers;
    if (!headersOk) {
        return "Out of memory for request headers";
    }
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
    return {};
}

void HttpOperation::FreeTransfer() {
    if (easy_ != nullptr) {
        // A handle has to leave the multi handle before it is cleaned up. The header list and post
        // body go only after that, since libcurl may read them until then.
        if (client_ != nullptr && client_->multi_ != nullptr) {
            curl_multi_remove_handle(static_cast<CURLM*>(client_->multi_), easy_);
        }
        curl_easy_cleanup(easy_);
        easy_ = nullptr;
    }
    if (headerList_ != nullptr) {
        curl_slist_free_all(static_cast<curl_slist*>(headerList_));
        headerList_ = nullptr;
    }
    std::string().swap(postBody_);
}

// Only records the outcome; the callback is left to Deliver().
void HttpOperation::Fail(HttpErrorKind kind, std::string error) {
    done_ = true;
    errorKind_ = kind;
    error_ = std::move(error);
}

void HttpOperation::Complete(int curlResult) {
    auto result = static_cast<CURLcode>(curlResult);
    long status = 0;
    // Everything needed from the handle is read before FreeTransfer() destroys it.
    curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
    status_ = status;
    const char* scheme = nullptr;
    curl_easy_getinfo(easy_, CURLINFO_SCHEME, &scheme);
    bool overTls = scheme != nullptr && strcasecmp(scheme, "https") == 0;
    // The error buffer holds the specific message when libcurl wrote one; otherwise the generic
    // text for the code is used.
    std::string detail = curlError_[0] != '\0' ? std::string(curlError_.data())
                                               : std::string(curl_easy_strerror(result));
    FreeTransfer();
    done_ = true;

    // The two flags come before the result code, because libcurl reports these stops only as a
    // general TLS or write error and the real reason would be lost.
    if (certificateRejected_) {
        Fail(HttpErrorKind::CertificateRejected, "Certificate rejected by the certificate check");
        return;
    }
    if (tooLarge_) {
        Fail(HttpErrorKind::TooLarge,
             "Reply larger than " + std::to_string(request_.maxResponseBytes) + " bytes");
        return;
    }
    // Only transport failures end here. A 404 is CURLE_OK to libcurl and is handled by status
    // further down, with its body kept.
    switch (result) {
        case CURLE_OK:
            break;
        case CURLE_OPERATION_TIMEDOUT:
            Fail(HttpErrorKind::Timeout, "Request timeout: " + detail);
            return;
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
            Fail(HttpErrorKind::Connection, "Cannot resolve destination host: " + detail);
            return;
        case CURLE_COULDNT_CONNECT:
            Fail(HttpErrorKind::Connection, "Cannot connect to destination host: " + detail);
            return;
        case CURLE_GOT_NOTHING:
        case CURLE_PARTIAL_FILE:
        case CURLE_RECV_ERROR:
        case CURLE_SEND_ERROR:
            Fail(HttpErrorKind::Connection, "Connection lost: " + detail);
            return;
        case CURLE_PEER_FAILED_VERIFICATION:
            Fail(HttpErrorKind::Tls, "Unable to verify the server certificate: " + detail);
            return;
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_ISSUER_ERROR:
        case CURLE_SSL_INVALIDCERTSTATUS:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        case CURLE_SSL_CRL_BADFILE:
        case CURLE_USE_SSL_FAILED:
            Fail(HttpErrorKind::Tls, "TLS failure: " + detail);
            return;
        case CURLE_URL_MALFORMAT:
        case CURLE_UNSUPPORTED_PROTOCOL:
            Fail(HttpErrorKind::Other, "Invalid URL: " + detail);
            return;
        default:
            Fail(HttpErrorKind::Other, detail);
            return;
    }
    // A successful transfer is still refused if no handshake reached the check.
    if (request_.certificateCheck && overTls && !certificateChecked_) {
        Fail(HttpErrorKind::CertificateRejected, "Server certificate was not checked");
        return;
    }
    if (status_ >= 400) {
        // The status line as the server sent it, e.g. "HTTP/1.1 500 Internal Server Error".
        std::string line = statusLine_;
        // A reason exists only after a second space. "HTTP/1.1 404 Not Found" is kept as it is,
        // while "HTTP/2 404" has one space and is rebuilt as "HTTP/2 404 Not Found".
        std::size_t firstSpace = line.find(' ');
        bool hasReason =
            firstSpace != std::string::npos && line.find(' ', firstSpace + 1) != std::string::npos;
        if (!hasReason) {
            std::string version = firstSpace != std::string::npos ? line.substr(0, firstSpace)
                                                                  : std::string("HTTP/1.1");
            line = version + " " + std::to_string(status_);
            if (*ReasonPhrase(status_) != '\0') {
                line += std::string(" ") + ReasonPhrase(status_);
            }
        }
        Fail(HttpErrorKind::Http, line);
    }
}

void HttpOperation::Deliver() {
    if (!done_ || !onDone_) {
        return;
    }
    // Moved to a local first, so the callback runs at most once and stays alive if it calls
    // Release() on this operation. A moved-from std::function has no specified content, hence the
    // explicit null.
    Callback callback = std::move(onDone_);
    onDone_ = nullptr;
    try {
        // An exception is logged and stops here, so it cannot escape into the caller of Deliver().
        callback(*this);
    } catch (const std::exception& e) {
        Log::Exception(std::string("Exception in an HTTP callback: ") + e.what());
    } catch (...) {
        Log::Exception("Exception in an HTTP callback");
    }
}

}  // namespace engine
