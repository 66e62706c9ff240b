/*
 * Builds GET and POST requests and encodes form fields as the text that a POST sends.
 */
#include "engine/net/HttpRequest.h"

#include <curl/curl.h>

#include <new>

namespace engine {

HttpRequest HttpRequest::Get(std::string url) {
    HttpRequest request;
    request.url = std::move(url);
    return request;
}

HttpRequest HttpRequest::Post(std::string url, HttpFields form) {
    HttpRequest request;
    request.method = HttpMethod::Post;
    request.url = std::move(url);
    request.form = std::move(form);
    return request;
}

std::string HttpRequest::Escape(const std::string& text) {
    if (text.empty()) {
        return {};
    }
    // libcurl ignores the handle argument of curl_easy_escape since 7.82.
    char* escaped = curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size()));
    // Throwing keeps an allocation failure from passing as an empty value.
    if (escaped == nullptr) {
        throw std::bad_alloc();
    }
    std::string result(escaped);
    // The text belongs to libcurl's allocator, so it is released with curl_free().
    curl_free(escaped);
    return result;
}

std::string HttpRequest::EncodeForm(const HttpFields& fields) {
    std::string encoded;
    for (const auto& [name, value] : fields) {
        // The separator goes before each pair but the first: {a, "x y"}, {b, "&"} gives
        // "a=x%20y&b=%26".
        if (!encoded.empty()) {
            encoded += '&';
        }
        encoded += Escape(name);
        encoded += '=';
        encoded += Escape(value);
    }
    return encoded;
}

}  // namespace engine
