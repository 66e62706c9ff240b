#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "core/Response.h"
#include "core/Services.h"
#include "core/SingletonComponent.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/Json.h"
#include "engine/net/Record.h"

namespace Vantor {

// A form post to any address, answered in the services' reply format ("status" and "msg"),
// without version field, request key or retries. A reply whose "status" is not "ok" is a
// refusal and answers Error with the reply's "msg" as details.
class GenericService : public Tarsel::SingletonComponent<GenericService> {
public:
    using MessageReader = std::function<std::optional<std::string>(const std::string& msg)>;

    template <class T>
    void Request(Tarsel::Services::Form form, std::string url,
                 Tarsel::Services::Callback<T> onFinish, bool parseJSON = false);

    void DownloadURL(engine::HttpRequest request, Tarsel::Services::DownloadCallback onFinish);

    // With a reader, an accepted "msg" other than "null" is handed to it.
    static Tarsel::Response ReadReply(engine::HttpOperation& reply, const MessageReader& read);
};

template <class T>
void GenericService::Request(Tarsel::Services::Form form, std::string url,
                             Tarsel::Services::Callback<T> onFinish, bool parseJSON) {
    DownloadURL(engine::HttpRequest::Post(std::move(url), std::move(form)),
                [onFinish = std::move(onFinish), parseJSON](engine::HttpOperation& reply) {
                    T payload{};
                    MessageReader read;
                    if (parseJSON) {
                        read = [&payload](const std::string& msg) -> std::optional<std::string> {
                            if (auto error = engine::FromJsonText(msg, payload)) {
                                return "PayloadReadError: " + *error;
                            }
                            return std::nullopt;
                        };
                    }
                    Tarsel::Response response = ReadReply(reply, read);
                    if (!response.IsOk()) {
                        payload = T{};
                    }
                    if (onFinish) {
                        onFinish(response, payload);
                    }
                });
}

}  // namespace Vantor
