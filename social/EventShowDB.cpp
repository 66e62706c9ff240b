/*
 * Sends the kiosk's requests to the web service. Each method gets the client through one helper,
 * builds a form with either the device number alone or the tournament query, and hands on the
 * caller's callback together with the retry count. No state is kept between calls, and the methods
 * return nothing, so an answer reaches the caller only through its callback.
 */
#include "social/EventShowDB.h"

#include "core/Services.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/World.h"
#include "engine/net/Record.h"

namespace Tarsel {

namespace {

// Null when no client exists; the error is logged here under the request's name. The callers then
// skip the request, so their onFinish is never run and nobody may rely on it to go on.
Services* Client(const char* service) {
    Services* services = Services::instance();
    if (services == nullptr) {
        engine::Log::Error(std::string(service) + " not sent: no web-service client");
    }
    return services;
}

Services::Form DeviceForm(int device) {
    return {{"device", std::to_string(device)}};
}

}  // namespace

void EventShowDB::LinkDevice(int device, Callback<int> onFinish) {
    if (Services* services = Client("eventShowLinkDevice")) {
        services->RequestInt(DeviceForm(device), "eventShowLinkDevice", std::move(onFinish),
                             kRetries);
    }
}

void EventShowDB::UnlinkDevice(int device, Callback<bool> onFinish) {
    if (Services* services = Client("eventShowUnlinkDevice")) {
        services->RequestBool(DeviceForm(device), "eventShowUnlinkDevice", std::move(onFinish),
                              kRetries);
    }
}

void EventShowDB::WaitForPlayer(int device, Callback<std::string> onFinish) {
    if (Services* services = Client("eventShowWaitForPlayer")) {
        services->RequestString(DeviceForm(device), "eventShowWaitForPlayer", std::move(onFinish),
                                kRetries);
    }
}

void EventShowDB::UnlinkPlayer(int device, Callback<std::string> onFinish) {
    if (Services* services = Client("eventShowUnlinkPlayer")) {
        services->RequestString(DeviceForm(device), "eventShowUnlinkPlayer", std::move(onFinish),
                                kRetries);
    }
}

void EventShowDB::GetEventTournament(const std::string& type, const std::string& course,
                                     Callback<TournamentDataList> onFinish) {
    if (Services* services = Client("eventShowGetTournament")) {
        // The user id comes from the preferences, where the kiosk search stores the visitor it
        // found; without one the form carries an empty id.
        Services::Form form{
            {"userId", engine::World::Current().prefs().GetString("Userid", "")},
            {"type", type},
            {"course", course},
        };
        services->Request<TournamentDataList>(std::move(form), "eventShowGetTournament",
                                              std::move(onFinish), true, false, kRetries);
    }
}

}  // namespace Tarsel
