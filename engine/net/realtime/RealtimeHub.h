#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/net/realtime/NetValue.h"
#include "engine/net/realtime/RealtimeTypes.h"

namespace engine {

// The room service: lobbies, rooms, actors, master client, the room's cache of networked
// objects and buffered calls, and the time-to-live of inactive players and empty rooms. It is a
// plain state machine over connections: it takes each connection's messages, answers with
// messages, and keeps no statics; time comes from the clock it is given.
class RealtimeHub {
public:
    // Milliseconds; without a clock the hub keeps its own, moved by AdvanceClock.
    explicit RealtimeHub(std::function<std::int64_t()> clock = {});
    ~RealtimeHub();
    RealtimeHub(const RealtimeHub&) = delete;
    RealtimeHub& operator=(const RealtimeHub&) = delete;

    // Expires with the hub: links of this process check it before they touch the hub.
    std::weak_ptr<const int> LifeToken() const { return life_; }

    // ---- transport side ----
    int OpenConnection();
    // The connection was lost without a goodbye (its actor may stay as an inactive member).
    void CloseConnection(int connection);
    bool IsOpen(int connection) const;
    void Receive(int connection, std::vector<std::uint8_t> bytes);
    // Runs the queued messages and the time-to-live rules.
    void Service();
    // The next message for that connection, after servicing.
    bool Poll(int connection, std::vector<std::uint8_t>& out);

    // ---- clock and fault injection ----
    std::int64_t Now() const;
    void AdvanceClock(std::int64_t milliseconds) { ownClock_ += milliseconds; }
    // Cuts a connected user off with that cause, as a server time-out or a kick would.
    bool Drop(const std::string& userId, DisconnectCause cause);

    // ---- inspection ----
    bool HasRoom(const std::string& name) const { return rooms_.count(name) != 0; }
    std::size_t RoomCount() const { return rooms_.size(); }
    // The room's actors in actor order (inactive ones included); empty for a missing room.
    std::vector<RealtimePlayer> RoomPlayers(const std::string& name) const;
    std::size_t CacheSize(const std::string& name) const;

    struct Stats {
        std::uint64_t messagesIn = 0;
        std::uint64_t messagesOut = 0;
        std::uint64_t bytesIn = 0;
        std::uint64_t bytesOut = 0;
        std::uint64_t dropped = 0;
    };
    const Stats& stats() const { return stats_; }

private:
    struct Actor {
        int number = 0;
        int connection = 0;  // 0 while inactive
        std::string nick;
        std::string userId;
        bool inactive = false;
        std::int64_t inactiveSince = 0;
    };
    // A networked object, or a buffered call on one, kept for later joiners.
    struct CacheEntry {
        int viewId = 0;
        NetValue::Array message;
    };
    struct Room {
        std::string name;
        TypedLobby lobby;
        RealtimeRoomOptions options;
        int nextActor = 1;
        int master = 0;
        std::vector<Actor> actors;
        std::map<int, int> viewOwners;  // view id -> owner actor
        std::vector<CacheEntry> cache;
        std::optional<std::int64_t> emptySince;
        int ActiveCount() const;
    };
    struct Connection {
        int id = 0;
        bool open = true;
        bool connected = false;  // said hello
        std::string nick;
        std::string userId;
        bool inLobby = false;
        TypedLobby lobby;
        std::string room;  // empty outside a room
        int actor = 0;
        std::deque<std::vector<std::uint8_t>> outbox;
    };

    void Handle(Connection& c, const NetValue& message);
    void Send(Connection& c, NetValue::Array message);
    void SendToRoom(Room& room, const NetValue::Array& message, int exceptActor);
    void Refuse(Connection& c, std::uint8_t op, int code, const std::string& text);
    void Drop(Connection& c, const std::string& why);

    void OnHello(Connection& c, const NetValue::Array& m);
    void OnCreateRoom(Connection& c, const NetValue::Array& m);
    void OnJoinRoom(Connection& c, const NetValue::Array& m);
    void OnJoinRandom(Connection& c, const NetValue::Array& m);
    void OnLeaveRoom(Connection& c, bool becomeInactive);
    void OnRaiseEvent(Connection& c, const NetValue::Array& m);
    void OnInstantiate(Connection& c, const NetValue::Array& m);
    void OnDestroy(Connection& c, const NetValue::Array& m);
    void OnRpc(Connection& c, const NetValue::Array& m);
    void OnSync(Connection& c, const NetValue::Array& m);
    void OnCloseConnection(Connection& c, const NetValue::Array& m);
    void OnFindFriends(Connection& c, const NetValue::Array& m);
    void OnSetRoomFlags(Connection& c, const NetValue::Array& m);

    void Enter(Connection& c, Room& room, bool created);
    // Takes the connection's actor out of its room: removed, or kept inactive.
    void Leave(Connection& c, bool becomeInactive);
    void RemoveActorObjects(Room& room, int actorNumber);
    void ElectMaster(Room& room);
    void ExpireRooms();
    NetValue PlayerValue(const Room& room, const Actor& actor) const;

    Room* RoomOf(Connection& c);
    Actor* ActorOf(Connection& c);

    std::function<std::int64_t()> clock_;
    std::int64_t ownClock_ = 0;
    int nextConnection_ = 1;
    std::map<int, Connection> connections_;
    std::map<std::string, Room> rooms_;
    std::deque<std::pair<int, std::vector<std::uint8_t>>> inbox_;
    Stats stats_;
    int roomCounter_ = 0;
    std::shared_ptr<const int> life_ = std::make_shared<const int>(0);
};

}  // namespace engine
