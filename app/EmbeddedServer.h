#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "server/GolfServer.h"

namespace Tarsel::App {

// The stand-in web services started inside the game when no service root is configured, so
// the game plays on a machine with nothing else running. It serves on a free loopback port and
// keeps its database in "server" under the game's data folder.
class EmbeddedServer {
public:
    // A proving text for one run: random, never stored or logged; the game and its embedded
    // server share it in memory.
    static std::string NewProvingText();

    static std::unique_ptr<golfserver::GolfServer> Start(const std::filesystem::path& dataFolder,
                                                         const std::string& provingText,
                                                         golfserver::LocalTicksClock clock = {});
};

}  // namespace Tarsel::App
