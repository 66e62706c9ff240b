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
    return reply.dump();
}

}  // namespace golfserver
