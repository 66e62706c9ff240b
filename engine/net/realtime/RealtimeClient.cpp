/*
 * Runs the client side of a room service as a state machine driven by messages. Public calls check
 * the state, then encode an array that begins with an operation byte and send it; replies arrive
 * when Service polls the transport, and Handle applies them before telling the callback targets. A
 * request that returns true has only been issued: the room or lobby changes once its reply is
 * handled, so Service has to be called regularly. The room, the local actor number and the view
 * table end together in ClearRoom, which runs on leaving a room and, through Lost, on losing the
 * link.
 */
#include "engine/net/realtime/RealtimeClient.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/net/realtime/NetworkView.h"
#include "engine/net/realtime/RealtimeHub.h"
#include "engine/net/realtime/RealtimeProtocol.h"
#include "engine/net/realtime/RealtimeTransport.h"
#include "engine/net/realtime/TransformSync.h"

namespace engine {

using realtime_protocol::EventReceivers;
using realtime_protocol::Fields;
using realtime_protocol::Int;
using realtime_protocol::Op;
using realtime_protocol::OpValue;

namespace {

// Reads an entry of the form [actor number, nickname, user id, inactive]. Actor numbers start at
// 1, as 0 stands for no actor in this client. On false `p` may be partly filled, so callers must
// discard it.
bool ReadPlayer(const NetValue& v, RealtimePlayer& p) {
    const NetValue::Array* a = v.TryArray();
    if (a == nullptr) {
        return false;
    }
    Fields f(*a);
    std::int32_t actor = 0;
    if (!f.Get(0, actor) || !f.Get(1, p.nickName) || !f.Get(2, p.userId) ||
        !f.Get(3, p.isInactive) || actor <= 0) {
        return false;
    }
    p.actorNumber = actor;
    return true;
}

}  // namespace

const char* RealtimeClientStateName(RealtimeClientState state) {
    switch (state) {
        case RealtimeClientState::Disconnected:
            return "Disconnected";
        case RealtimeClientState::Connecting:
            return "Connecting";
        case RealtimeClientState::ConnectedToMaster:
            return "ConnectedToMaster";
        case RealtimeClientState::JoiningLobby:
            return "JoiningLobby";
        case RealtimeClientState::JoinedLobby:
            return "JoinedLobby";
        case RealtimeClientState::Joining:
            return "Joining";
        case RealtimeClientState::Joined:
            return "Joined";
        case RealtimeClientState::Leaving:
            return "Leaving";
        case RealtimeClientState::Disconnecting:
            return "Disconnecting";
    }
    return "?";
}

// Handle casts a number from the wire to this type, so a value outside the list can get here and
// is named "?".
const char* DisconnectCauseName(DisconnectCause cause) {
    switch (cause) {
        case DisconnectCause::None:
            return "None";
        case DisconnectCause::Exception:
            return "Exception";
        case DisconnectCause::ExceptionOnConnect:
            return "ExceptionOnConnect";
        case DisconnectCause::ServerTimeout:
            return "ServerTimeout";
        case DisconnectCause::ClientTimeout:
            return "ClientTimeout";
        case DisconnectCause::DisconnectByClientLogic:
            return "DisconnectByClientLogic";
        case DisconnectCause::DisconnectByServerLogic:
            return "DisconnectByServerLogic";
        case DisconnectCause::ServerUnreachable:
            return "ServerUnreachable";
    }
    return "?";
}

// Players who left but may return stay in the list marked inactive; they are not counted here.
int RealtimeRoom::PlayerCount() const {
    return static_cast<int>(
        std::count_if(players.begin(), players.end(), [](const auto& p) { return !p.isInactive; }));
}

// Defined in this file because the owning pointers need RealtimeHub and RealtimeTransport to be
// complete types when they delete them.
RealtimeClient::RealtimeClient() = default;

RealtimeClient::~RealtimeClient() {
    // The link goes before the service it may belong to.
    transport_.reset();
}

// The factory keeps a plain pointer, so the hub stays the caller's and must outlive later Connect
// calls. A link that is already up is not changed.
void RealtimeClient::UseHub(RealtimeHub& hub) {
    RealtimeHub* target = &hub;
    factory_ = [target] { return std::make_unique<LoopbackTransport>(*target); };
}

void RealtimeClient::SetTransportFactory(
    std::function<std::unique_ptr<RealtimeTransport>()> factory) {
    factory_ = std::move(factory);
}

// Switching while connected ends the current link first, so receivers get OnDisconnected. The
// private hub is made on first use and kept when offline mode ends, so switching back finds the
// same one.
void RealtimeClient::SetOfflineMode(bool offline) {
    if (offline == offline_) {
        return;
    }
    if (IsConnected()) {
        transport_.reset();
        Lost(DisconnectCause::DisconnectByClientLogic);
    }
    offline_ = offline;
    if (offline && !ownHub_) {
        ownHub_ = std::make_unique<RealtimeHub>();
    }
}

// Connecting does not count, because the master server has not answered yet. Leaving and
// Disconnecting do count, as the link is still up then.
bool RealtimeClient::IsConnected() const {
    return state_ != RealtimeClientState::Disconnected &&
           state_ != RealtimeClientState::Connecting && transport_ != nullptr;
}

// True only in the resting states. A join request moves the state to JoiningLobby or Joining,
// which makes this false until the reply arrives, so a second one cannot start in between.
bool RealtimeClient::IsConnectedAndReady() const {
    return transport_ != nullptr &&
           (state_ == RealtimeClientState::ConnectedToMaster ||
            state_ == RealtimeClientState::JoinedLobby || state_ == RealtimeClientState::Joined);
}

// The test against 0 matters: without it a room with no master yet and a client with no actor
// number would compare equal.
bool RealtimeClient::IsMasterClient() const {
    return room_ && localActor_ != 0 && room_->masterActor == localActor_;
}

// Starts from Disconnected only, and returns before the service has answered. With neither offline
// mode nor a usable factory the state stays Disconnected, so a later attempt is possible.
bool RealtimeClient::Connect() {
    if (state_ != RealtimeClientState::Disconnected) {
        return false;
    }
    // Offline play speaks the same protocol to a hub inside the process, so the rest of the client
    // needs no separate path. SetOfflineMode creates that hub whenever it turns the mode on.
    if (offline_) {
        transport_ = std::make_unique<LoopbackTransport>(*ownHub_);
    } else if (factory_) {
        transport_ = factory_();
    }
    if (!transport_) {
        Log::Warning("Real-time client: no service to connect to");
        return false;
    }
    state_ = RealtimeClientState::Connecting;
    // Reset for each link, so that OnConnected is announced once per connection although the
    // master server may answer several times.
    announcedConnected_ = false;
    Send({OpValue(Op::Hello), NetValue(nickName), NetValue(authUserId)});
    return true;
}

// Only asks. The transport is kept so that the service's answer can still be polled; the cleanup
// happens when that answer is handled or Service finds the link closed.
void RealtimeClient::Disconnect() {
    if (!transport_ || state_ == RealtimeClientState::Disconnected) {
        return;
    }
    state_ = RealtimeClientState::Disconnecting;
    Send({OpValue(Op::Disconnect)});
}

// Unlike Disconnect, this ends the link at once: receivers hear of ClientTimeout before the call
// returns.
void RealtimeClient::SimulateTimeout() {
    if (!transport_) {
        return;
    }
    transport_->Close();
    transport_.reset();
    Lost(DisconnectCause::ClientTimeout);
}

// Joined also counts as ready, so being in a room has to be ruled out separately.
bool RealtimeClient::JoinLobby(const TypedLobby& lobby) {
    if (!IsConnectedAndReady() || InRoom()) {
        return false;
    }
    state_ = RealtimeClientState::JoiningLobby;
    Send({OpValue(Op::JoinLobby), NetValue(lobby.name), Int(lobby.type)});
    return true;
}

// The lobby is still reported as joined until LeftLobby is handled.
bool RealtimeClient::LeaveLobby() {
    if (!inLobby_) {
        return false;
    }
    Send({OpValue(Op::LeaveLobby)});
    return true;
}

bool RealtimeClient::CreateRoom(const std::string& name, const RealtimeRoomOptions& options,
                                const std::optional<TypedLobby>& lobby) {
    if (!IsConnectedAndReady() || InRoom()) {
        return false;
    }
    // A lobby given by the caller wins, then the one the client is in, then a default TypedLobby.
    const TypedLobby target = lobby ? *lobby : (inLobby_ ? lobby_ : TypedLobby{});
    NetValue::Array props, keys;
    // Each property travels as a two-item array, the shape in which Handle reads room properties
    // back: a key "map" with value 3 becomes ["map",3].
    for (const auto& [key, value] : options.customProperties) {
        props.emplace_back(NetValue::Array{NetValue(key), value});
    }
    for (const std::string& key : options.lobbyProperties) {
        keys.emplace_back(key);
    }
    // From here on further join requests are refused, until JoinedRoom or OperationFailed settles
    // the state.
    state_ = RealtimeClientState::Joining;
    Send({OpValue(Op::CreateRoom), NetValue(name), NetValue(target.name), Int(target.type),
          Int(options.maxPlayers), NetValue(options.isVisible), NetValue(options.isOpen),
          NetValue(options.publishUserId), NetValue(options.emptyRoomTtlMs),
          NetValue(options.playerTtlMs), NetValue(std::move(props)), NetValue(std::move(keys))});
    return true;
}

bool RealtimeClient::JoinRoom(const std::string& name) {
    if (!IsConnectedAndReady() || InRoom()) {
        return false;
    }
    state_ = RealtimeClientState::Joining;
    Send({OpValue(Op::JoinRoom), NetValue(name), NetValue(false)});
    return true;
}

// Sends the same operation as JoinRoom with the last flag set to true, so a refusal that names
// JoinRoom reaches OnJoinRoomFailed in both cases.
bool RealtimeClient::RejoinRoom(const std::string& name) {
    if (!IsConnectedAndReady() || InRoom()) {
        return false;
    }
    state_ = RealtimeClientState::Joining;
    Send({OpValue(Op::JoinRoom), NetValue(name), NetValue(true)});
    return true;
}

// `expected` uses the same key and value pairs as CreateRoom. A refusal is reported through
// OnJoinRandomFailed, separate from joining by name.
bool RealtimeClient::JoinRandomRoom(const std::vector<std::pair<std::string, NetValue>>& expected,
                                    int maxPlayers) {
    if (!IsConnectedAndReady() || InRoom()) {
        return false;
    }
    NetValue::Array props;
    for (const auto& [key, value] : expected) {
        props.emplace_back(NetValue::Array{NetValue(key), value});
    }
    state_ = RealtimeClientState::Joining;
    Send({OpValue(Op::JoinRandom), NetValue(std::move(props)), Int(maxPlayers)});
    return true;
}

// The room, its players and its objects stay in place until LeftRoom is handled.
bool RealtimeClient::LeaveRoom(bool becomeInactive) {
    if (!InRoom() || !transport_) {
        return false;
    }
    state_ = RealtimeClientState::Leaving;
    Send({OpValue(Op::LeaveRoom), NetValue(becomeInactive)});
    return true;
}

// The local flags are not touched here; they change when the service sends RoomFlags. Outside a
// room the call does nothing.
void RealtimeClient::SetRoomOpenAndVisible(bool open, bool visible) {
    if (InRoom()) {
        Send({OpValue(Op::SetRoomFlags), NetValue(open), NetValue(visible)});
    }
}

std::vector<RealtimePlayer> RealtimeClient::PlayerList() const {
    std::vector<RealtimePlayer> players;
    if (!room_) {
        return players;
    }
    // Works on copies: the local and master marks are derived anew from the current actor numbers,
    // so a switch of master needs no pass over the stored players.
    for (RealtimePlayer p : room_->players) {
        if (!p.isInactive) {
            p.isLocal = p.actorNumber == localActor_;
            p.isMasterClient = p.actorNumber == room_->masterActor;
            players.push_back(p);
        }
    }
    return players;
}

// Searches PlayerList, so an inactive player is not found and the result carries the local and
// master marks.
std::optional<RealtimePlayer> RealtimeClient::FindPlayer(int actorNumber) const {
    for (const RealtimePlayer& p : PlayerList()) {
        if (p.actorNumber == actorNumber) {
            return p;
        }
    }
    return std::nullopt;
}

// Nothing is delivered locally, even with `toAll`: the sender hears its own event only when the
// service sends it back as an Event message.
bool RealtimeClient::RaiseEvent(std::uint8_t code, const NetValue& payload, bool toAll) {
    if (!InRoom()) {
        return false;
    }
    Send({OpValue(Op::RaiseEvent), NetValue(code), payload,
          Int(static_cast<int>(toAll ? EventReceivers::All : EventReceivers::Others))});
    return true;
}

bool RealtimeClient::RaiseEventToMaster(std::uint8_t code, const NetValue& payload) {
    if (!InRoom()) {
        return false;
    }
    Send({OpValue(Op::RaiseEvent), NetValue(code), payload,
          Int(static_cast<int>(EventReceivers::MasterClient))});
    return true;
}

// Refused unless this client is the master. The player list does not change here but when the
// service reports the departure.
bool RealtimeClient::CloseConnection(int actorNumber) {
    if (!IsMasterClient()) {
        return false;
    }
    Send({OpValue(Op::CloseConnection), Int(actorNumber)});
    return true;
}

// Needs a link but no resting state, so friends can be looked up while a join is under way.
bool RealtimeClient::FindFriends(const std::vector<std::string>& userIds) {
    if (!IsConnected() || userIds.empty()) {
        return false;
    }
    NetValue::Array ids(userIds.begin(), userIds.end());
    Send({OpValue(Op::FindFriends), NetValue(std::move(ids))});
    return true;
}

// No copy is made, and registering a name again replaces the earlier template. Only the name
// crosses the network, so the receiving clients need a template under the same name or they drop
// the object.
void RealtimeClient::RegisterTemplate(const std::string& name, SceneObject& prefab) {
    templates_[name] = &prefab;
}

SceneObject* RealtimeClient::Instantiate(const std::string& templateName, const Vector3& position,
                                         const Quaternion& rotation, int group) {
    auto it = templates_.find(templateName);
    if (it == templates_.end() || !it->second) {
        Log::Error("Real-time client: no networked template named \"" + templateName + "\"");
        return nullptr;
    }
    // The actor number is part of every view id, so no object can be numbered before the room has
    // assigned one.
    if (!InRoom() || localActor_ == 0) {
        Log::Error("Real-time client: \"" + templateName + "\" created outside a room");
        return nullptr;
    }
    // Gives each actor its own range of ids, so clients can number objects without asking the
    // service: the first object of actor 2 gets 2 * kViewIdsPerActor + 1. The ranges stay apart
    // while an actor creates no more than kViewIdsPerActor objects during its stay in the room.
    const int viewId = localActor_ * kViewIdsPerActor + ++nextView_;
    SceneObject& object = engine::Instantiate(*it->second, position, rotation);
    NetworkView* view = object.GetComponent<NetworkView>();
    // A template needs no view of its own. If it has one, the clone's copy starts without an id,
    // so the fields are filled in either way.
    if (view == nullptr) {
        view = &object.AddComponent<NetworkView>();
    }
    view->viewId = viewId;
    view->ownerActor = localActor_;
    view->creatorActor = localActor_;
    view->group = group;
    view->templateName = templateName;
    // Entered in the table before the service is told; an InstantiateObject for the same id would
    // then be refused as a duplicate.
    views_[viewId] = view;
    Send({OpValue(Op::Instantiate), Int(viewId), NetValue(templateName), NetValue(position),
          NetValue(rotation), Int(group)});
    return &object;
}

// Acts locally at once, without waiting for the service. The view leaves the table before its
// object is destroyed, so FindView cannot return an object that is on its way out. An object that
// is not networked has id 0 and sends nothing.
void RealtimeClient::Destroy(NetworkView& view) {
    const int viewId = view.viewId;
    if (viewId != 0 && InRoom()) {
        Send({OpValue(Op::Destroy), Int(viewId)});
    }
    ForgetView(viewId);
    engine::Destroy(view.gameObject());
}

// Null both for an unknown id and for an entry whose object is gone.
NetworkView* RealtimeClient::FindView(int viewId) const {
    auto it = views_.find(viewId);
    return it == views_.end() ? nullptr : it->second.get();
}

std::vector<NetworkView*> RealtimeClient::Views() const {
    std::vector<NetworkView*> views;
    for (const auto& [id, view] : views_) {
        if (view) {
            views.push_back(view.get());
        }
    }
    return views;
}

void RealtimeClient::ForgetView(int viewId) {
    views_.erase(viewId);
}

// Sends only. For the All targets the local run has already been done by NetworkView::SendRpc;
// `target` travels along for the service. Outside a room the call is silently skipped.
void RealtimeClient::SendRpc(NetworkView& view, const std::string& name, NetValue::Array args,
                             RpcTarget target) {
    if (!view.IsNetworked() || !InRoom()) {
        return;
    }
    Send({OpValue(Op::Rpc), Int(view.viewId), NetValue(name), NetValue(std::move(args)),
          Int(static_cast<int>(target))});
}

void RealtimeClient::SendSync(NetworkView& view, const Vector3& position,
                              const Quaternion& rotation, const Vector3& velocity,
                              const Vector3& angularVelocity, bool teleport) {
    if (!view.IsNetworked() || !InRoom()) {
        return;
    }
    // Sent as unreliable: each sync carries the full position, rotation and velocities, so the
    // next one makes up for a lost one.
    Send({OpValue(Op::Sync), Int(view.viewId), NetValue(position), NetValue(rotation),
          NetValue(velocity), NetValue(angularVelocity), NetValue(teleport)},
         false);
}

// Registering twice has no effect, so a receiver is not told twice. The pointer is not owned: a
// target has to be removed before it is destroyed.
void RealtimeClient::AddCallbackTarget(RealtimeCallbacks& target) {
    if (std::find(targets_.begin(), targets_.end(), &target) == targets_.end()) {
        targets_.push_back(&target);
    }
}

void RealtimeClient::RemoveCallbackTarget(RealtimeCallbacks& target) {
    std::erase(targets_, &target);
}

template <class F>
void RealtimeClient::Notify(F&& call) {
    // A receiver may register or leave while it is told.
    const std::vector<RealtimeCallbacks*> targets = targets_;
    // Walks the snapshot but checks each entry against the live list. With A and B registered, if
    // A removes B during its own call, B is skipped and may already be destroyed; a receiver added
    // meanwhile is first told next time.
    for (RealtimeCallbacks* t : targets) {
        if (std::find(targets_.begin(), targets_.end(), t) == targets_.end()) {
            continue;
        }
        // One throwing receiver must not keep the others from being told, nor break off the
        // message handling that called Notify.
        try {
            call(*t);
        } catch (...) {
            Log::CaughtException("Real-time callback");
        }
    }
}

// Without a transport the message is discarded and not counted. The size is added to the
// statistics before the buffer is moved into the transport.
void RealtimeClient::Send(NetValue::Array message, bool reliable) {
    if (!transport_) {
        return;
    }
    std::vector<std::uint8_t> bytes = NetCodec::Encode(NetValue(std::move(message)));
    ++stats_.messagesSent;
    stats_.bytesSent += bytes.size();
    transport_->Send(std::move(bytes), reliable);
}

// A dropped message is counted and logged, and the link stays up.
void RealtimeClient::Dropped(const std::string& why) {
    ++stats_.dropped;
    Log::Warning("Real-time client: dropped a message: " + why);
}

// Drains what the transport has queued, one message at a time. A message that does not decode is
// dropped and the loop goes on with the next.
void RealtimeClient::Service() {
    std::vector<std::uint8_t> bytes;
    // The transport is tested on each pass because handling a message, or a receiver called by it,
    // may have ended the link.
    while (transport_ && transport_->Poll(bytes)) {
        ++stats_.messagesReceived;
        stats_.bytesReceived += bytes.size();
        std::string error;
        std::optional<NetValue> message = NetCodec::Decode(bytes, &error);
        if (!message) {
            Dropped(error);
            continue;
        }
        Handle(*message);
    }
    // Comes after the loop so that messages which arrived before the link closed are still
    // handled. A Disconnected message among them reports its own cause and leaves no transport for
    // this test.
    if (transport_ && !transport_->IsOpen()) {
        transport_.reset();
        Lost(DisconnectCause::ServerTimeout);
    }
}

void RealtimeClient::ClearRoom() {
    // The room's objects end with it on this device.
    for (auto& [id, view] : views_) {
        // An entry may outlast its object; such empty ones are skipped.
        if (view) {
            engine::Destroy(view->gameObject());
        }
    }
    views_.clear();
    room_.reset();
    // Back to 0, which IsMasterClient and Instantiate take as having no actor number. View
    // numbering restarts too, as the next room assigns a new one.
    localActor_ = 0;
    nextView_ = 0;
}

// Common end of a lost or closed link. The old state is noted first, so that receivers are told
// only when there was a connection or an attempt to lose.
void RealtimeClient::Lost(DisconnectCause cause) {
    const bool wasDisconnected = state_ == RealtimeClientState::Disconnected;
    ClearRoom();
    inLobby_ = false;
    // State and transport are cleared before the callbacks run, so Connect is accepted from inside
    // OnDisconnected.
    state_ = RealtimeClientState::Disconnected;
    transport_.reset();
    // Receivers still see the lobby the client was in when they hear of the loss.
    if (!wasDisconnected) {
        Notify([cause](RealtimeCallbacks& t) { t.OnDisconnected(cause); });
    }
    lobby_ = {};
}

// A message is an array with the operation byte at index 0 and its fields from index 1. The cases
// read their fields into locals before changing a member, so a malformed message is dropped
// without leaving half an update, and members change before Notify, so receivers see the new
// state.
void RealtimeClient::Handle(const NetValue& message) {
    const NetValue::Array* items = message.TryArray();
    // An empty array, or a first item of another type such as Int, leaves this null and the
    // message is dropped.
    const std::uint8_t* op =
        items != nullptr && !items->empty() ? items->front().TryGet<std::uint8_t>() : nullptr;
    if (op == nullptr) {
        Dropped("not a message of the room service");
        return;
    }
    Fields f(*items);
    switch (static_cast<Op>(*op)) {
        case Op::ConnectedToMaster:
            // This message can arrive again later, so the state follows whether the client is in a
            // lobby.
            state_ = inLobby_ ? RealtimeClientState::JoinedLobby
                              : RealtimeClientState::ConnectedToMaster;
            if (!announcedConnected_) {
                announcedConnected_ = true;
                Notify([](RealtimeCallbacks& t) { t.OnConnected(); });
            }
            Notify([](RealtimeCallbacks& t) { t.OnConnectedToMaster(); });
            return;
        case Op::Disconnected: {
            std::int32_t cause = 0;
            if (!f.Get(1, cause)) {
                Dropped(f.error());
                return;
            }
            transport_.reset();
            Lost(static_cast<DisconnectCause>(cause));
            return;
        }
        case Op::JoinedLobby: {
            std::int32_t type = 0;
            TypedLobby lobby;
            if (!f.Get(1, lobby.name) || !f.Get(2, type)) {
                Dropped(f.error());
                return;
            }
            lobby.type = type;
            inLobby_ = true;
            lobby_ = lobby;
            state_ = RealtimeClientState::JoinedLobby;
            Notify([](RealtimeCallbacks& t) { t.OnJoinedLobby(); });
            return;
        }
        case Op::LeftLobby:
            inLobby_ = false;
            lobby_ = {};
            // In a room the state stays as it is; only a client outside one goes back to
            // ConnectedToMaster.
            if (!room_) {
                state_ = RealtimeClientState::ConnectedToMaster;
            }
            Notify([](RealtimeCallbacks& t) { t.OnLeftLobby(); });
            return;
        // Only an announcement: the room's data comes with JoinedRoom, so a receiver cannot rely
        // on the new room being set here.
        case Op::CreatedRoom:
            Notify([](RealtimeCallbacks& t) { t.OnCreatedRoom(); });
            return;
        case Op::JoinedRoom: {
            // Filled on the side and moved to `room_` at the end, so a bad property or player
            // halfway through leaves the client's room and state unchanged.
            RealtimeRoom room;
            std::int32_t lobbyType = 0, maxPlayers = 0, local = 0, master = 0;
            NetValue::Array props, players;
            if (!f.Get(1, room.name) || !f.Get(2, room.lobby.name) || !f.Get(3, lobbyType) ||
                !f.Get(4, maxPlayers) || !f.Get(5, room.isOpen) || !f.Get(6, room.isVisible) ||
                !f.Get(7, props) || !f.Get(8, local) || !f.Get(9, master) || !f.Get(10, players)) {
                Dropped(f.error());
                return;
            }
            room.lobby.type = lobbyType;
            room.maxPlayers = maxPlayers;
            room.masterActor = master;
            for (const NetValue& p : props) {
                const NetValue::Array* pair = p.TryArray();
                // Accepts only two items with a text first: ["map",3] passes, while ["map"] and
                // [3,"map"] do not.
                const std::string* key = pair != nullptr && pair->size() == 2
                                             ? pair->front().TryGet<std::string>()
                                             : nullptr;
                if (key == nullptr) {
                    Dropped("a room property that is not a key and a value");
                    return;
                }
                room.customProperties.emplace_back(*key, (*pair)[1]);
            }
            for (const NetValue& v : players) {
                RealtimePlayer p;
                if (!ReadPlayer(v, p)) {
                    Dropped("a room player that does not read");
                    return;
                }
                room.players.push_back(p);
            }
            room_ = std::move(room);
            localActor_ = local;
            // Read from `room_`, as `room` has been moved from. The lobby is remembered although
            // the client is no longer in it, which is why `inLobby_` turns false.
            lobby_ = room_->lobby;
            inLobby_ = false;
            state_ = RealtimeClientState::Joined;
            Notify([](RealtimeCallbacks& t) { t.OnJoinedRoom(); });
            return;
        }
        case Op::OperationFailed: {
            std::uint8_t failed = 0;
            std::int32_t code = 0;
            std::string text;
            if (!f.Get(1, failed) || !f.Get(2, code) || !f.Get(3, text)) {
                Dropped(f.error());
                return;
            }
            // A refusal ends the pending request, so the state goes back to where the client
            // rests: a JoinRandom refused in a lobby goes from Joining to JoinedLobby. Otherwise
            // the client would never count as ready again.
            if (!room_) {
                state_ = inLobby_ ? RealtimeClientState::JoinedLobby
                                  : RealtimeClientState::ConnectedToMaster;
            } else {
                state_ = RealtimeClientState::Joined;
            }
            // `failed` is the operation that was refused. The room requests have their own
            // callbacks; a refusal of another operation is only logged.
            switch (static_cast<Op>(failed)) {
                case Op::CreateRoom:
                    Notify([&](RealtimeCallbacks& t) { t.OnCreateRoomFailed(code, text); });
                    return;
                case Op::JoinRoom:
                    Notify([&](RealtimeCallbacks& t) { t.OnJoinRoomFailed(code, text); });
                    return;
                case Op::JoinRandom:
                    Notify([&](RealtimeCallbacks& t) { t.OnJoinRandomFailed(code, text); });
                    return;
                default:
                    Log::Warning("Real-time client: operation " + std::to_string(failed) +
                                 " refused [" + std::to_string(code) + "]: " + text);
                    return;
            }
        }
        case Op::LeftRoom:
            // Cleared before the callback, so receivers of OnLeftRoom find no room and no views in
            // the table. Joining had ended the lobby, hence the plain ConnectedToMaster below.
            ClearRoom();
            state_ = RealtimeClientState::ConnectedToMaster;
            Notify([](RealtimeCallbacks& t) { t.OnLeftRoom(); });
            return;
        case Op::PlayerEntered: {
            RealtimePlayer p;
            // A missing player field is replaced by a null value, which ReadPlayer refuses, so a
            // short message is dropped like a malformed one.
            if (!room_ || !ReadPlayer((*items).size() > 1 ? (*items)[1] : NetValue(), p)) {
                Dropped("a player entered that does not read");
                return;
            }
            // A returning player has the same actor number, and the inactive entry must go first
            // or the player would be listed twice. The sort keeps the list in ascending actor
            // order.
            std::erase_if(room_->players,
                          [&](const RealtimePlayer& o) { return o.actorNumber == p.actorNumber; });
            room_->players.push_back(p);
            std::sort(room_->players.begin(), room_->players.end(),
                      [](const auto& a, const auto& b) { return a.actorNumber < b.actorNumber; });
            Notify([&](RealtimeCallbacks& t) { t.OnPlayerEnteredRoom(p); });
            return;
        }
        case Op::PlayerLeft: {
            RealtimePlayer p;
            if (!room_ || !ReadPlayer((*items).size() > 1 ? (*items)[1] : NetValue(), p)) {
                Dropped("a player left that does not read");
                return;
            }
            // A player who may come back keeps an entry and is only marked; a final departure
            // removes it. Receivers get `p` from the message, so they can read the player in both
            // cases.
            if (p.isInactive) {
                for (RealtimePlayer& o : room_->players) {
                    if (o.actorNumber == p.actorNumber) {
                        o.isInactive = true;
                    }
                }
            } else {
                std::erase_if(room_->players, [&](const RealtimePlayer& o) {
                    return o.actorNumber == p.actorNumber;
                });
            }
            Notify([&](RealtimeCallbacks& t) { t.OnPlayerLeftRoom(p); });
            return;
        }
        case Op::MasterSwitched: {
            std::int32_t master = 0;
            if (!room_ || !f.Get(1, master)) {
                Dropped(f.error());
                return;
            }
            room_->masterActor = master;
            // Looked up after the new number is stored, so the copy is marked as master. If no
            // active player has that number, receivers get a default player.
            RealtimePlayer p = FindPlayer(master).value_or(RealtimePlayer{});
            Notify([&](RealtimeCallbacks& t) { t.OnMasterClientSwitched(p); });
            return;
        }
        case Op::RoomFlags: {
            bool open = true, visible = true;
            if (!room_ || !f.Get(1, open) || !f.Get(2, visible)) {
                Dropped(f.error());
                return;
            }
            room_->isOpen = open;
            room_->isVisible = visible;
            return;
        }
        case Op::Event: {
            std::uint8_t code = 0;
            NetValue payload;
            std::int32_t sender = 0;
            if (!room_ || !f.Get(1, code) || !f.Any(2, payload) || !f.Get(3, sender)) {
                Dropped(f.error());
                return;
            }
            Notify([&](RealtimeCallbacks& t) { t.OnEvent(code, payload, sender); });
            return;
        }
        case Op::InstantiateObject: {
            std::int32_t viewId = 0, group = 0, owner = 0, creator = 0;
            std::string templateName;
            Vector3 position;
            Quaternion rotation;
            if (!room_ || !f.Get(1, viewId) || !f.Get(2, templateName) || !f.Get(3, position) ||
                !f.Get(4, rotation) || !f.Get(5, group) || !f.Get(6, owner) || !f.Get(7, creator)) {
                Dropped(f.error());
                return;
            }
            auto it = templates_.find(templateName);
            // Refuses a template that is unknown or gone, and an id already in use: overwriting
            // the entry would leave the earlier object in the scene where neither FindView nor
            // ClearRoom could reach it.
            if (it == templates_.end() || !it->second || views_.count(viewId) != 0) {
                Dropped("object " + std::to_string(viewId) + " of template \"" + templateName +
                        "\" refused");
                return;
            }
            SceneObject& object = engine::Instantiate(*it->second, position, rotation);
            NetworkView* view = object.GetComponent<NetworkView>();
            if (view == nullptr) {
                view = &object.AddComponent<NetworkView>();
            }
            // The id, owner and creator come from the message, whereas Instantiate uses this
            // client's own actor number.
            view->viewId = viewId;
            view->ownerActor = owner;
            view->creatorActor = creator;
            view->group = group;
            view->templateName = templateName;
            views_[viewId] = view;
            return;
        }
        case Op::DestroyObject: {
            std::int32_t viewId = 0;
            if (!f.Get(1, viewId)) {
                Dropped(f.error());
                return;
            }
            // An unknown id is passed over without counting as dropped, since this client may
            // already have destroyed the object itself.
            if (NetworkView* view = FindView(viewId)) {
                ForgetView(viewId);
                engine::Destroy(view->gameObject());
            }
            return;
        }
        case Op::RpcCall: {
            std::int32_t viewId = 0, sender = 0;
            std::string name;
            NetValue::Array args;
            if (!f.Get(1, viewId) || !f.Get(2, name) || !f.Get(3, args) || !f.Get(4, sender)) {
                Dropped(f.error());
                return;
            }
            NetworkView* view = FindView(viewId);
            if (view == nullptr) {
                Dropped("call " + name + " on unknown object " + std::to_string(viewId));
                return;
            }
            // Only the owner's calls are run: with owner 2, a call from actor 3 is dropped before
            // a handler sees it.
            if (sender != view->ownerActor) {
                Dropped("call " + name + " on object " + std::to_string(viewId) + " from actor " +
                        std::to_string(sender) + ", not its owner");
                return;
            }
            std::string error;
            // False when no handler has that name or the arguments do not match in number or type;
            // `error` says which.
            if (!view->Dispatch(name, args, sender, error)) {
                Dropped("call " + name + " on object " + std::to_string(viewId) + ": " + error);
            }
            return;
        }
        case Op::SyncObject: {
            std::int32_t viewId = 0;
            Vector3 position, velocity, angular;
            Quaternion rotation;
            bool teleport = false;
            if (!f.Get(1, viewId) || !f.Get(2, position) || !f.Get(3, rotation) ||
                !f.Get(4, velocity) || !f.Get(5, angular) || !f.Get(6, teleport)) {
                Dropped(f.error());
                return;
            }
            NetworkView* view = FindView(viewId);
            TransformSync* sync = view != nullptr ? view->GetComponent<TransformSync>() : nullptr;
            // Objects this client owns are moved locally, so a sync for them is ignored. An
            // unknown object, or one without a TransformSync, is passed over just as quietly.
            if (sync != nullptr && !view->IsMine()) {
                // The older samples are removed before the new one is added, so a jump does not
                // share the buffer with the path before it.
                if (teleport) {
                    sync->ClearBuffer();
                }
                sync->Receive(position, rotation, velocity, angular);
            }
            return;
        }
        case Op::FriendList: {
            NetValue::Array list;
            if (!f.Get(1, list)) {
                Dropped(f.error());
                return;
            }
            std::vector<FriendInfo> friends;
            // One bad entry rejects the whole list, so receivers are never given a partial one.
            for (const NetValue& v : list) {
                const NetValue::Array* a = v.TryArray();
                if (a == nullptr) {
                    Dropped("a friend entry that does not read");
                    return;
                }
                FriendInfo info;
                Fields ff(*a);
                if (!ff.Get(0, info.userId) || !ff.Get(1, info.isOnline) ||
                    !ff.Get(2, info.isInRoom) || !ff.Get(3, info.roomName)) {
                    Dropped("a friend entry that does not read");
                    return;
                }
                friends.push_back(info);
            }
            Notify([&](RealtimeCallbacks& t) { t.OnFriendListUpdate(friends); });
            return;
        }
        // Also reached by operations this client only sends, such as Hello, because they have no
        // case here.
        default:
            Dropped("unknown message " + std::to_string(*op));
            return;
    }
}

}  // namespace engine
