#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/Response.h"
#include "engine/net/HttpRequest.h"

namespace Tarsel {

// Usage events, all sent to the service "eventRegister". The callbacks are optional.
class EventsDB {
public:
    using Callback = std::function<void(const Response&, bool)>;

    static void Register(const std::string& action, Callback onFinish = nullptr);
    // A game start; a second one within 2 s of game time is not sent.
    static void RegisterGameStart(Callback onFinish = nullptr);
    static void RegisterShot(Callback onFinish = nullptr);
    static void RegisterPurchase(const std::string& action, const std::string& currency,
                                 const std::string& product, std::int32_t quantity,
                                 Callback onFinish = nullptr);

    // The fields every usage event starts with: the local user, the action, the scene, the app.
    static engine::HttpFields CreateEventFormBase(const std::string& action);
    // Sends a usage event's form to "eventRegister" (with its retries).
    static void Send(engine::HttpFields form, Callback onFinish = nullptr);
};

}  // namespace Tarsel
