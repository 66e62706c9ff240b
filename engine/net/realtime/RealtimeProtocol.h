#pragma once

#include <cstdint>
#include <string>

#include "engine/net/realtime/NetValue.h"

namespace engine::realtime_protocol {

// Every message is one array whose first value is one of these bytes.
enum class Op : std::uint8_t {
    // client to room service
    Hello = 1,
    Disconnect = 2,
    JoinLobby = 3,
    LeaveLobby = 4,
    CreateRoom = 5,
    JoinRoom = 6,
    JoinRandom = 7,
    LeaveRoom = 8,
    SetRoomFlags = 9,
    RaiseEvent = 10,
    Instantiate = 11,
    Destroy = 12,
    Rpc = 13,
    Sync = 14,
    CloseConnection = 15,
    FindFriends = 16,
    // room service to client
    ConnectedToMaster = 101,
    Disconnected = 102,
    JoinedLobby = 103,
    LeftLobby = 104,
    CreatedRoom = 105,
    JoinedRoom = 106,
    OperationFailed = 107,
    LeftRoom = 108,
    PlayerEntered = 109,
    PlayerLeft = 110,
    MasterSwitched = 111,
    RoomFlags = 112,
    Event = 113,
    InstantiateObject = 114,
    DestroyObject = 115,
    RpcCall = 116,
    SyncObject = 117,
    FriendList = 118,
};

// Who an event goes to.
enum class EventReceivers : std::int32_t { Others = 0, All = 1, MasterClient = 2 };

inline NetValue OpValue(Op op) {
    return NetValue(static_cast<std::uint8_t>(op));
}
inline NetValue Int(int v) {
    return NetValue(static_cast<std::int32_t>(v));
}

// Reads the fields of one message by position and type; the first mismatch is kept as the
// reason for the log line, and the message is not applied.
class Fields {
public:
    explicit Fields(const NetValue::Array& items) : items_(items) {}

    std::size_t size() const { return items_.size(); }
    template <class T>
    bool Get(std::size_t i, T& out) {
        if (i >= items_.size()) {
            return Fail("field " + std::to_string(i) + " is missing");
        }
        const T* v = items_[i].TryGet<T>();
        if (v == nullptr) {
            return Fail("field " + std::to_string(i) + " is a " + NetTypeName(items_[i].type()));
        }
        out = *v;
        return true;
    }
    bool Any(std::size_t i, NetValue& out) {
        if (i >= items_.size()) {
            return Fail("field " + std::to_string(i) + " is missing");
        }
        out = items_[i];
        return true;
    }
    const std::string& error() const { return error_; }
    bool Fail(std::string why) {
        if (error_.empty()) {
            error_ = std::move(why);
        }
        return false;
    }

private:
    const NetValue::Array& items_;
    std::string error_;
};

}  // namespace engine::realtime_protocol
