/*
 * Runs the game's web services over HTTP and routes each request to a service or a file. Start
 * validates the settings, registers the services, opens and migrates the database and binds the
 * port; only then does the HTTP front begin to serve. On a worker thread of the front, Handle
 * calls Route, which picks the dispatcher or a file by method and path prefix, and turns an
 * exception into a 500 reply. The operator calls write to the database in a transaction of their
 * own; they share a mutex with Stop, which ends the HTTP threads before the dispatcher and the
 * database go.
 */
#include "server/GolfServer.h"

#include <algorithm>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "engine/core/DamagedFile.h"
#include "server/BundleFiles.h"
#include "server/Database.h"
#include "server/DatabaseError.h"
#include "server/HttpFront.h"
#include "server/RequestKey.h"
#include "server/SchemaMigrator.h"
#include "server/ServiceDispatcher.h"
#include "server/ServiceRegistry.h"
#include "server/StaticFiles.h"
#include "server/services/AppServices.h"
#include "server/services/EventShowServices.h"
#include "server/services/LearningServices.h"
#include "server/services/MemberAppServices.h"
#include "server/services/ServiceCatalog.h"
#include "server/services/WeatherServices.h"

namespace golfserver {

namespace {

// 1,048,576 bytes. Start uses it as a ceiling: a lower configured limit stays, a higher one is cut
// down to this.
constexpr std::size_t kMaxBody = 1 << 20;
constexpr int kMaxAssetParts = 8;

// The status is 200 whatever the reply says, a refusal included; Route and Handle overwrite it for
// their own 405 and 500 answers.
HttpResponse Answer(const ServiceReply& reply) {
    return {200, "application/json; charset=utf-8", reply.ToJson()};
}

// The host as it must stand in a URL. A wildcard address can be bound but not usefully connected
// to, so the loopback address of its family replaces it. An IPv6 literal needs brackets to keep
// its colons apart from the port: "::1" becomes "[::1]", while "localhost" stays as it is.
std::string UrlHost(const std::string& host) {
    if (host.empty() || host == "0.0.0.0") {
        return "127.0.0.1";
    }
    if (host == "::") {
        return "[::1]";
    }
    return host.find(':') != std::string::npos ? "[" + host + "]" : host;
}

// Opens the database and reads it through once. A damaged file is kept aside under a name of its
// own and a new one takes its place, so that one bad sector costs the stored records but not the
// services; the log names the kept file.
std::unique_ptr<Database> OpenChecked(const std::filesystem::path& file,
                                      const std::function<void(const std::string&)>& log) {
    std::string damage;
    try {
        auto db = std::make_unique<Database>(file);
        // Damage shows in two ways, as an exception or as the text QuickCheck returns; both end up
        // in `damage`. Leaving the try block destroys db, so the file is no longer held by it when
        // it is moved.
        auto problem = db->QuickCheck();
        if (!problem) {
            return db;
        }
        damage = *problem;
    } catch (const DatabaseError& e) {
        // Only damage justifies moving the file. Another failure goes on to the caller and leaves
        // the file where it is.
        if (!e.IsDamage()) {
            throw;
        }
        damage = e.what();
    }
    std::error_code ec;
    const auto kept = engine::KeepDamagedFile(file, ec);
    if (ec) {
        throw DatabaseError("the database " + file.string() + " is damaged (" + damage +
                            ") and cannot be moved aside: " + ec.message());
    }
    // The damaged file's write-ahead log belongs to it: left in place, it would be read into the
    // new database.
    for (const char* suffix : {"-wal", "-shm"}) {
        std::filesystem::path side = file;
        side += suffix;
        if (std::filesystem::exists(side, ec)) {
            std::filesystem::path keptSide = kept;
            // The side file gets the kept file's name plus the same suffix, since SQLite pairs a
            // log with its database by name.
            keptSide += suffix;
            std::filesystem::rename(side, keptSide, ec);
            if (ec) {
                std::filesystem::remove(side, ec);
            }
        }
    }
    if (log) {
        log("golf-server: the database " + file.string() + " is damaged (" + damage +
            "); it is kept as " + kept.filename().string() + " and a new one is started");
    }
    return std::make_unique<Database>(file);
}

}  // namespace

// Members are destroyed in reverse order, so if Start throws, http goes first, then the
// dispatcher, then the database it was built over. Keep that order when adding members.
struct GolfServer::Impl {
    ServerConfig config;
    ServiceRegistry registry;
    std::unique_ptr<Database> db;
    std::unique_ptr<ServiceDispatcher> dispatcher;
    std::unique_ptr<HttpFront> http;
    int port = 0;
    std::string baseUrl;
    // Guards `stopped` and keeps db alive during an operator call. Requests do not take it; they
    // are covered by Stop joining the HTTP threads before it resets anything.
    std::mutex stopMutex;
    bool stopped = false;

