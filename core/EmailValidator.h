#pragma once

#include <functional>
#include <string>

#include "core/ServiceBase.h"
#include "engine/net/Record.h"

namespace Tarsel {

class GameConfig;

// Client of an outside e-mail validation service. Its address and access key are settings,
// empty unless configured; the key is never logged.
class EmailValidator : public ServiceBase {
public:
    // The validation service's reply.
    struct Response {
        int status = 0;
        int ratelimit_remain = 0;
        int ratelimit_seconds = 0;
        std::string info;
        std::string details;
        bool freemail = false;
    };
    using Callback = std::function<void(const Tarsel::Response&, const Response&)>;

    std::string serviceURL;
    std::string apiKey;

    void Configure(const GameConfig& config);

    // Posts "EmailAddress" and "APIKey" to serviceURL.
    void Validate(const std::string& email, Callback onFinish);
};

ENGINE_RECORD(EmailValidator::Response, status, ratelimit_remain, ratelimit_seconds, info, details,
              freemail);

}  // namespace Tarsel
