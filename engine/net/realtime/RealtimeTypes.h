#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/net/realtime/NetValue.h"

namespace engine {

// Answer codes of refused room operations.
namespace RealtimeCode {
inline constexpr int kRoomDoesNotExist = 32758;
// The player is still an inactive member of the room: he must rejoin, not join.
inline constexpr int kFoundInactiveJoiner = 32749;
inline constexpr int kRoomFull = 32001;
inline constexpr int kRoomClosed = 32002;
inline constexpr int kRoomExists = 32003;
inline constexpr int kNoMatchFound = 32004;
inline constexpr int kNotInactiveMember = 32005;
inline constexpr int kInvalidOperation = 32006;
}  // namespace RealtimeCode

enum class RealtimeClientState {
    Disconnected,
    Connecting,
    ConnectedToMaster,
    JoiningLobby,
    JoinedLobby,
    Joining,
    Joined,
    Leaving,
    Disconnecting,
};
const char* RealtimeClientStateName(RealtimeClientState state);

enum class DisconnectCause {
    None,
    Exception,
    ExceptionOnConnect,
    ServerTimeout,
    ClientTimeout,
    DisconnectByClientLogic,
    DisconnectByServerLogic,
    ServerUnreachable,
};
const char* DisconnectCauseName(DisconnectCause cause);

struct TypedLobby {
    std::string name;  // empty: the default lobby
    int type = 0;
    bool operator==(const TypedLobby&) const = default;
};

struct RealtimeRoomOptions {
    int maxPlayers = 0;  // 0: no limit
    bool isVisible = true;
    bool isOpen = true;
    bool publishUserId = false;
    std::int64_t emptyRoomTtlMs = 0;
    std::int64_t playerTtlMs = 0;
    // Custom properties in the order they were given, and the keys listed for lobby browsing.
    std::vector<std::pair<std::string, NetValue>> customProperties;
    std::vector<std::string> lobbyProperties;
};

struct RealtimePlayer {
    int actorNumber = 0;
    std::string nickName;
    std::string userId;  // empty unless the room publishes user ids
    bool isLocal = false;
    bool isMasterClient = false;
    bool isInactive = false;
};

struct FriendInfo {
    std::string userId;
    bool isOnline = false;
    bool isInRoom = false;
    std::string roomName;
};

// Who receives an event or a remote call.
enum class RpcTarget { Others, OthersBuffered, All, AllBuffered };

// Numbers the views of one room: an actor allocates his own, so a view exists on its creator's
// device at once; the room refuses an id outside the sender's range.
inline constexpr int kViewIdsPerActor = 100000;

}  // namespace engine
