/*
 * Sends the kick requests of a room to the web services and hands each reply to the caller's
 * callback. The overloads without a room read the current room name when called and forward to the
 * fuller form, so a later room change does not alter a request already made. The bool requests
 * meet in one helper, which answers with an error itself when there is no service client. The nick
 * checks build on IsKicked and reduce the response and the flag to a single bool.
 */
#include "online/PlayerKickDB.h"

#include <utility>

#include "account/PlayerManager.h"
#include "core/Services.h"
#include "engine/core/Log.h"
#include "online/OnlineManager.h"

namespace Tarsel {

namespace {

// Gives an empty name without an online manager; the request then still goes out, with an empty
// "room" field.
std::string CurrentRoom() {
    const OnlineManager* online = OnlineManager::instance();
    return online != nullptr ? online->GetCurrentRoomName() : std::string();
}

// Calls the callback with an error response and a default T before the caller's own call returns,
// so code after a request must not assume that its callback is still to come.
template <class T>
void Unsent(const char* service, const std::function<void(const Response&, const T&)>& done) {
    engine::Log::Error(std::string(service) + " not sent: no web-service client");
    if (done) {
        Response none;
        none.status = Response::Status::Error;
        none.details = "no web-service client";
        done(none, T{});
    }
}

void RequestBool(const char* service, Services::Form form,
                 std::function<void(const Response&, const bool&)> onFinish) {
    Services* services = Services::instance();
    if (services == nullptr) {
        Unsent(service, onFinish);
        return;
    }
    services->RequestBool(std::move(form), service, std::move(onFinish), PlayerKickDB::kRetries);
}

}  // namespace

void PlayerKickDB::Kick(const std::string& room, const std::string& id,
                        std::function<void(const Response&, const bool&)> onFinish) {
    RequestBool("playerKick", {{"id", id}, {"room", room}}, std::move(onFinish));
}

void PlayerKickDB::Kick(const std::string& id,
                        std::function<void(const Response&, const bool&)> onFinish) {
    Kick(CurrentRoom(), id, std::move(onFinish));
}

// Only asks; the reply's bool means something only when the response is ok, which IsPlayerKicked
// checks for its callers.
void PlayerKickDB::IsKicked(const std::string& room, const std::string& id,
                            std::function<void(const Response&, const bool&)> onFinish) {
    RequestBool("playerIsKicked", {{"id", id}, {"room", room}}, std::move(onFinish));
}

void PlayerKickDB::IsKicked(const std::string& id,
                            std::function<void(const Response&, const bool&)> onFinish) {
    IsKicked(CurrentRoom(), id, std::move(onFinish));
}

// The nick travels in the "id" field, so it must be the same value that Kick was given as its id.
void PlayerKickDB::IsPlayerKicked(const std::string& room, const std::string& nick,
                                  std::function<void(bool)> onFinish) {
    IsKicked(room, nick, [onFinish = std::move(onFinish)](const Response& r, const bool& kicked) {
        if (!r.IsOk()) {
            engine::Log::Warning("Can't check kicked status");
        }
        if (onFinish) {
            onFinish(r.IsOk() && kicked);
        }
    });
}

void PlayerKickDB::IsPlayerKicked(const std::string& nick, std::function<void(bool)> onFinish) {
    IsPlayerKicked(CurrentRoom(), nick, std::move(onFinish));
}

void PlayerKickDB::IsLocalPlayerKicked(std::function<void(bool)> onFinish) {
    // Without a player manager the check goes out with an empty nick instead of being skipped.
    const PlayerManager* players = PlayerManager::instance();
    IsPlayerKicked(players != nullptr ? players->GetPlayerData().Nick : std::string(),
                   std::move(onFinish));
}

void PlayerKickDB::GetKickedPlayers(
    std::function<void(const Response&, const PlayerIds&)> onFinish) {
    Services* services = Services::instance();
    if (services == nullptr) {
        Unsent("playerGetKickedPlayers", onFinish);
        return;
    }
    services->Request<PlayerIds>({{"room", CurrentRoom()}}, "playerGetKickedPlayers",
                                 std::move(onFinish), true, false, kRetries);
}

}  // namespace Tarsel
