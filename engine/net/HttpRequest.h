#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

enum class HttpMethod { Get, Post };

using HttpFields = std::vector<std::pair<std::string, std::string>>;

// Receives the server's leaf certificate (DER) during the TLS handshake, after the chain has been
// validated; returning false rejects the connection.
using HttpCertificateCheck =
    std::function<bool(const std::vector<unsigned char>& leafCertificateDer)>;

// One HTTP request as the game prepares it. A POST sends `form` url-encoded in field order, or,
// when `form` is empty, `body` with `contentType`.
struct HttpRequest {
    HttpMethod method = HttpMethod::Get;
    std::string url;
    HttpFields form;
    std::string body;
    std::string contentType;
    HttpFields headers;
    // The total time-out also counts time spent waiting for a free connection. Zero: libcurl's
    // default for connecting (300 s), no limit for the total.
    std::chrono::milliseconds connectTimeout{15000};
    std::chrono::milliseconds timeout{60000};
    int maxRedirects = 8;
    // A reply whose headers and body together grow past this ends with a TooLarge error, so a
    // broken or hostile server cannot fill the memory. Zero: no limit.
    std::size_t maxResponseBytes = std::size_t{32} << 20;
    // With a check the request must be https and follows no redirects: a followed redirect may
    // land on a kept connection whose handshake the check never saw.
    HttpCertificateCheck certificateCheck;

    static HttpRequest Get(std::string url);
    static HttpRequest Post(std::string url, HttpFields form);

    // The application/x-www-form-urlencoded text of `fields`, in their order.
    static std::string EncodeForm(const HttpFields& fields);
    // Percent-encodes everything but unreserved characters (RFC 3986).
    static std::string Escape(const std::string& text);
};

}  // namespace engine
