#pragma once

#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <string_view>

#include "server/RequestKey.h"
#include "server/ServerClock.h"
#include "server/ServiceRegistry.h"

namespace golfserver {

class Database;

// Answers one service request: checks the request key, finds the service, reads the form and
// runs the service in a transaction. Whatever goes wrong becomes a refusal, never a crash.
class ServiceDispatcher {
public:
    ServiceDispatcher(const ServiceRegistry& registry, Database& db, RequestKey key,
                      LocalTicksClock clock, std::function<void(const std::string&)> log);

    // file is the path after the root's folder ("playerRefresh.php"); query is the URL's query
    // text without "?".
    ServiceReply Dispatch(ServiceRoot root, std::string_view file, std::string_view query,
                          std::string_view contentType, std::string_view body) const;

private:
    ServiceReply Run(ServiceRoot root, std::string_view file, std::string_view query,
                     std::string_view contentType, std::string_view body) const;

    const ServiceRegistry& registry_;
    Database& db_;
    RequestKey key_;
    LocalTicksClock clock_;
    std::function<void(const std::string&)> log_;
    // Services seen to write: they start as the writer. Every other one first runs as a reader,
    // beside the others, and moves here the first time it tries a change.
    mutable std::mutex writersMutex_;
    mutable std::set<const ServiceHandler*> writers_;
};

}  // namespace golfserver
