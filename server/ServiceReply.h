#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace golfserver {

// The reply of every service: {"status": "ok" or another word, "msg": a text}. Records travel as
// JSON text inside "msg".
struct ServiceReply {
    std::string status;
    std::string msg;

    static ServiceReply Text(std::string text) { return {"ok", std::move(text)}; }
    static ServiceReply Bool(bool value) { return {"ok", value ? "true" : "false"}; }
    static ServiceReply Int(long long value) { return {"ok", std::to_string(value)}; }
    // The shortest text that reads back as the same number, with "." as the decimal mark.
    static ServiceReply Float(double value);
    static ServiceReply Record(const nlohmann::ordered_json& record) {
        return {"ok", record.dump()};
    }
    static ServiceReply Refusal(std::string reason) { return {"error", std::move(reason)}; }

    bool IsOk() const { return status == "ok"; }
    std::string ToJson() const;
};

}  // namespace golfserver
