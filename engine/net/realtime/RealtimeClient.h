#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/net/realtime/NetValue.h"
#include "engine/net/realtime/RealtimeCallbacks.h"
#include "engine/net/realtime/RealtimeTypes.h"

namespace engine {

class NetworkView;
class RealtimeHub;
class RealtimeTransport;
class SceneObject;

// The room the client is in, as the service last described it.
struct RealtimeRoom {
    std::string name;
    TypedLobby lobby;
    int maxPlayers = 0;
    bool isOpen = true;
    bool isVisible = true;
    std::vector<std::pair<std::string, NetValue>> customProperties;
    std::vector<RealtimePlayer> players;  // by actor number, inactive members included
    int masterActor = 0;

    int PlayerCount() const;  // active members
};

// A world's client of the room service. The world services it at the start of every frame:
// every answer, event, object and remote call is handled then, on the main thread. In offline
// mode the same calls run against a room service of its own with this client alone in it.
class RealtimeClient : public WorldSystem {
public:
    RealtimeClient();
    ~RealtimeClient() override;

    // The client of that world (created on first use).
    static RealtimeClient& Of(World& world) { return world.GetOrAddSystem<RealtimeClient>(); }
    static RealtimeClient& Current() { return Of(World::Current()); }

    // Where Connect goes: a room service of this process, or any link the factory makes.
    void UseHub(RealtimeHub& hub);
    void SetTransportFactory(std::function<std::unique_ptr<RealtimeTransport>()> factory);
    void SetOfflineMode(bool offline);
    bool offlineMode() const { return offline_; }

    std::string nickName;
    std::string authUserId;

    // ---- connection ----
    // False when there is nowhere to connect or the client is not disconnected.
    bool Connect();
    void Disconnect();
    // The link is lost without a goodbye, as when the device stops answering.
    void SimulateTimeout();
    RealtimeClientState state() const { return state_; }
    bool IsConnected() const;
    // Connected with no operation pending: rooms may be joined or created now.
    bool IsConnectedAndReady() const;

    // ---- lobbies and rooms ----
    bool JoinLobby(const TypedLobby& lobby);
    bool LeaveLobby();
    bool InLobby() const { return inLobby_; }
    bool IsJoiningLobby() const { return state_ == RealtimeClientState::JoiningLobby; }
    // The lobby the client is in, or that its room belongs to.
    const TypedLobby& CurrentLobby() const { return lobby_; }
    // Creates the room in `lobby` (else the lobby the client is in) and joins it.
    bool CreateRoom(const std::string& name, const RealtimeRoomOptions& options,
                    const std::optional<TypedLobby>& lobby = std::nullopt);
    bool JoinRoom(const std::string& name);
    bool RejoinRoom(const std::string& name);
    bool JoinRandomRoom(const std::vector<std::pair<std::string, NetValue>>& expected,
                        int maxPlayers);
    bool LeaveRoom(bool becomeInactive = false);
    void SetRoomOpenAndVisible(bool open, bool visible);
    bool InRoom() const { return room_.has_value(); }
    const RealtimeRoom* CurrentRoom() const { return room_ ? &*room_ : nullptr; }
    int LocalActorNumber() const { return localActor_; }
    bool IsMasterClient() const;
    // The active players of the room by actor number (local and master flags set).
    std::vector<RealtimePlayer> PlayerList() const;
    std::optional<RealtimePlayer> FindPlayer(int actorNumber) const;

    // ---- messages ----
    // Reliable; the receivers learn the actor it came from.
    bool RaiseEvent(std::uint8_t code, const NetValue& payload, bool toAll = false);
    bool RaiseEventToMaster(std::uint8_t code, const NetValue& payload);
    // Only the master may close another player's connection.
    bool CloseConnection(int actorNumber);
    bool FindFriends(const std::vector<std::string>& userIds);

    // ---- networked objects ----
    // Networked objects are created by the name of a template registered here.
    void RegisterTemplate(const std::string& name, SceneObject& prefab);
    // Created here at once, and on the others' devices (now and for later joiners).
    SceneObject* Instantiate(const std::string& templateName, const Vector3& position,
                             const Quaternion& rotation, int group = 0);
    void Destroy(NetworkView& view);
    NetworkView* FindView(int viewId) const;
    std::vector<NetworkView*> Views() const;
    void SendRpc(NetworkView& view, const std::string& name, NetValue::Array args,
                 RpcTarget target);
    void SendSync(NetworkView& view, const Vector3& position, const Quaternion& rotation,
                  const Vector3& velocity, const Vector3& angularVelocity, bool teleport = false);

    // ---- receivers ----
    void AddCallbackTarget(RealtimeCallbacks& target);
    void RemoveCallbackTarget(RealtimeCallbacks& target);

    // Handles what arrived (the world calls it at each frame start).
    void Service();
    void OnFrameStart() override { Service(); }

    struct Stats {
        std::uint64_t messagesSent = 0;
        std::uint64_t bytesSent = 0;
        std::uint64_t messagesReceived = 0;
        std::uint64_t bytesReceived = 0;
        std::uint64_t dropped = 0;
    };
    const Stats& stats() const { return stats_; }

private:
    friend class NetworkView;

    void Send(NetValue::Array message, bool reliable = true);
    void Handle(const NetValue& message);
    void Dropped(const std::string& why);
    void Lost(DisconnectCause cause);
    void ClearRoom();
    void ForgetView(int viewId);
    template <class F>
    void Notify(F&& call);

    std::unique_ptr<RealtimeHub> ownHub_;
    std::function<std::unique_ptr<RealtimeTransport>()> factory_;
    std::unique_ptr<RealtimeTransport> transport_;
    bool offline_ = false;
    RealtimeClientState state_ = RealtimeClientState::Disconnected;
    bool announcedConnected_ = false;
    bool inLobby_ = false;
    TypedLobby lobby_;
    std::optional<RealtimeRoom> room_;
    int localActor_ = 0;
    int nextView_ = 0;
    std::map<std::string, Ref<SceneObject>> templates_;
    std::map<int, Ref<NetworkView>> views_;
    std::vector<RealtimeCallbacks*> targets_;
    Stats stats_;
};

}  // namespace engine
