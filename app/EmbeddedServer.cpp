/*
 * Makes the random text used to prove requests and starts the game's services inside this process,
 * with their data in a "server" subfolder and their log lines sent on as warnings.
 */
#include "app/EmbeddedServer.h"

#include <openssl/rand.h>

#include <stdexcept>

#include "engine/core/Log.h"

namespace Tarsel::App {

std::string EmbeddedServer::NewProvingText() {
    unsigned char bytes[24];
    if (RAND_bytes(bytes, sizeof bytes) != 1) {
        throw std::runtime_error("no random source for the proving text");
    }
    static const char* digits = "0123456789abcdef";
    std::string text;
    // Each byte gives two hex digits, high half first: 167 becomes "a7". The 24 bytes make 48
    // digits before "{0}", the time's place.
    for (unsigned char b : bytes) {
        text += digits[b >> 4];
        text += digits[b & 15];
    }
    return text + "{0}";
}

std::unique_ptr<golfserver::GolfServer> EmbeddedServer::Start(
    const std::filesystem::path& dataFolder, const std::string& provingText,
    golfserver::LocalTicksClock clock) {
    golfserver::ServerConfig config;
    config.dataDir = dataFolder / "server";
    config.provingText = provingText;
    config.clock = std::move(clock);
    config.log = [](const std::string& line) {
        engine::Log::Warning("Embedded services: " + line);
    };
    std::filesystem::create_directories(config.dataDir);
    return golfserver::GolfServer::Start(std::move(config));
}

}  // namespace Tarsel::App
