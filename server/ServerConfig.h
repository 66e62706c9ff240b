#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "server/HttpFront.h"
#include "server/ServerClock.h"

namespace golfserver {

// How a server is started. The proving text is shared with the client and is a setting: the
// server has no built-in value for it.
struct ServerConfig {
    // Holds the database file, "translations/" and "assets/"; created when missing.
    std::filesystem::path dataDir;
    std::string provingText;
    std::string host = "127.0.0.1";
    // 0 picks a free port.
    int port = 0;
    // Local ticks now; empty means the machine's local clock.
    LocalTicksClock clock;
    // Receives one line per refused or failed request; empty means silent.
    std::function<void(const std::string&)> log;
    // Deadlines, idle time and caps of client connections.
    HttpLimits http;
    // The clock those deadlines are read from; empty means the machine's steady clock.
    MonotonicClock connectionClock;
};

}  // namespace golfserver
