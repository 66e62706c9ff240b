/*
 * Acts as an in-process room service: it takes encoded messages from connections, runs them
 * against its rooms and queues encoded answers for the clients to fetch. Receive puts bytes in one
 * shared inbox, Service decodes them in arrival order and hands each to Handle, and Poll runs
 * Service before taking the next message from a connection's outbox. A connection must say hello
 * before its other operations count. Room and connection are linked both ways, by the room name
 * and actor number in the connection and the connection id in the actor, and Enter and Leave keep
 * the two in step. Time matters only for inactive players and empty rooms, which are swept at the
 * end of each Service.
 */
#include "engine/net/realtime/RealtimeHub.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/net/realtime/RealtimeProtocol.h"

namespace engine {

using realtime_protocol::EventReceivers;
using realtime_protocol::Fields;
using realtime_protocol::Int;
using realtime_protocol::Op;
using realtime_protocol::OpValue;

// Differs from actors.size(), which includes inactive members holding a seat. With actors 1 and 3
// active and 2 inactive this gives 2, while the size is 3.
int RealtimeHub::Room::ActiveCount() const {
    return static_cast<int>(
        std::count_if(actors.begin(), actors.end(), [](const Actor& a) { return !a.inactive; }));
}

RealtimeHub::RealtimeHub(std::function<std::int64_t()> clock) : clock_(std::move(clock)) {}
RealtimeHub::~RealtimeHub() = default;

// The result is compared with the Ttl...Ms options, so a clock passed to the constructor must
// count in milliseconds. With no clock the hub's own counter is used.
std::int64_t RealtimeHub::Now() const {
    return clock_ ? clock_() : ownClock_;
}

int RealtimeHub::OpenConnection() {
    const int id = nextConnection_++;
    Connection& c = connections_[id];
    c.id = id;
    return id;
}

bool RealtimeHub::IsOpen(int connection) const {
    auto it = connections_.find(connection);
    return it != connections_.end() && it->second.open;
}

// Ends the link without a goodbye. Closing an unknown or already closed connection does nothing,
// so a second call is harmless. The entry stays in connections_, which lets Poll still hand out
// what was queued before the close.
void RealtimeHub::CloseConnection(int connection) {
    auto it = connections_.find(connection);
    if (it == connections_.end() || !it->second.open) {
        return;
    }
    Connection& c = it->second;
    if (!c.room.empty()) {
        Room* room = RoomOf(c);
        // When the room grants returning players time, the actor is kept as inactive so that a
        // client with the same user id can rejoin. Otherwise the seat is given up at once.
        Leave(c, room != nullptr && room->options.playerTtlMs > 0);
    }
    c.open = false;
    c.connected = false;
}

// Only queues the bytes; nothing is decoded or answered until the next Service or Poll. The id is
// not looked up here, because Service skips messages of unknown or closed connections.
void RealtimeHub::Receive(int connection, std::vector<std::uint8_t> bytes) {
    inbox_.emplace_back(connection, std::move(bytes));
}

// Gives one message per call, oldest first, and leaves `out` untouched when it returns false.
// Since it runs Service first, one client's poll also moves along the messages of the others.
bool RealtimeHub::Poll(int connection, std::vector<std::uint8_t>& out) {
    Service();
    auto it = connections_.find(connection);
    if (it == connections_.end() || it->second.outbox.empty()) {
        return false;
    }
    out = std::move(it->second.outbox.front());
    it->second.outbox.pop_front();
    return true;
}

void RealtimeHub::Service() {
    while (!inbox_.empty()) {
        auto [id, bytes] = std::move(inbox_.front());
        inbox_.pop_front();
        auto it = connections_.find(id);
        // The connection may have been closed after the message was queued. Such messages are
        // skipped before they are counted.
        if (it == connections_.end() || !it->second.open) {
            continue;
        }
        // Counted before decoding, so bytes that fail to decode show up both here and in
        // stats_.dropped.
        ++stats_.messagesIn;
        stats_.bytesIn += bytes.size();
        std::string error;
        std::optional<NetValue> message = NetCodec::Decode(bytes, &error);
        if (!message) {
            Drop(it->second, error);
            continue;
        }
        Handle(it->second, *message);
    }
    // Runs after the inbox is empty, so a join queued behind the last player's leave finds the
    // room still there, even with an empty-room time of 0.
    ExpireRooms();
}

// For malformed or misplaced messages: they are counted and logged, but the sender gets no answer.
// Refuse is the counterpart for well-formed requests that the rules turn down.
void RealtimeHub::Drop(Connection& c, const std::string& why) {
    ++stats_.dropped;
    Log::Warning("Room service: dropped a message of connection " + std::to_string(c.id) + ": " +
                 why);
}

// Queues only; the client gets the message through Poll. A closed connection gets nothing, so a
// farewell has to be sent before the connection is closed.
void RealtimeHub::Send(Connection& c, NetValue::Array message) {
    if (!c.open) {
        return;
    }
    std::vector<std::uint8_t> bytes = NetCodec::Encode(NetValue(std::move(message)));
    ++stats_.messagesOut;
    stats_.bytesOut += bytes.size();
    c.outbox.push_back(std::move(bytes));
}

// Actor number 0 stands for nobody, so passing 0 as `exceptActor` reaches every active member.
// Inactive members are passed over because they have no connection to send to.
void RealtimeHub::SendToRoom(Room& room, const NetValue::Array& message, int exceptActor) {
    for (const Actor& a : room.actors) {
        if (a.inactive || a.number == exceptActor) {
            continue;
        }
        if (auto it = connections_.find(a.connection); it != connections_.end()) {
            Send(it->second, message);
        }
    }
}

// Carries the refused operation's own code, which lets the client tell which of its requests
// failed.
void RealtimeHub::Refuse(Connection& c, std::uint8_t op, int code, const std::string& text) {
    Send(c, {OpValue(Op::OperationFailed), NetValue(op), NetValue(static_cast<std::int32_t>(code)),
             NetValue(text)});
}

// Null when the connection is in no room or the named room is gone. The pointer is meant for use
// within one operation, as ExpireRooms may erase rooms between them.
RealtimeHub::Room* RealtimeHub::RoomOf(Connection& c) {
    auto it = rooms_.find(c.room);
    return c.room.empty() || it == rooms_.end() ? nullptr : &it->second;
}

RealtimeHub::Actor* RealtimeHub::ActorOf(Connection& c) {
    Room* room = RoomOf(c);
    if (room == nullptr) {
        return nullptr;
    }
    for (Actor& a : room->actors) {
        if (a.number == c.actor && !a.inactive) {
            return &a;
        }
    }
    return nullptr;
}

// A message is an array whose first element is the operation code; the handlers read their fields
// from index 1 on.
void RealtimeHub::Handle(Connection& c, const NetValue& message) {
    const NetValue::Array* items = message.TryArray();
    const std::uint8_t* op =
        items != nullptr && !items->empty() ? items->front().TryGet<std::uint8_t>() : nullptr;
    if (op == nullptr) {
        Drop(c, "not an operation");
        return;
    }
    if (!c.connected && static_cast<Op>(*op) != Op::Hello) {
        Drop(c, "operation before hello");
        return;
    }
    switch (static_cast<Op>(*op)) {
        case Op::Hello:
            OnHello(c, *items);
            return;
        case Op::Disconnect:
            if (!c.room.empty()) {
                // A deliberate disconnect gives up the seat for good, whatever the room's player
                // time, unlike a lost link in CloseConnection.
                Leave(c, false);
            }
            Send(c,
                 {OpValue(Op::Disconnected),
                  NetValue(static_cast<std::int32_t>(DisconnectCause::DisconnectByClientLogic))});
            // Only the hello is undone. The connection stays open, so the Disconnected answer can
            // be queued and fetched, and a new hello is accepted on the same link.
            c.connected = false;
            c.inLobby = false;
            return;
        case Op::JoinLobby: {
            Fields f(*items);
            TypedLobby lobby;
            std::int32_t type = 0;
            if (!f.Get(1, lobby.name) || !f.Get(2, type)) {
                Drop(c, f.error());
                return;
            }
            lobby.type = type;
            // Replaces the previous lobby directly; a client need not leave one lobby before
            // joining another.
            c.inLobby = true;
            c.lobby = lobby;
            Send(c, {OpValue(Op::JoinedLobby), NetValue(lobby.name),
                     NetValue(static_cast<std::int32_t>(lobby.type))});
            return;
        }
        case Op::LeaveLobby:
            c.inLobby = false;
            c.lobby = {};
            Send(c, {OpValue(Op::LeftLobby)});
            return;
        case Op::CreateRoom:
            OnCreateRoom(c, *items);
            return;
        case Op::JoinRoom:
            OnJoinRoom(c, *items);
            return;
        case Op::JoinRandom:
            OnJoinRandom(c, *items);
            return;
        case Op::LeaveRoom: {
            Fields f(*items);
            bool inactive = false;
            if (!f.Get(1, inactive)) {
                Drop(c, f.error());
                return;
            }
            OnLeaveRoom(c, inactive);
            return;
        }
        case Op::SetRoomFlags:
            OnSetRoomFlags(c, *items);
            return;
        case Op::RaiseEvent:
            OnRaiseEvent(c, *items);
            return;
        case Op::Instantiate:
            OnInstantiate(c, *items);
            return;
        case Op::Destroy:
            OnDestroy(c, *items);
            return;
        case Op::Rpc:
            OnRpc(c, *items);
            return;
        case Op::Sync:
            OnSync(c, *items);
            return;
        case Op::CloseConnection:
            OnCloseConnection(c, *items);
            return;
        case Op::FindFriends:
            OnFindFriends(c, *items);
            return;
        default:
            Drop(c, "unknown operation " + std::to_string(*op));
            return;
    }
}

void RealtimeHub::OnHello(Connection& c, const NetValue::Array& m) {
    Fields f(m);
    std::string nick, userId;
    if (!f.Get(1, nick) || !f.Get(2, userId)) {
        Drop(c, f.error());
        return;
    }
    // A second hello is dropped before nick and user id are stored, so the identity cannot change
    // during a session. After a Disconnect operation it may be set anew.
    if (c.connected) {
        Drop(c, "hello twice");
        return;
    }
    c.nick = nick;
    c.userId = userId;
    c.connected = true;
    Send(c, {OpValue(Op::ConnectedToMaster)});
}

// Reads and checks the whole message before touching the rooms, so a malformed property or key
// leaves no half-made room behind.
void RealtimeHub::OnCreateRoom(Connection& c, const NetValue::Array& m) {
    Fields f(m);
    std::string name;
    TypedLobby lobby;
    std::int32_t lobbyType = 0, maxPlayers = 0;
    RealtimeRoomOptions options;
    NetValue::Array props, lobbyKeys;
    if (!f.Get(1, name) || !f.Get(2, lobby.name) || !f.Get(3, lobbyType) || !f.Get(4, maxPlayers) ||
        !f.Get(5, options.isVisible) || !f.Get(6, options.isOpen) ||
        !f.Get(7, options.publishUserId) || !f.Get(8, options.emptyRoomTtlMs) ||
        !f.Get(9, options.playerTtlMs) || !f.Get(10, props) || !f.Get(11, lobbyKeys)) {
        Drop(c, f.error());
        return;
    }
    lobby.type = lobbyType;
    // 0 means no limit, as the join checks test the limit only when it is above 0. A negative
    // number such as -3 therefore becomes unlimited too.
    options.maxPlayers = std::max(0, maxPlayers);
    for (const NetValue& p : props) {
        const NetValue::Array* pair = p.TryArray();
        const std::string* key =
            pair != nullptr && pair->size() == 2 ? pair->front().TryGet<std::string>() : nullptr;
        if (key == nullptr) {
            Drop(c, "a room property that is not a key and a value");
            return;
        }
        options.customProperties.emplace_back(*key, (*pair)[1]);
    }
    for (const NetValue& k : lobbyKeys) {
        const std::string* key = k.TryGet<std::string>();
        if (key == nullptr) {
            Drop(c, "a lobby property key that is not a text");
            return;
        }
        options.lobbyProperties.push_back(*key);
    }
    const auto op = static_cast<std::uint8_t>(Op::CreateRoom);
    if (!c.room.empty()) {
        Refuse(c, op, RealtimeCode::kInvalidOperation, "Already in a room");
        return;
    }
    // An empty name asks the hub to choose one. Names already in use are stepped over: with the
    // counter at 4 and a room named Room5 present, the loop tries Room5 and settles on Room6.
    if (name.empty()) {
        do {
            name = "Room" + std::to_string(++roomCounter_);
        } while (rooms_.count(name) != 0);
    }
    if (rooms_.count(name) != 0) {
        Refuse(c, op, RealtimeCode::kRoomExists, "A room with that name exists");
        return;
    }
    Room& room = rooms_[name];
    room.name = name;
    room.lobby = lobby;
    room.options = std::move(options);
    // Entering at once gives the new room its first actor, who becomes master because the room has
    // none yet.
    Enter(c, room, true);
}

// The member list is searched first, since the user id decides which rules apply: an active member
// is refused, an inactive one must rejoin, and others go through the open and full checks.
void RealtimeHub::OnJoinRoom(Connection& c, const NetValue::Array& m) {
    Fields f(m);
    std::string name;
    bool rejoin = false;
    if (!f.Get(1, name) || !f.Get(2, rejoin)) {
        Drop(c, f.error());
        return;
    }
    const auto op = static_cast<std::uint8_t>(Op::JoinRoom);
    if (!c.room.empty()) {
        Refuse(c, op, RealtimeCode::kInvalidOperation, "Already in a room");
        return;
    }
    auto it = rooms_.find(name);
    if (it == rooms_.end()) {
        Refuse(c, op, RealtimeCode::kRoomDoesNotExist, "Game does not exist");
        return;
    }
    Room& room = it->second;
    Actor* inactive = nullptr;
    for (Actor& a : room.actors) {
        // An empty user id matches nobody. Clients without one can join side by side, but cannot
        // rejoin as an earlier actor.
        if (!c.userId.empty() && a.userId == c.userId) {
            if (!a.inactive) {
                Refuse(c, op, RealtimeCode::kInvalidOperation, "Already a member of the room");
                return;
            }
            inactive = &a;
        }
    }
    // Handled before the open and full checks, so a returning player gets in even when the room is
    // closed or full. His seat was still being counted.
    if (rejoin) {
        if (inactive == nullptr) {
            Refuse(c, op, RealtimeCode::kNotInactiveMember, "Not an inactive member");
            return;
        }
        // The rejoining player keeps his actor number.
        inactive->inactive = false;
        inactive->connection = c.id;
        inactive->nick = c.nick;
        // Filling in the room and actor here makes Enter skip the creation of a new actor and only
        // send the room's state.
        c.room = room.name;
        c.actor = inactive->number;
        room.emptySince.reset();
        // The room has no master if its last active member went inactive, so one must be chosen
        // before Enter reports the master.
        if (room.master == 0) {
            ElectMaster(room);
        }
        Enter(c, room, false);
        return;
    }
    if (inactive != nullptr) {
        Refuse(c, op, RealtimeCode::kFoundInactiveJoiner, "Found inactive UserId, rejoin instead");
        return;
    }
    if (!room.options.isOpen) {
        Refuse(c, op, RealtimeCode::kRoomClosed, "Game closed");
        return;
    }
    // Inactive members count, because their seats are kept for them. A room for 4 with 3 active
    // players and 1 inactive one is full.
    if (room.options.maxPlayers > 0 &&
        static_cast<int>(room.actors.size()) >= room.options.maxPlayers) {
        Refuse(c, op, RealtimeCode::kRoomFull, "Game full");
        return;
    }
    Enter(c, room, false);
}

// Takes the first room that fits in the order of rooms_, with no random choice or balancing by
// player count.
void RealtimeHub::OnJoinRandom(Connection& c, const NetValue::Array& m) {
    Fields f(m);
    NetValue::Array expected;
    std::int32_t maxPlayers = 0;
    if (!f.Get(1, expected) || !f.Get(2, maxPlayers)) {
        Drop(c, f.error());
        return;
    }
    const auto op = static_cast<std::uint8_t>(Op::JoinRandom);
    if (!c.room.empty()) {
        Refuse(c, op, RealtimeCode::kInvalidOperation, "Already in a room");
        return;
    }
    // A client outside a lobby searches the default one. Rooms of other lobbies are not
    // considered.
    const TypedLobby lobby = c.inLobby ? c.lobby : TypedLobby{};
    for (auto& [name, room] : rooms_) {
        // The wanted size must equal the room's limit, not merely fit into it: asking for 4 skips
        // a room for 8. Asking for 0 accepts rooms of whatever limit.
        if (!(room.lobby == lobby) || !room.options.isOpen || !room.options.isVisible ||
            (room.options.maxPlayers > 0 &&
             static_cast<int>(room.actors.size()) >= room.options.maxPlayers) ||
            (maxPlayers > 0 && room.options.maxPlayers != maxPlayers)) {
            continue;
        }
        // Starts as true, so an empty list of expected properties accepts the first room that
        // passed the checks above. Otherwise each listed key must be present with an equal value.
        bool matches = true;
        for (const NetValue& e : expected) {
            const NetValue::Array* pair = e.TryArray();
            const std::string* key = pair != nullptr && pair->size() == 2
                                         ? pair->front().TryGet<std::string>()
                                         : nullptr;
            if (key == nullptr) {
                Drop(c, "an expected property that is not a key and a value");
                return;
            }
            auto found = std::find_if(room.options.customProperties.begin(),
                                      room.options.customProperties.end(),
                                      [&](const auto& p) { return p.first == *key; });
            if (found == room.options.customProperties.end() || !(found->second == (*pair)[1])) {
                matches = false;
                break;
            }
        }
        if (matches) {
            Enter(c, room, false);
            return;
        }
    }
    Refuse(c, op, RealtimeCode::kNoMatchFound, "No match found");
}

// Shared end of create, join, random join and rejoin. The joiner's messages are queued in a fixed
// order: CreatedRoom if he made the room, JoinedRoom with the full state, then the cached
// messages, so he knows the room before its objects arrive.
void RealtimeHub::Enter(Connection& c, Room& room, bool created) {
    // Still empty for a new member. A rejoining one already has his room and actor number set, and
    // adding an actor here would list him twice.
    if (c.room.empty()) {
        Actor actor;
        actor.number = room.nextActor++;
        actor.connection = c.id;
        actor.nick = c.nick;
        actor.userId = c.userId;
        room.actors.push_back(actor);
        c.room = room.name;
        c.actor = actor.number;
        room.emptySince.reset();
        if (room.master == 0) {
            room.master = actor.number;
        }
    }
    if (created) {
        Send(c, {OpValue(Op::CreatedRoom)});
    }
    NetValue::Array props;
    for (const auto& [key, value] : room.options.customProperties) {
        props.emplace_back(NetValue::Array{NetValue(key), value});
    }
    // Built after the new actor was added, so the joiner finds himself in the list, next to the
    // inactive members.
    NetValue::Array players;
    for (const Actor& a : room.actors) {
        players.push_back(PlayerValue(room, a));
    }
    Send(c, {OpValue(Op::JoinedRoom), NetValue(room.name), NetValue(room.lobby.name),
             NetValue(static_cast<std::int32_t>(room.lobby.type)),
             NetValue(static_cast<std::int32_t>(room.options.maxPlayers)),
             NetValue(room.options.isOpen), NetValue(room.options.isVisible),
             NetValue(std::move(props)), NetValue(static_cast<std::int32_t>(c.actor)),
             NetValue(static_cast<std::int32_t>(room.master)), NetValue(std::move(players))});
    // Later joiners see the room's objects and buffered calls in the order they were made.
    for (const CacheEntry& entry : room.cache) {
        Send(c, entry.message);
    }
    // The others are told last, and the joiner is left out because JoinedRoom already described
    // him.
    for (const Actor& a : room.actors) {
        if (a.number == c.actor) {
            SendToRoom(room, {OpValue(Op::PlayerEntered), PlayerValue(room, a)}, c.actor);
        }
    }
}

// The player's form on the wire: number, nick, user id, inactive flag. The user id is sent as an
// empty text unless the room was created to publish it.
NetValue RealtimeHub::PlayerValue(const Room& room, const Actor& actor) const {
    return NetValue(
        NetValue::Array{NetValue(static_cast<std::int32_t>(actor.number)), NetValue(actor.nick),
                        NetValue(room.options.publishUserId ? actor.userId : std::string()),
                        NetValue(actor.inactive)});
}

void RealtimeHub::OnLeaveRoom(Connection& c, bool becomeInactive) {
    if (c.room.empty()) {
        Refuse(c, static_cast<std::uint8_t>(Op::LeaveRoom), RealtimeCode::kInvalidOperation,
               "Not in a room");
        return;
    }
    Leave(c, becomeInactive);
    Send(c, {OpValue(Op::LeftRoom)});
    // Back on the master server: the client may join again at once.
    Send(c, {OpValue(Op::ConnectedToMaster)});
}

// Takes the connection out of its room and tells the remaining members. Telling the leaver is up
// to the caller, since each way of leaving has its own answer. Without a room it only resets the
// connection's fields.
void RealtimeHub::Leave(Connection& c, bool becomeInactive) {
    Room* room = RoomOf(c);
    // Saved because c.actor is cleared next, while the number is still needed to find the actor
    // and to address the messages below.
    const int number = c.actor;
    c.room.clear();
    c.actor = 0;
    if (room == nullptr) {
        return;
    }
    auto it = std::find_if(room->actors.begin(), room->actors.end(),
                           [number](const Actor& a) { return a.number == number; });
    if (it == room->actors.end()) {
        return;
    }
    RemoveActorObjects(*room, number);
    // A copy, since erasing the actor below would leave the iterator invalid before PlayerLeft is
    // built. It is taken before the entry is marked inactive, so the flag is set on both.
    Actor left = *it;
    if (becomeInactive) {
        it->inactive = true;
        it->connection = 0;
        it->inactiveSince = Now();
        left.inactive = true;
    } else {
        room->actors.erase(it);
    }
    SendToRoom(*room, {OpValue(Op::PlayerLeft), PlayerValue(*room, left)}, number);
    // Follows PlayerLeft, so the members hear of the departure before they hear of the new master.
    if (room->master == number) {
        ElectMaster(*room);
    }
    // Starts the empty-room clock. Inactive members do not hold it back, and the next one to enter
    // or rejoin resets it.
    if (room->ActiveCount() == 0) {
        room->emptySince = Now();
    }
}

// Picks the first active actor in the list. New actors are appended with rising numbers and
// rejoining ones keep their place, so that is the lowest active number: with 1 gone, 2 inactive
// and 3 and 4 active, it is 3. With nobody active the master stays 0 and no message goes out; the
// next to enter takes the role.
void RealtimeHub::ElectMaster(Room& room) {
    room.master = 0;
    for (const Actor& a : room.actors) {
        if (!a.inactive) {
            room.master = a.number;
            break;
        }
    }
    if (room.master != 0) {
        SendToRoom(room,
                   {OpValue(Op::MasterSwitched), NetValue(static_cast<std::int32_t>(room.master))},
                   0);
    }
}

// Removes inactive players whose time has run out, then rooms that have stood empty long enough.
void RealtimeHub::ExpireRooms() {
    const std::int64_t now = Now();
    for (auto it = rooms_.begin(); it != rooms_.end();) {
        Room& room = it->second;
        if (room.options.playerTtlMs > 0) {
            std::erase_if(room.actors, [&](const Actor& a) {
                return a.inactive && now - a.inactiveSince >= room.options.playerTtlMs;
            });
        }
        // Both times must pass while inactive players remain. With an empty-room time of 0, a
        // player time of 10000 and the last player gone inactive at 5000, the room stays until
        // 15000, when the player is removed and the room goes with him.
        if (room.emptySince && now - *room.emptySince >= room.options.emptyRoomTtlMs &&
            (room.options.playerTtlMs == 0 || room.actors.empty() ||
             now - *room.emptySince >= room.options.playerTtlMs)) {
            // Erasing hands back the next iterator; advancing `it` after the erase would be
            // invalid.
            it = rooms_.erase(it);
        } else {
            ++it;
        }
    }
}

void RealtimeHub::OnSetRoomFlags(Connection& c, const NetValue::Array& m) {
    Fields f(m);
    bool open = true, visible = true;
    if (!f.Get(1, open) || !f.Get(2, visible)) {
        Drop(c, f.error());
        return;
    }
    Room* room = RoomOf(c);
    if (room == nullptr) {
        Drop(c, "room flags outside a room");
        return;
    }
    room->options.isOpen = open;
    room->options.isVisible = visible;
    // Passing 0 includes the sender, so he gets the new flags by the same message as the others.
    SendToRoom(*room, {OpValue(Op::RoomFlags), NetValue(open), NetValue(visible)}, 0);
}

// The payload may be of whatever type and is passed on unread. Events are not added to the room's
// cache here, so later joiners do not get them.
void RealtimeHub::OnRaiseEvent(Connection& c, const NetValue::Array& m) {
    Fields f(m);
    std::uint8_t code = 0;
    NetValue payload;
    std::int32_t receivers = 0;
    if (!f.Get(1, code) || !f.Any(2, payload) || !f.Get(3, receivers)) {
        Drop(c, f.error());
        return;
    }
    Room* room = RoomOf(c);
    if (room == nullptr) {
        Drop(c, "an event outside a room");
        return;
    }
    // The sender is the actor of the connection it came on, whatever the payload says.
    const NetValue::Array message{OpValue(Op::Event), NetValue(code), payload,
                                  NetValue(static_cast<std::int32_t>(c.actor))};
    switch (static_cast<EventReceivers>(receivers)) {
        case EventReceivers::Others:
            SendToRoom(*room, message, c.actor);
            return;
        case EventReceivers::All:
            SendToRoom(*room, message, 0);
            return;
        // The sender is not left out, so a master who raises an event to the master receives it
        // himself.
        case EventReceivers::MasterClient:
            for (const Actor& a : room->actors) {
                if (a.number == room->master && !a.inactive) {
                    if (auto it = connections_.find(a.connection); it != connections_.end()) {
                        Send(it->second, message);
                    }
                }
            }
            return;
    }
    // Reached only when the number matches none of the cases, as each of them returns.
    Drop(c, "unknown receivers " + std::to_string(receivers));
}

void RealtimeHub::OnCloseConnection(Connection& c, const NetValue::Array& m) {
    Fields f(m);
    std::int32_t actor = 0;
    if (!f.Get(1, actor)) {
        Drop(c, f.error());
        return;
    }
    Room* room = RoomOf(c);
    // The master may not name himself; to go he uses LeaveRoom or Disconnect.
    if (room == nullptr || room->master != c.actor || actor == c.actor) {
        Drop(c, "close of actor " + std::to_string(actor) + " by a client that is not the master");
        return;
    }
    for (const Actor& a : room->actors) {
        if (a.number == actor && !a.inactive) {
            auto it = connections_.find(a.connection);
            if (it != connections_.end()) {
                Connection& target = it->second;
                // Leave erases the actor from the list this loop walks, so the loop must not go on
                // afterwards; the return below ends it. The seat is not kept as inactive, so the
                // removed player cannot rejoin under his old number.
                Leave(target, false);
                Send(target,
                     {OpValue(Op::Disconnected), NetValue(static_cast<std::int32_t>(
                                                     DisconnectCause::DisconnectByServerLogic))});
                // The link stays open, which lets the client fetch the Disconnected message. He
                // needs a new hello before further operations are taken.
                target.connected = false;
            }
            return;
        }
    }
}

// Answers with one entry per id in the order asked, each holding the id, whether it is online,
// whether it is in a room, and the room's name. One id that is not a text drops the whole request.
void RealtimeHub::OnFindFriends(Connection& c, const NetValue::Array& m) {
    Fields f(m);
    NetValue::Array ids;
    if (!f.Get(1, ids)) {
        Drop(c, f.error());
        return;
    }
    NetValue::Array answer;
    for (const NetValue& v : ids) {
        const std::string* id = v.TryGet<std::string>();
        if (id == nullptr) {
            Drop(c, "a friend id that is not a text");
            return;
        }
        bool online = false;
        std::string room;
        for (const auto& [key, other] : connections_) {
            // Connections that are closed or have not said hello count as offline, and an empty id
            // finds nobody.
            if (other.open && other.connected && !id->empty() && other.userId == *id) {
                online = true;
                room = other.room;
            }
        }
        answer.emplace_back(NetValue::Array{NetValue(*id), NetValue(online),
                                            NetValue(!room.empty()), NetValue(room)});
    }
    Send(c, {OpValue(Op::FriendList), NetValue(std::move(answer))});
}

// Ends the first live connection with that user id and reports whether there was one. The room's
// player time applies as for a lost link, so the player may be able to rejoin.
bool RealtimeHub::Drop(const std::string& userId, DisconnectCause cause) {
    for (auto& [id, c] : connections_) {
        if (c.open && c.connected && c.userId == userId) {
            // Must come before CloseConnection, because Send ignores closed connections. The
            // queued message can still be polled afterwards.
            Send(c, {OpValue(Op::Disconnected), NetValue(static_cast<std::int32_t>(cause))});
            CloseConnection(id);
            return true;
        }
    }
    return false;
}

// A view from the service's side: inactive members are included, and user ids are given even where
// the room does not publish them to players. An unknown room gives an empty list.
std::vector<RealtimePlayer> RealtimeHub::RoomPlayers(const std::string& name) const {
    std::vector<RealtimePlayer> players;
    auto it = rooms_.find(name);
    if (it == rooms_.end()) {
        return players;
    }
    for (const Actor& a : it->second.actors) {
        RealtimePlayer p;
        p.actorNumber = a.number;
        p.nickName = a.nick;
        p.userId = a.userId;
        p.isInactive = a.inactive;
        p.isMasterClient = a.number == it->second.master;
        players.push_back(p);
    }
    return players;
}

// The number of messages a new joiner would be sent after JoinedRoom. An unknown room gives 0, the
// same as a room with an empty cache.
std::size_t RealtimeHub::CacheSize(const std::string& name) const {
    auto it = rooms_.find(name);
    return it == rooms_.end() ? 0 : it->second.cache.size();
}

}  // namespace engine
