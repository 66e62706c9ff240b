// golf-server: the stand-in web services on their own, for playing against or looking into.

#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <string>
#include <string_view>

#include "server/Form.h"
#include "server/GolfServer.h"
#include "server/ServerSettings.h"

namespace {

// Goes to standard output for --help and to standard error after a bad command line.
constexpr const char* kUsage =
    "usage: golf-server [--port N] [--host HOST] [--data-dir DIR]\n"
    "                   [--proving-text TEXT | --settings FILE]\n"
    "  --port N           port to listen on; 0 (the default) picks a free one\n"
    "  --host HOST        address to listen on (default 127.0.0.1)\n"
    "  --data-dir DIR     database, translations/ and assets/ (default ./golf-server-data)\n"
    "  --proving-text T   the request-key proving text shared with the game\n"
    "  --settings FILE    JSON object with dataDir, provingText, host, port; options given\n"
    "                     on the command line win\n";

// Returns the exit code for main to pass on: 2 stands for a bad command line or settings file, 1
// for a server that could not start, 0 for help or a normal stop.
int Usage(const std::string& problem) {
    std::cerr << "golf-server: " << problem << "\n" << kUsage;
    return 2;
}

}  // namespace

// Settings come in three layers: the defaults, then the settings file, then the command line.
// After that the server runs until SIGINT or SIGTERM arrives.
int main(int argc, char** argv) {
    golfserver::ServerConfig config;
    config.dataDir = "golf-server-data";
    // Options are kept apart until the file has been read, so they win wherever --settings stands
    // on the command line.
    golfserver::ServerConfig overrides;
    // Port 0 is a valid choice, so the value alone cannot tell whether the option was given.
    bool portGiven = false;
    bool hostGiven = false;
    std::string settingsFile;

    for (int i = 1; i < argc; ++i) {
        const std::string_view option = argv[i];
        // Tested before the check for a value, since help takes none.
        if (option == "--help" || option == "-h") {
            std::cout << kUsage;
            return 0;
        }
        if (i + 1 >= argc) {
            return Usage("missing value after " + std::string(option));
        }
        // Takes the next word whatever it looks like, so a value may begin with "--".
        const std::string value = argv[++i];
        if (option == "--port") {
            const auto port = golfserver::Form::ParseInt32(value);
            if (!port || *port < 0 || *port > 65535) {
                return Usage("bad port " + value);
            }
            overrides.port = *port;
            portGiven = true;
        } else if (option == "--host") {
            overrides.host = value;
            hostGiven = true;
        } else if (option == "--data-dir") {
            overrides.dataDir = value;
        } else if (option == "--proving-text") {
            overrides.provingText = value;
        } else if (option == "--settings") {
            settingsFile = value;
        } else {
            return Usage("unknown option " + std::string(option));
        }
    }

    try {
        if (!settingsFile.empty()) {
            golfserver::ServerSettings::Load(settingsFile, config);
        }
    } catch (const std::exception& e) {
        std::cerr << "golf-server: " << e.what() << "\n";
        return 2;
    }
    if (portGiven) {
        config.port = overrides.port;
    }
    if (hostGiven) {
        config.host = overrides.host;
    }
    // The data folder and the proving text have no flag: an empty value counts as not given and
    // leaves the earlier layer in place.
    if (!overrides.dataDir.empty()) {
        config.dataDir = overrides.dataDir;
    }
    if (!overrides.provingText.empty()) {
        config.provingText = overrides.provingText;
    }
    // Can only be checked once the layers are merged, as either the file or the command line may
    // supply the text.
    if (config.provingText.empty()) {
        return Usage("a proving text is needed (--proving-text or --settings)");
    }
    // Log lines go to standard error, apart from the two status lines on standard output.
    config.log = [](const std::string& line) { std::cerr << line << std::endl; };

    // The server's threads inherit this mask, so the signals reach only the wait below.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // Has to come before Start, since a thread takes over the mask in force when it is created.
    // sigwait also needs the signals blocked, or their default action would end the process
    // without Stop.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    std::unique_ptr<golfserver::GolfServer> server;
    try {
        server = golfserver::GolfServer::Start(config);
    } catch (const std::exception& e) {
        std::string_view reason = e.what();
        // A reason that already carries the program's prefix loses it, 13 characters long, so that
        // it does not appear twice in the line.
        if (reason.starts_with("golf-server: ")) {
            reason.remove_prefix(13);
        }
        std::cerr << "golf-server: cannot start: " << reason << "\n";
        return 1;
    }
    // std::endl flushes, so a program reading this output through a pipe gets the address at once.
    std::cout << "golf-server: serving " << server->baseUrl() << std::endl;

    int received = 0;
    // Blocks the main thread until one of the two signals arrives; either one leads to the same
    // stop.
    sigwait(&stopSignals, &received);
    server->Stop();
    std::cout << "golf-server: stopped" << std::endl;
    return 0;
}
