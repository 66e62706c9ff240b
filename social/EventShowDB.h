#pragma once

#include <functional>
#include <string>

#include "competition/TournamentData.h"
#include "core/Response.h"

namespace Tarsel {

// The kiosk service: a headset links a numbered device slot and waits for the player the
// stand's staff assign to it. Every call is sent again up to 5 times after a failure.
class EventShowDB {
public:
    static constexpr int kRetries = 5;

    template <class T>
    using Callback = std::function<void(const Response&, const T&)>;

    // A negative answer: the number is in use by another headset.
    static void LinkDevice(int device, Callback<int> onFinish);
    static void UnlinkDevice(int device, Callback<bool> onFinish);
    // The user id assigned to the device, empty when none is.
    static void WaitForPlayer(int device, Callback<std::string> onFinish);
    static void UnlinkPlayer(int device, Callback<std::string> onFinish);
    static void GetEventTournament(const std::string& type, const std::string& course,
                                   Callback<TournamentDataList> onFinish);
};

}  // namespace Tarsel
