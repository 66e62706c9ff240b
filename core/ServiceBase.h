#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "core/Response.h"
#include "core/Services.h"
#include "engine/core/Component.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/Json.h"
#include "engine/net/Record.h"

namespace Tarsel {

// A plain form post to any address, without the services' version field, request key or
// retries; the whole reply body is read into a record.
class ServiceBase : public engine::Component {
public:
    using JsonReader = std::function<std::optional<std::string>(const engine::Json&)>;

    template <class T>
    void Request(Services::Form form, std::string url, Services::Callback<T> onFinish);

    void DownloadURL(engine::HttpRequest request, Services::DownloadCallback onFinish);

    // A request error gives "Network error"; a reply that is missing, not JSON or not a record
    // gives "Unknown error"; otherwise Ok with no message.
    static Response ReadReply(engine::HttpOperation& reply, const JsonReader& read);
};

template <class T>
void ServiceBase::Request(Services::Form form, std::string url, Services::Callback<T> onFinish) {
    DownloadURL(engine::HttpRequest::Post(std::move(url), std::move(form)),
                [onFinish = std::move(onFinish)](engine::HttpOperation& reply) {
                    T payload{};
                    Response response = ReadReply(reply, [&payload](const engine::Json& json) {
                        return engine::FromJson(json, payload);
                    });
                    if (onFinish) {
                        onFinish(response, payload);
                    }
                });
}

}  // namespace Tarsel
