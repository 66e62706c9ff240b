#include "server/GolfServer.h"

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "server/Database.h"
#include "server/RequestKey.h"
#include "server/SchemaMigrator.h"
#include "server/ServiceDispatcher.h"
#include "server/ServiceRegistry.h"
#include "server/StaticFiles.h"
#include "server/services/AppServices.h"
#include "server/services/MemberAppServices.h"
#include "server/services/ServiceCatalog.h"
#include "server/services/WeatherServices.h"

namespace golfserver {

namespace {

constexpr std::size_t kMaxBody = 1 << 20;
constexpr int kMaxAssetParts = 8;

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
    impl->db = std::make_unique<Database>(dir / kDatabaseFile);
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
                                 std::to_string(impl->config.port));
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

}  // namespace golfserver
