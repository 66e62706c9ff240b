#include "server/ServiceReply.h"

#include <charconv>

namespace golfserver {

ServiceReply ServiceReply::Float(double value) {
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return {"ok", std::string(text, result.ptr)};
}

std::string ServiceReply::ToJson() const {
    nlohmann::ordered_json reply;
    reply["status"] = status;
    reply["msg"] = msg;
    // A reason that is not UTF-8 must still become a reply, never an exception.
    return reply.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace golfserver
