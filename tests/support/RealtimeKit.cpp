#include "tests/support/RealtimeKit.h"

namespace golftest {

RealtimeObserver::RealtimeObserver(engine::RealtimeHub& hub, std::string nick, std::string userId) {
    client.UseHub(hub);
    client.nickName = std::move(nick);
    client.authUserId = std::move(userId);
    client.AddCallbackTarget(*this);
}

RealtimeObserver::~RealtimeObserver() {
    client.RemoveCallbackTarget(*this);
}

bool RealtimeObserver::ConnectNow() {
    if (!client.Connect()) {
        return false;
    }
    for (int i = 0; i < 10 && !client.IsConnectedAndReady(); ++i) {
        client.Service();
    }
    return client.IsConnectedAndReady();
}

bool RealtimeObserver::Enter(const std::string& room, bool create,
                             engine::RealtimeRoomOptions options) {
    const std::size_t refused = failures.size();
    if (create ? !client.CreateRoom(room, options) : !client.JoinRoom(room)) {
        return false;
    }
    for (int i = 0; i < 10 && !client.InRoom() && failures.size() == refused; ++i) {
        client.Service();
    }
    return client.InRoom();
}

}  // namespace golftest
