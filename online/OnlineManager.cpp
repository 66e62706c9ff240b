#include "online/OnlineManager.h"

#include "engine/core/SceneObject.h"
#include "online/ConnectionChecker.h"

namespace Tarsel {

int OnlineManager::GetNumPlayers() const {
    return inRoom_ ? static_cast<int>(roomPlayers_.size()) : 1;
}

engine::SceneObject* OnlineManager::GetNetworkViewByActorId(int actorNumber) const {
    auto it = playerViews_.find(actorNumber);
    return it != playerViews_.end() ? it->second.get() : nullptr;
}

void OnlineManager::SetView(int actorNumber, engine::SceneObject* view) {
    playerViews_[actorNumber] = view;
}

void OnlineManager::Initialize() {
    if (connectionChecker) {
        connectionChecker->Initialize();
    }
    playerViews_.clear();
}

void OnlineManager::SetConnectionState(bool connected, bool master) {
    connected_ = connected;
    master_ = connected && master;
    if (!connected) {
        LeaveRoom();
    }
}

void OnlineManager::SetRoom(const std::string& roomName, std::vector<RoomPlayer> players) {
    inRoom_ = true;
    roomName_ = roomName;
    roomPlayers_ = std::move(players);
}

void OnlineManager::LeaveRoom() {
    inRoom_ = false;
    roomName_.clear();
    roomPlayers_.clear();
}

}  // namespace Tarsel
