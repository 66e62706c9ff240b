/*
 * Requests a course's weather and lets through only a record with usable wind values. The longer
 * GetInfo sends the request and has CheckWeatherInfo test the raw reply before the caller sees it;
 * the shorter one wraps it and drops the response. Whatever goes wrong, the caller's callback gets
 * a default WeatherInfo.
 */
#include "shot/WeatherDB.h"

#include <cmath>
#include <utility>

#include "core/Response.h"
#include "core/Services.h"
#include "engine/core/Log.h"
#include "engine/net/Json.h"

namespace Tarsel {

namespace {

constexpr const char* kService = "weatherGetInfo";

// Returns the fault as text, or nothing when the member is a usable number.
std::optional<std::string> CheckNumber(const engine::Json& record, const char* name) {
    const auto member = record.find(name);
    if (member == record.end()) {
        return std::string(name) + " is missing";
    }
    if (!member->is_number()) {
        return std::string(name) + " is not a number";
    }
    const double value = member->get<double>();
    // The game flies in floats: a double past the float range is no wind either.
    if (!std::isfinite(value) || !std::isfinite(static_cast<float>(value))) {
        return std::string(name) + " is not a finite number";
    }
    return std::nullopt;
}

}  // namespace

// The checks run from the outside in, as each relies on the one before: members can be looked up
// only in an object, and the speed read only once it is known to be a number. The first fault
// found is returned.
std::optional<std::string> WeatherDB::CheckWeatherInfo(std::string_view message) {
    const engine::ParsedJson parsed = engine::ParseJson(message);
    if (!parsed.ok()) {
        return "the record does not parse: " + parsed.error;
    }
    if (!parsed.value.is_object()) {
        return std::string("there is no record");
    }
    if (auto fault = CheckNumber(parsed.value, "windSpeed")) {
        return fault;
    }
    const double speed = parsed.value["windSpeed"].get<double>();
    // Both limits themselves are accepted. The direction checked below has no range, only the need
    // to be a finite number.
    if (speed < 0.0 || speed > kMaxWindSpeed) {
        return "windSpeed " + engine::DumpJson(parsed.value["windSpeed"]) +
               " is outside 0 to 50 m/s";
    }
    return CheckNumber(parsed.value, "windDirection");
}

void WeatherDB::GetInfo(const std::string& course,
                        std::function<void(const Response&, const WeatherInfo&)> onFinished) {
    Services* services = Services::instance();
    if (services == nullptr) {
        engine::Log::Error(std::string(kService) + " not sent: no web-service client");
        if (onFinished) {
            Response none;
            none.status = Response::Status::Error;
            none.details = "no web-service client";
            // Here the callback runs before GetInfo returns, so a caller must be ready for it at
            // once.
            onFinished(none, WeatherInfo{});
        }
        return;
    }
    Services::Form form{{"course", course}};
    services->Request<WeatherInfo>(
        std::move(form), kService,
        [course, onFinished = std::move(onFinished)](const Response& response,
                                                     const WeatherInfo& info) {
            if (!onFinished) {
                return;
            }
            if (!response.IsOk()) {
                onFinished(response, WeatherInfo{});
                return;
            }
            // The raw text is checked rather than info, because a missing or mistyped member shows
            // only there.
            if (auto fault = CheckWeatherInfo(response.message)) {
                engine::Log::Warning("Refused the weather of \"" + course +
                                     "\", calm air: " + *fault);
                // The caller gets the refusal with its reason, so it can tell refused weather from
                // real calm.
                onFinished(Services::Refused(response, *fault), WeatherInfo{});
                return;
            }
            onFinished(response, info);
        },
        true, false, kRetries);
}

void WeatherDB::GetInfo(const std::string& course,
                        std::function<void(const WeatherInfo&)> onFinished) {
    // The wrapper is itself a callback that is never empty, so the longer form's own test cannot
    // notice a missing onFinished; it is tested inside.
    GetInfo(course, [onFinished = std::move(onFinished)](const Response& response,
                                                         const WeatherInfo& info) {
        if (onFinished) {
            onFinished(response.IsOk() ? info : WeatherInfo{});
        }
    });
}

}  // namespace Tarsel