    // A path that does not resolve, a wrong extension and an unreadable file all give the same
    // 404. With textOnly set, only a ".txt" file is served.
    HttpResponse ServeFile(std::string_view relative, const std::filesystem::path& root,
                           int maxParts, bool textOnly) {
        auto file = StaticFiles::Resolve(root, relative, maxParts);
        if (file && textOnly && file->extension() != ".txt") {
            file.reset();
        }
        std::optional<std::string> content;
        if (file) {
            content = StaticFiles::Read(*file);
        }
        if (!content) {
            return {404, "text/plain; charset=utf-8", "not found"};
        }
        return {200, StaticFiles::ContentType(*file), std::move(*content)};
    }

    HttpResponse ServeService(ServiceRoot root, std::string_view file, const HttpRequest& req) {
        return Answer(
            dispatcher->Dispatch(root, file, req.query, req.Header("Content-Type"), req.body));
    }

    // The path arrives percent-decoded and without its query. The prefix is cut off before the
    // rest is handed on: "/services/a.php" reaches the dispatcher as "a.php" with
    // ServiceRoot::Main. HEAD takes the same way as GET, because the front leaves the body out
    // when it writes. What matches no branch, other methods included, ends in the 404.
    HttpResponse Route(const HttpRequest& req) {
        constexpr std::string_view kMain = "/services/";
        constexpr std::string_view kAux = "/auxservices/";
        constexpr std::string_view kTranslations = "/translations/";
        constexpr std::string_view kAssets = "/assets/";
        const std::string_view path = req.path;
        const bool main = path.starts_with(kMain);
        const bool aux = path.starts_with(kAux);
        if (req.method == "POST") {
            if (main) {
                return ServeService(ServiceRoot::Main, path.substr(kMain.size()), req);
            }
            if (aux) {
                return ServeService(ServiceRoot::Aux, path.substr(kAux.size()), req);
            }
        } else if (req.method == "GET" || req.method == "HEAD") {
            if (main || aux) {
                HttpResponse refused = Answer(ServiceReply::Refusal("services take POST requests"));
                refused.status = 405;
                return refused;
            }
            if (path.starts_with(kTranslations)) {
                return ServeFile(path.substr(kTranslations.size()), config.dataDir / "translations",
                                 1, true);
            }
            if (path == "/assetfiles") {
                return {200, "application/json",
                        BundleFiles::Listing(config.dataDir / "assets" / "bundles")};
            }
            if (path.starts_with(kAssets)) {
                return ServeFile(path.substr(kAssets.size()), config.dataDir / "assets",
                                 kMaxAssetParts, false);
            }
        }
        return {404, "text/plain; charset=utf-8", "not found"};
    }

