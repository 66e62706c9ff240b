#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "server/ServerConfig.h"

namespace golfserver {

// The stand-in for the game's web services: an HTTP server over one SQLite file that answers
// the service calls ("services/NAME.php", "auxservices/NAME.php"), the translation files
// ("translations/CODE.txt") and the images ("assets/..."). Every member is safe to call from
// any thread.
class GolfServer {
public:
    // Opens and checks the database (a damaged one is kept aside and replaced), migrates it,
    // binds the port (a port in use is an error) and serves on threads of its own until Stop.
    // Throws std::runtime_error (or a subclass) with the reason when it cannot start.
    static std::unique_ptr<GolfServer> Start(ServerConfig config);

    GolfServer(const GolfServer&) = delete;
    GolfServer& operator=(const GolfServer&) = delete;
    ~GolfServer();

    // Stops serving and closes the database; further calls do nothing.
    void Stop();

    int port() const;
    // The service root: "services/" and the service name follow it directly.
    std::string baseUrl() const;
    // The root of the auxiliary services ("auxservices/" follows it).
    std::string auxRoot() const;
    // The language code and ".txt" follow it.
    std::string translationRoot() const;
    const std::filesystem::path& dataDir() const;

    // Operator settings, for the embedding game and for tests.
    void SetAppVersion(const std::string& platform, const std::string& version,
                       const std::string& message);
    void SetMaintenance(bool underMaintenance);
    void SetWeather(const std::string& course, double windSpeed, double windDirection);
    // The trade-show desk assigns a registered player to a linked kiosk device.
    void AssignEventPlayer(int device, const std::string& userid);
    // The member app's side of a link: the player who offers `code` becomes member `memberId`.
    bool ConfirmMemberCode(const std::string& code, const std::string& memberId);

    static constexpr const char* kDatabaseFile = "golf-server.sqlite";

private:
    struct Impl;
    explicit GolfServer(std::unique_ptr<Impl> impl);

    std::unique_ptr<Impl> impl_;
};

}  // namespace golfserver
