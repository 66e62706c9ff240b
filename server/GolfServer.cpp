#include "server/GolfServer.h"

#include <httplib.h>
#include <sys/socket.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "engine/core/DamagedFile.h"
#include "server/Database.h"
#include "server/DatabaseError.h"
#include "server/RequestKey.h"
#include "server/SchemaMigrator.h"
#include "server/ServiceDispatcher.h"
#include "server/ServiceRegistry.h"
#include "server/StaticFiles.h"
#include "server/services/AppServices.h"
#include "server/services/ServiceCatalog.h"
#include "server/services/WeatherServices.h"

namespace golfserver {

namespace {

constexpr std::size_t kMaxBody = 1 << 20;
constexpr int kMaxAssetParts = 8;
// Connections waiting to be accepted: a burst of players logging in at once must not be reset.
constexpr int kListenBacklog = 1024;
// Each connection holds a worker while its request arrives: enough of them that a handful of
// slow clients cannot take them all.
constexpr std::size_t kWorkers = 96;

void Answer(httplib::Response& res, const ServiceReply& reply) {
    res.set_content(reply.ToJson(), "application/json; charset=utf-8");
}

std::string QueryOf(const std::string& target) {
    const std::size_t mark = target.find('?');
    return mark == std::string::npos ? std::string() : target.substr(mark + 1);
}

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
        auto problem = db->QuickCheck();
        if (!problem) {
            return db;
        }
        damage = *problem;
    } catch (const DatabaseError& e) {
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
    if (log) {
        log("golf-server: the database " + file.string() + " is damaged (" + damage +
            "); it is kept as " + kept.filename().string() + " and a new one is started");
    }
    return std::make_unique<Database>(file);
}

}  // namespace

struct GolfServer::Impl {
    ServerConfig config;
    ServiceRegistry registry;
    std::unique_ptr<Database> db;
    std::unique_ptr<ServiceDispatcher> dispatcher;
    httplib::Server http;
    std::thread thread;
    std::atomic<bool> finished{false};
    int port = 0;
    std::string baseUrl;
    std::mutex stopMutex;
    bool stopped = false;
    int listenSocket = -1;

    void ServeFile(const httplib::Request& req, httplib::Response& res,
                   const std::filesystem::path& root, int maxParts, bool textOnly) {
        const std::string relative = req.matches[1];
        auto file = StaticFiles::Resolve(root, relative, maxParts);
        if (file && textOnly && file->extension() != ".txt") {
            file.reset();
        }
        std::optional<std::string> content;
        if (file) {
            content = StaticFiles::Read(*file);
        }
        if (!content) {
            res.status = 404;
            res.set_content("not found", "text/plain; charset=utf-8");
            return;
        }
        res.set_content(std::move(*content), StaticFiles::ContentType(*file));
    }

    void ServeService(ServiceRoot root, const httplib::Request& req, httplib::Response& res,
                      const httplib::ContentReader& reader) {
        std::string body;
        bool read = false;
        if (req.is_multipart_form_data()) {
            // Not a form the services take; drained so the connection stays usable.
            read = reader([](const httplib::MultipartFormData&) { return true; },
                          [](const char*, std::size_t) { return true; });
        } else {
            read = reader([&](const char* data, std::size_t length) {
                body.append(data, length);
                return body.size() <= kMaxBody;
            });
        }
        if (!read) {
            res.status = 413;
            Answer(res, ServiceReply::Refusal("the request body is too large or unreadable"));
            return;
        }
        const std::string file = req.matches[1];
        Answer(res, dispatcher->Dispatch(root, file, QueryOf(req.target),
                                         req.get_header_value("Content-Type"), body));
    }

