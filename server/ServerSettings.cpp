/*
 * Reads a JSON object from a file and lays its values over an existing ServerConfig. Settings the
 * file leaves out keep the values the caller passed in.
 */
#include "server/ServerSettings.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <stdexcept>

namespace golfserver {

void ServerSettings::Load(const std::filesystem::path& file, ServerConfig& config) {
    const std::string where = "settings file " + file.string();
    std::ifstream in(file);
    if (!in) {
        throw std::runtime_error("cannot read the " + where);
    }
    // With exceptions turned off, a syntax error yields a discarded value, which the next test
    // reports together with valid JSON that is not an object.
    const auto settings = nlohmann::json::parse(in, nullptr, false);
    if (settings.is_discarded() || !settings.is_object()) {
        throw std::runtime_error("the " + where + " is not a JSON object");
    }
    for (const auto& [name, value] : settings.items()) {
        const bool text = value.is_string();
        if (name == "dataDir" && text) {
            config.dataDir = value.get<std::string>();
        } else if (name == "provingText" && text) {
            config.provingText = value.get<std::string>();
        } else if (name == "host" && text) {
            config.host = value.get<std::string>();
        } else if (name == "port" && value.is_number_integer()) {
            // Read wide and range-checked before narrowing to int. 0 is accepted and means a free
            // port.
            const auto port = value.get<long long>();
            if (port < 0 || port > 65535) {
                throw std::runtime_error("the " + where + " has a port out of range");
            }
            config.port = static_cast<int>(port);
        } else {
            // A known name with the wrong type also lands here, such as a port written as "80" or
            // 80.0.
            throw std::runtime_error("the " + where + " has an unknown or mistyped setting \"" +
                                     name + "\"");
        }
    }
}

}  // namespace golfserver