    // The exception's text goes to the log only; the client gets a fixed message in the services'
    // JSON form.
    HttpResponse Handle(const HttpRequest& req) {
        try {
            return Route(req);
        } catch (const std::exception& e) {
            if (config.log) {
                config.log(std::string("golf-server: request failed: ") + e.what());
            }
        } catch (...) {
            if (config.log) {
                config.log("golf-server: request failed: unknown failure");
            }
        }
        HttpResponse failed = Answer(ServiceReply::Refusal("internal error"));
        failed.status = 500;
        return failed;
    }
};

std::unique_ptr<GolfServer> GolfServer::Start(ServerConfig config) {
    if (config.dataDir.empty()) {
        throw std::invalid_argument("golf-server: no data folder given");
    }
    if (config.provingText.empty()) {
        throw std::invalid_argument("golf-server: no proving text given");
    }
    if (config.port < 0 || config.port > 65535) {
        throw std::invalid_argument("golf-server: port out of range");
    }
    // Built while `config` still holds the text: the settings are moved into impl further down.
    RequestKey key(config.provingText);
    if (!config.clock) {
        config.clock = &ServerClock::SystemLocalTicks;
    }

    auto impl = std::make_unique<Impl>();
    impl->config = std::move(config);
    // A reference into the heap-allocated Impl, so it stays valid for the rest of Start.
    const auto& dir = impl->config.dataDir;
    std::filesystem::create_directories(dir);
    std::filesystem::create_directories(dir / "translations");
    std::filesystem::create_directories(dir / "assets");

    // Registration comes before the migration, because the schema to apply is read from the
    // registry.
    ServiceCatalog::RegisterAll(impl->registry);
    LearningServices::InstallShippedLessons(dir);
    LearningServices::Register(impl->registry, dir);
    impl->db = OpenChecked(dir / kDatabaseFile, impl->config.log);
    SchemaMigrator::Apply(*impl->db, impl->registry.Schema());
    impl->dispatcher = std::make_unique<ServiceDispatcher>(
        impl->registry, *impl->db, std::move(key), impl->config.clock, impl->config.log);

    const auto& host = impl->config.host;
    HttpLimits limits = impl->config.http;
    limits.maxBody = std::min(limits.maxBody, kMaxBody);
    // The handler keeps a plain pointer to Impl. It holds because the HTTP threads are joined
    // before Impl is destroyed.
    Impl* raw = impl.get();
    try {
        impl->http = std::make_unique<HttpFront>(
            host, impl->config.port, limits,
            [raw](const HttpRequest& req) { return raw->Handle(req); },
            impl->config.connectionClock);
    } catch (const std::runtime_error& e) {
        throw std::runtime_error(std::string("golf-server: ") + e.what());
    }
    // The constructor has bound the port but serves nobody yet. With port 0 configured, the real
    // number is known only now, and it has to be in baseUrl before the first request can run.
    impl->port = impl->http->port();
    impl->baseUrl = "http://" + UrlHost(host) + ":" + std::to_string(impl->port) + "/";
    impl->http->Start();
    return std::unique_ptr<GolfServer>(new GolfServer(std::move(impl)));
}

GolfServer::GolfServer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

GolfServer::~GolfServer() {
    Stop();
}

// Holds the mutex throughout, so an operator call made meanwhile waits, then finds no database and
// does nothing.
void GolfServer::Stop() {
    std::lock_guard lock(impl_->stopMutex);
    if (impl_->stopped) {
        return;
    }
    impl_->stopped = true;
    if (impl_->http) {
        impl_->http->Stop();
    }
    // The front's Stop has joined its workers, so no request can still be using these two. The
    // dispatcher goes before the database it was given.
    impl_->dispatcher.reset();
    impl_->db.reset();
}

// Takes no lock: the port, the base URL and the settings do not change once Start has returned.
int GolfServer::port() const {
    return impl_->port;
}

std::string GolfServer::baseUrl() const {
    return impl_->baseUrl;
}

std::string GolfServer::auxRoot() const {
    return impl_->baseUrl;
}

// The ending must match the prefix Route tests for translation files.
std::string GolfServer::translationRoot() const {
    return impl_->baseUrl + "translations/";
}

const std::filesystem::path& GolfServer::dataDir() const {
    return impl_->config.dataDir;
}

// Like the other operator calls, runs in one transaction under the stop mutex, and silently does
// nothing once the server is stopped.
void GolfServer::SetAppVersion(const std::string& platform, const std::string& version,
                               const std::string& message) {
    std::lock_guard lock(impl_->stopMutex);
    if (impl_->db) {
        impl_->db->Transaction(
            [&](Database& tx) { AppServices::SetVersion(tx, platform, version, message); });
    }
}

void GolfServer::SetMaintenance(bool underMaintenance) {
    std::lock_guard lock(impl_->stopMutex);
    if (impl_->db) {
        impl_->db->Transaction(
            [&](Database& tx) { AppServices::SetMaintenance(tx, underMaintenance); });
    }
}

// The result leaves the transaction through the captured variable; it stays false when the server
// has been stopped.
bool GolfServer::ConfirmMemberCode(const std::string& code, const std::string& memberId) {
    std::lock_guard lock(impl_->stopMutex);
    bool confirmed = false;
    if (impl_->db) {
        impl_->db->Transaction([&](Database& tx) {
            confirmed = MemberAppServices::ConfirmCode(tx, code, memberId, impl_->config.clock());
        });
    }
    return confirmed;
}

void GolfServer::SetWeather(const std::string& course, double windSpeed, double windDirection) {
    std::lock_guard lock(impl_->stopMutex);
    if (impl_->db) {
        impl_->db->Transaction([&](Database& tx) {
            WeatherServices::SetWeather(tx, course, windSpeed, windDirection);
        });
    }
}

void GolfServer::AssignEventPlayer(int device, const std::string& userid) {
    std::lock_guard lock(impl_->stopMutex);
    if (impl_->db) {
        impl_->db->Transaction(
            [&](Database& tx) { EventShowServices::AssignPlayer(tx, device, userid); });
    }
}

}  // namespace golfserver
