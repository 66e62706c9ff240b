/*
 * Sends the version and maintenance requests through the shared Services component, each with the
 * same number of retries. The answers come back through the caller's callback.
 */
#include "core/AppManagerDB.h"

#include <utility>

#include "engine/core/Log.h"

namespace Tarsel {

namespace {

constexpr int kRetries = 5;

// Gives the Services component, or null after logging which call needed it. The callers then send
// nothing and onFinished is not called, so a caller must not count on an answer when there is no
// Services.
Services* Client(const char* call) {
    Services* services = Services::instance();
    if (services == nullptr) {
        engine::Log::Error(std::string("AppManagerDB.") + call +
                           ": there is no Services component");
    }
    return services;
}

}  // namespace

void AppManagerDB::CheckVersionByPlatform(const std::string& platformType,
                                          Services::Callback<Version> onFinished) {
    if (Services* services = Client("CheckVersionByPlatform")) {
        services->Request<Version>({{"platform", platformType}}, "appGetVersionByPlatform",
                                   std::move(onFinished), true, false, kRetries);
    }
}

void AppManagerDB::CheckMaintenance(Services::Callback<bool> onFinished) {
    if (Services* services = Client("CheckMaintenance")) {
        services->RequestBool({}, "appMaintenance", std::move(onFinished), kRetries);
    }
}

void AppManagerDB::CheckVersion(Services::Callback<Version> onFinished) {
    if (Services* services = Client("CheckVersion")) {
        services->Request<Version>({{"id", "3"}}, "appGetVersion", std::move(onFinished), true,
                                   false, kRetries);
    }
}

}  // namespace Tarsel