    void Route() {
        // Only SO_REUSEADDR, so that a restart can take the port back from connections in
        // TIME_WAIT. The library would set SO_REUSEPORT, and a second server on the same port
        // would then start and take half of the connections.
        http.set_socket_options([this](int sock) {
            int yes = 1;
            setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
            listenSocket = sock;
        });
        http.new_task_queue = [] { return new httplib::ThreadPool(kWorkers); };
        http.set_read_timeout(std::chrono::seconds(2));
        http.set_payload_max_length(kMaxBody);
        // Idle keep-alive connections hold a worker; keep Stop prompt.
        http.set_keep_alive_timeout(1);
        http.set_tcp_nodelay(true);
        http.Post(R"(/services/(.*))", [this](const httplib::Request& req, httplib::Response& res,
                                              const httplib::ContentReader& reader) {
            ServeService(ServiceRoot::Main, req, res, reader);
        });
        http.Post(R"(/auxservices/(.*))",
                  [this](const httplib::Request& req, httplib::Response& res,
                         const httplib::ContentReader& reader) {
                      ServeService(ServiceRoot::Aux, req, res, reader);
                  });
        const auto notPosted = [](const httplib::Request&, httplib::Response& res) {
            res.status = 405;
            Answer(res, ServiceReply::Refusal("services take POST requests"));
        };
        http.Get(R"(/(aux)?services/(.*))", notPosted);
        const auto translations = config.dataDir / "translations";
        http.Get(R"(/translations/(.*))",
                 [this, translations](const httplib::Request& req, httplib::Response& res) {
                     ServeFile(req, res, translations, 1, true);
                 });
        const auto assets = config.dataDir / "assets";
        http.Get(R"(/assets/(.*))",
                 [this, assets](const httplib::Request& req, httplib::Response& res) {
                     ServeFile(req, res, assets, kMaxAssetParts, false);
                 });
        http.set_exception_handler(
            [this](const httplib::Request&, httplib::Response& res, std::exception_ptr error) {
                std::string what = "unknown failure";
                try {
                    if (error) {
                        std::rethrow_exception(error);
                    }
                } catch (const std::exception& e) {
                    what = e.what();
                } catch (...) {
                }
                if (config.log) {
                    config.log("golf-server: request failed: " + what);
                }
                res.status = 500;
                Answer(res, ServiceReply::Refusal("internal error"));
            });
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
    RequestKey key(config.provingText);
    if (!config.clock) {
        config.clock = &ServerClock::SystemLocalTicks;
    }

    auto impl = std::make_unique<Impl>();
    impl->config = std::move(config);
    const auto& dir = impl->config.dataDir;
    std::filesystem::create_directories(dir);
    std::filesystem::create_directories(dir / "translations");
    std::filesystem::create_directories(dir / "assets");

    ServiceCatalog::RegisterAll(impl->registry);
    impl->db = OpenChecked(dir / kDatabaseFile, impl->config.log);
    SchemaMigrator::Apply(*impl->db, impl->registry.Schema());
    impl->dispatcher = std::make_unique<ServiceDispatcher>(
        impl->registry, *impl->db, std::move(key), impl->config.clock, impl->config.log);
    impl->Route();

    const auto& host = impl->config.host;
    if (impl->config.port == 0) {
        impl->port = impl->http.bind_to_any_port(host);
    } else if (impl->http.bind_to_port(host, impl->config.port)) {
        impl->port = impl->config.port;
    }
    if (impl->port <= 0) {
        throw std::runtime_error("golf-server: cannot listen on " + host + ":" +
                                 std::to_string(impl->config.port) +
                                 " (the port is in use, or the address is not this machine's)");
    }
    // The library listens with a backlog of 5; listening again on the bound socket raises it.
    if (impl->listenSocket >= 0) {
        ::listen(impl->listenSocket, kListenBacklog);
    }
    impl->baseUrl = "http://" + UrlHost(host) + ":" + std::to_string(impl->port) + "/";

    Impl* raw = impl.get();
    impl->thread = std::thread([raw] {
        raw->http.listen_after_bind();
        raw->finished = true;
    });
    // The socket already accepts connections; wait only so that an early Stop reaches a
    // running server (stopping one that has not begun would not end its loop).
    while (!raw->http.is_running() && !raw->finished) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return std::unique_ptr<GolfServer>(new GolfServer(std::move(impl)));
}

GolfServer::GolfServer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

GolfServer::~GolfServer() {
    Stop();
}

void GolfServer::Stop() {
    std::lock_guard lock(impl_->stopMutex);
    if (impl_->stopped) {
        return;
    }
    impl_->stopped = true;
    impl_->http.stop();
    if (impl_->thread.joinable()) {
        impl_->thread.join();
    }
    impl_->dispatcher.reset();
    impl_->db.reset();
}

int GolfServer::port() const {
    return impl_->port;
}

std::string GolfServer::baseUrl() const {
    return impl_->baseUrl;
}

std::string GolfServer::auxRoot() const {
    return impl_->baseUrl;
}

std::string GolfServer::translationRoot() const {
    return impl_->baseUrl + "translations/";
}

const std::filesystem::path& GolfServer::dataDir() const {
    return impl_->config.dataDir;
}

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

void GolfServer::SetWeather(const std::string& course, double windSpeed, double windDirection) {
    std::lock_guard lock(impl_->stopMutex);
    if (impl_->db) {
        impl_->db->Transaction([&](Database& tx) {
            WeatherServices::SetWeather(tx, course, windSpeed, windDirection);
        });
    }
}

}  // namespace golfserver
