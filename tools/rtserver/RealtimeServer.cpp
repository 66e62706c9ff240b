// golf-rt-server: the room service of online play as a process of its own, for devices on
// other machines (golf --realtime HOST:PORT). It listens on the loopback address unless told
// otherwise.
#include <atomic>
#include <charconv>
#include <chrono>
#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/net/realtime/EnetHubServer.h"
#include "engine/net/realtime/RealtimeHub.h"

namespace {

// Written by the signal handler and read by the main loop, hence atomic.
std::atomic<bool> stopping{false};

// Does no more than set the flag, as little else is allowed inside a signal handler; the loop in
// main does the actual stopping.
void Stop(int) {
    stopping = true;
}

const char* kUsage =
    "Usage: golf-rt-server [options]\n"
    "  --host ADDRESS  address to listen on (default 127.0.0.1, this machine only)\n"
    "  --port N        UDP port (default 5056; 0 picks a free one)\n"
    "  --max-packet N  largest packet a device may send, in bytes (default 65536)\n"
    "  --max-rate N    most packets a device may send in a second (default 600)\n"
    "  --help          show this text\n";

// The whole text must be a number within the bounds, both included: "80x", "+80" and an empty text
// are refused. out changes only on success.
bool ParseNumber(const std::string& text, long long low, long long high, long long& out) {
    long long value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || value < low || value > high) {
        return false;
    }
    out = value;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    engine::EnetHubServer::Settings settings;
    const std::vector<std::string> args(argv + 1, argv + argc);
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            std::cout << kUsage;
            return 0;
        }
        if (i + 1 >= args.size()) {
            std::cerr << "golf-rt-server: " << arg << " needs a value\n" << kUsage;
            return 2;
        }
        const std::string& value = args[++i];
        long long number = 0;
        if (arg == "--host") {
            // A number that is out of range makes its condition false and falls through to the
            // last branch, so a bad value and an unknown option get the same message.
            settings.host = value;
        } else if (arg == "--port" && ParseNumber(value, 0, 65535, number)) {
            // The range check above guarantees that the number fits in 16 bits.
            settings.port = static_cast<std::uint16_t>(number);
        } else if (arg == "--max-packet" && ParseNumber(value, 64, 1 << 24, number)) {
            settings.maxPacketBytes = static_cast<std::size_t>(number);
        } else if (arg == "--max-rate" && ParseNumber(value, 1, 1000000, number)) {
            settings.maxPacketsPerSecond = static_cast<int>(number);
        } else {
            std::cerr << "golf-rt-server: bad option " << arg << " " << value << "\n" << kUsage;
            return 2;
        }
    }
    const auto started = std::chrono::steady_clock::now();
    // The hub's clock gives milliseconds since start-up. It is a steady clock, so changing the
    // system time does not make it jump.
    engine::RealtimeHub hub([started] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now() - started)
            .count();
    });
    // Built on the hub and declared after it, so the server is destroyed first.
    engine::EnetHubServer server(hub, settings);
    if (!server.Start()) {
        return 1;
    }
    // The handlers are in place before the line below is printed, so a launcher that has seen it
    // can end the process through the normal exit. That line shows the server's own port because
    // port 0 in the settings leaves the choice open, and it is flushed so that it gets through a
    // pipe at once.
    std::signal(SIGINT, Stop);
    std::signal(SIGTERM, Stop);
    // The line a launcher waits for before it starts the devices.
    std::cout << "golf-rt-server listening on " << settings.host << ":" << server.port()
              << std::endl;
    // The flag is read between calls, so a stop request takes effect once the current Service call
    // returns.
    while (!stopping) {
        server.Service(10);
    }
    return 0;
}
