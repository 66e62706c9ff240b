#pragma once

#include <filesystem>

#include "server/ServerConfig.h"

namespace golfserver {

// A settings file for golf-server: a JSON object with any of "dataDir", "provingText", "host"
// and "port". Keeping the proving text in a file keeps it off the command line.
class ServerSettings {
public:
    // Throws std::runtime_error naming the file and the problem.
    static void Load(const std::filesystem::path& file, ServerConfig& config);
};

}  // namespace golfserver
