/*
 * Drives the real-time client for online play and turns its later notifications into calls of
 * stored callbacks. A join, leave or connect hands its request to the client and keeps the
 * caller's callback in a member slot; the matching notification refreshes the mirrored room state,
 * does its bookkeeping and runs the slot through Run. Joins that may start offline become the
 * continuation of Connect, which OnConnectedToMaster resumes. A failed join or create can trigger
 * a rejoin, a create or another join, using the names kept in joiningRoom_ and creatingRoom_. Each
 * slot holds one callback, so a later request replaces an earlier one's.
 */
#include "online/OnlineManager.h"
#include "online/VoiceChatManager.h"

#include <algorithm>
#include <chrono>
#include <sstream>

#include "account/PlayerDB.h"
#include "account/PlayerManager.h"
#include "core/Response.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Find.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/WallClock.h"
#include "engine/net/realtime/NetworkView.h"
#include "engine/net/realtime/RealtimeClient.h"
#include "online/AvatarBalls.h"
#include "online/ConnectionChecker.h"
#include "round/GolfManager.h"
#include "round/TurnManager.h"
#include "shot/PlayerOffset.h"
#include "social/ClubHouseManager.h"
#include "social/FriendsManager.h"

namespace Tarsel {

namespace {

// Null when there is no PlayerManager, so callers check before reading nick, id or handicap. The
// pointer leads into the manager's own data and must not be kept.
const PlayerData* LocalPlayer() {
    PlayerManager* players = PlayerManager::instance();
    return players != nullptr ? &players->GetPlayerData() : nullptr;
}

// Extraction with >> skips runs of whitespace, so doubled or trailing blanks give no empty nicks:
// "ann  bob " becomes {"ann", "bob"}, and an empty text gives an empty list.
std::vector<std::string> SplitBlanks(const std::string& text) {
    std::vector<std::string> parts;
    std::istringstream in(text);
    for (std::string part; in >> part;) {
        parts.push_back(part);
    }
    return parts;
}

}  // namespace

engine::RealtimeClient& OnlineManager::client() const {
    return engine::RealtimeClient::Of(world());
}

// Registration pairs with OnDisable: without the removal there, the client would keep notifying a
// disabled manager.
void OnlineManager::OnEnable() {
    client().AddCallbackTarget(*this);
}
void OnlineManager::OnDisable() {
    client().RemoveCallbackTarget(*this);
}

// Calls a stored callback through a local copy, so the closure stays alive even if the call puts a
// new callback into the same slot. With clear set, the slot is emptied before the call, not after
// it; otherwise a callback that starts the next operation would have its new continuation wiped.
// An empty slot is simply skipped.
void OnlineManager::Run(Callback& callback, bool clear) {
    Callback call = callback;
    if (clear) {
        callback = nullptr;
    }
    if (call) {
        call();
    }
}

bool OnlineManager::Ready() const {
    return client().IsConnectedAndReady();
}

// Tells a reconnect in the middle of a game from a fresh start. The notifications use it to avoid
// setting up players and turns a second time.
bool OnlineManager::InUnfinishedOnlineGame() const {
    GolfManager* gm = GolfManager::instance();
    return gm != nullptr && gm->IsOnline() && !gm->IsFinished();
}

// ---- mirror of the service state ----

int OnlineManager::GetNumPlayers() const {
    return inRoom_ ? static_cast<int>(roomPlayers_.size()) : 1;
}

// Keeps the mirror consistent: without a connection there is no master role and no room. For
// example (false, true) leaves master_ false and empties the room name and player list.
void OnlineManager::SetConnectionState(bool connected, bool master) {
    connected_ = connected;
    master_ = connected && master;
    if (!connected) {
        inRoom_ = false;
        roomName_.clear();
        roomPlayers_.clear();
    }
}

void OnlineManager::SetRoom(const std::string& roomName, std::vector<RoomPlayer> players) {
    inRoom_ = true;
    roomName_ = roomName;
    roomPlayers_ = std::move(players);
}

// Rebuilds the whole mirror from the client instead of patching it. Notifications that change
// connection or room state call this first, so the callbacks they run later already see the new
// player count and room.
void OnlineManager::Refresh() {
    const engine::RealtimeClient& c = client();
    SetConnectionState(c.IsConnected(), c.IsMasterClient());
    if (c.InRoom()) {
        std::vector<RoomPlayer> players;
        for (const engine::RealtimePlayer& p : c.PlayerList()) {
            players.push_back(RoomPlayer{p.actorNumber, p.nickName, p.isLocal, p.userId});
        }
        // CurrentRoom() is dereferenced without a check, which relies on the InRoom() test above.
        SetRoom(c.CurrentRoom()->name, std::move(players));
    } else {
        inRoom_ = false;
        roomName_.clear();
        roomPlayers_.clear();
    }
}

// ---- connection ----

bool OnlineManager::Connect(Callback onConnected) {
    if (client().IsConnected()) {
        engine::Log::Warning("Already connected");
        // With a connection already up there will be no new notification to wait for, so the
        // continuation runs at once, inside this call. Callers must be ready for both the
        // immediate and the later case.
        if (onConnected) {
            onConnected();
        }
        onConnected_ = nullptr;
        return true;
    }
    remoteID = 0;
    onConnected_ = std::move(onConnected);
    // Nick and user id have to be on the client before Connect is called, since the connection is
    // made under them. Without a local player the client keeps the values it had.
    if (const PlayerData* local = LocalPlayer()) {
        client().nickName = local->Nick;
        client().authUserId = local->Userid;
    }
    return client().Connect();
}

void OnlineManager::Disconnect(Callback onDisconnected) {
    if (client().IsConnected()) {
        client().Disconnect();
    }
    // In the club house's lobby the lobby's voice room outlives the connection.
    const ClubHouseManager* clubHouse = ClubHouseManager::instance();
    if (clubHouse == nullptr || !clubHouse->InClubHouseLobby()) {
        if (VoiceChatManager* voice = VoiceChatManager::instance()) {
            voice->Disconnect();
        }
    }
    // Replaces a callback still pending from an earlier call; passing nullptr drops it.
    onDisconnected_ = std::move(onDisconnected);
}

// ---- lobby and rooms ----

void OnlineManager::JoinClubHouseLobby(const engine::TypedLobby& lobby, Callback onJoinedLobby) {
    // A request made while a lobby join is under way is ignored together with its callback; the
    // first caller's callback stays in place.
    if (client().IsJoiningLobby()) {
        return;
    }
    onJoinedLobby_ = std::move(onJoinedLobby);
    client().JoinLobby(lobby);
}

// Joins at once when the client is ready or connectFirst is false, otherwise connects first. If
// the client is connected but not yet ready, Connect runs the continuation immediately and
// JoinClubHouseRoom ends in onNotReady.
void OnlineManager::TryJoinClubHouseRoom(const RoomProperties& properties,
                                         const std::string& roomName, bool connectFirst,
                                         Callback onJoined, Callback onNotReady,
                                         Callback onJoinFailed) {
    roomProperties = properties;
    if (connectFirst && !Ready()) {
        // The lambda may run long after this call has returned, so it captures the properties,
        // name and callbacks by value.
        Connect([this, properties, roomName, onJoined, onNotReady, onJoinFailed] {
            JoinClubHouseRoom(properties, roomName, onJoined, onNotReady, onJoinFailed);
        });
        return;
    }
    JoinClubHouseRoom(properties, roomName, std::move(onJoined), std::move(onNotReady),
                      std::move(onJoinFailed));
}

void OnlineManager::TryRejoinClubHouseRoom(Callback onJoined, Callback onNotReady,
                                           Callback onJoinFailed) {
    // Relies on roomProperties.roomName being the service's own room name. That holds after a
    // club-house join; after a friends join the field has the bare invitation code, without the
    // "-Room" suffix.
    TryJoinClubHouseRoom(roomProperties, roomProperties.roomName, true, std::move(onJoined),
                         std::move(onNotReady), std::move(onJoinFailed));
}

void OnlineManager::JoinClubHouseRoom(const RoomProperties& properties, const std::string& roomName,
                                      Callback onJoined, Callback onNotReady,
                                      Callback onJoinFailed) {
    roomProperties = properties;
    if (Ready()) {
        onJoinFailed_ = std::move(onJoinFailed);
        // OnJoinRoomFailed reads this name to rejoin a kept seat or to create a missing room, so
        // it has to match the name being joined. TryJoinClubHouseRoom's callers here pass the same
        // name in both places.
        joiningRoom_ = roomProperties.roomName;
        client().JoinRoom(roomName);
        onJoined_ = std::move(onJoined);
        engine::Log::Warning(engine::FormatInvariant("Trying to join {0}", roomName));
        return;
    }
    // Nothing has been sent to the client here, so no notification will follow; the caller learns
    // of it through onNotReady straight away.
    engine::Log::Warning("Aborting room connection: player not ready");
    onNotReady_ = std::move(onNotReady);
    Run(onNotReady_, false);
}

void OnlineManager::TryJoinFriendsRoom(const RoomProperties& properties,
                                       const std::string& invitationCode,
                                       const std::string& players, bool connectFirst,
                                       Callback onJoined, Callback onNotReady) {
    roomProperties = properties;
    // Two names are in play: the properties advertise the bare invitation code, while the room
    // itself carries a suffix. Code "AB12" gives the property "AB12" and the room "AB12-Room".
    // CreateAndJoinFriendsRoom builds the same name, so both sides meet.
    roomProperties.roomName = invitationCode;
    const std::string roomName = invitationCode + "-Room";
    const std::vector<std::string> nicks = SplitBlanks(players);
    if (connectFirst && !Ready()) {
        // A copy is captured because the member may be overwritten by another request before the
        // connection is up.
        const RoomProperties stored = roomProperties;
        Connect([this, stored, roomName, nicks, onJoined, onNotReady] {
            JoinFriendsRoom(stored, roomName, nicks, onJoined, onNotReady);
        });
        return;
    }
    JoinFriendsRoom(roomProperties, roomName, nicks, std::move(onJoined), std::move(onNotReady));
}

void OnlineManager::JoinFriendsRoom(const RoomProperties& properties, const std::string& roomName,
                                    const std::vector<std::string>& nicks, Callback onJoined,
                                    Callback onNotReady) {
    (void)properties;
    if (Ready()) {
        // Holds the suffixed name, so that a room found missing is created under exactly the name
        // the other invited players will ask for.
        joiningRoom_ = roomName;
        client().JoinRoom(roomName);
        onJoined_ = std::move(onJoined);
        _expectedPlayers = nicks;
        engine::Log::Warning(engine::FormatInvariant("Trying to join {0}", roomName));
        return;
    }
    engine::Log::Warning("Aborting room connection: player not ready");
    onNotReady_ = std::move(onNotReady);
    Run(onNotReady_, false);
}

void OnlineManager::CreateFriendsRoom(const RoomProperties& properties,
                                      const std::vector<std::string>& nicks,
                                      const std::string& invitationCode, bool connectFirst,
                                      Callback onJoined) {
    roomProperties = properties;
    if (connectFirst && !Ready()) {
        Connect([this, properties, nicks, invitationCode, onJoined] {
            CreateAndJoinFriendsRoom(properties, nicks, invitationCode, onJoined);
        });
        return;
    }
    CreateAndJoinFriendsRoom(properties, nicks, invitationCode, std::move(onJoined));
}

void OnlineManager::CreateAndJoinFriendsRoom(const RoomProperties& properties,
                                             const std::vector<std::string>& nicks,
                                             const std::string& invitationCode, Callback onJoined) {
    (void)properties;
    const std::string roomName = invitationCode + "-Room";
    if (Ready()) {
        CreateAndJoinRoom(roomName);
        onJoined_ = std::move(onJoined);
        _expectedPlayers = nicks;
        engine::Log::Warning(engine::FormatInvariant("Trying to join {0}", roomName));
        return;
    }
    engine::Log::Warning(
        engine::FormatInvariant("Aborting room connection: player not ready ({0})",
                                engine::RealtimeClientStateName(client().state())));
}

// Creates a room from the current roomProperties, which must therefore be set beforehand. An empty
// name asks for a generated one. The result arrives as OnJoinedRoom or OnCreateRoomFailed.
void OnlineManager::CreateAndJoinRoom(std::string roomName) {
    if (roomName.empty()) {
        const PlayerData* local = LocalPlayer();
        roomName = CreateRoomName(local != nullptr ? local->Userid : std::string());
    }
    engine::RealtimeRoomOptions options;
    options.isVisible = true;
    options.isOpen = true;
    options.publishUserId = true;
    options.maxPlayers = roomProperties.numPlayers;
    // Club-house rooms outlive their last player for emptyRoomTTL milliseconds, by default 60000,
    // or one minute, which leaves time to come back.
    if (clubHouseMatch) {
        options.emptyRoomTtlMs = emptyRoomTTL;
    } else {
        engine::Log::Warning("Room hasn't any EmptyRoomTTL");
    }
    // JoinRandomRoom filters on these same two keys. They are also listed as lobby properties,
    // because matchmaking and room lists see only the properties published to the lobby.
    options.customProperties = {{"numPlayers", engine::NetValue(roomProperties.numPlayers)},
                                {"roomName", engine::NetValue(roomProperties.roomName)}};
    options.lobbyProperties = {"numPlayers", "roomName"};
    // Set before the request goes out, since OnCreateRoomFailed joins the room under this name
    // when another device made it first.
    creatingRoom_ = roomName;
    // A room goes into the club-house lobby only if the client is in that lobby at this moment; in
    // other cases it is created in the default one.
    if (client().InLobby() && client().CurrentLobby() == clubHouseLobby) {
        engine::Log::Info("Create room in club house lobby");
        client().CreateRoom(roomName, options, clubHouseLobby);
    } else {
        engine::Log::Info("Create room in default lobby");
        client().CreateRoom(roomName, options, engine::TypedLobby{});
    }
}

// Looks for a room with equal player count and room name. If none fits, OnJoinRandomFailed creates
// one from the same roomProperties, and onJoined_ stays stored until that room is entered.
void OnlineManager::JoinRandomRoom(const RoomProperties& properties, Callback onJoined) {
    roomProperties = properties;
    onJoined_ = std::move(onJoined);
    client().JoinRandomRoom({{"numPlayers", engine::NetValue(properties.numPlayers)},
                             {"roomName", engine::NetValue(properties.roomName)}},
                            properties.numPlayers);
}

// The callback runs from OnLeftRoom, not from here. Outside a room no leave is sent, so a caller
// that must go on in either case checks IsInRoom() first, as OnlineMatch does.
void OnlineManager::LeaveRoom(Callback onLeave) {
    if (client().InRoom()) {
        engine::Log::Info("Leaving " + client().CurrentRoom()->name);
        client().LeaveRoom(false);
    }
    remoteID = 0;
    onLeave_ = std::move(onLeave);
}

void OnlineManager::CloseRoom() {
    client().SetRoomOpenAndVisible(false, false);
}

// Appends the Unix time in whole seconds to the id: "u7" at second 1700000000 gives
// "u71700000000". Two calls with one id within the same second return the same name.
std::string OnlineManager::CreateRoomName(const std::string& id) {
    const auto now = engine::WallClock::Current().Now().utc;
    const std::int64_t seconds =
        std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch()).count();
    return id + std::to_string(seconds);
}

// ---- players and views ----

engine::SceneObject* OnlineManager::GetNetworkViewByActorId(int actorNumber) const {
    // Uses find rather than operator[], which would add an empty entry for an unknown actor and
    // isn't available in a const method.
    auto it = playerViews_.find(actorNumber);
    return it != playerViews_.end() ? it->second.get() : nullptr;
}

void OnlineManager::SetView(int actorNumber, engine::SceneObject* view) {
    playerViews_[actorNumber] = view;
}

void OnlineManager::LogViews() const {
    for (const auto& [actor, view] : playerViews_) {
        engine::Log::Error("actor: " + std::to_string(actor) +
                           " view: " + (view ? view->name() : std::string("null")));
    }
}

void OnlineManager::Initialize() {
    if (connectionChecker) {
        connectionChecker->Initialize();
    }
    playerViews_.clear();
}

// Asks the client's live player list, not the mirror, and answers false while the client isn't
// ready. Nicks are compared exactly, including case.
bool OnlineManager::PlayerIsInRoom(const std::string& nick) const {
    if (!Ready()) {
        return false;
    }
    for (const engine::RealtimePlayer& p : client().PlayerList()) {
        if (p.nickName == nick) {
            return true;
        }
    }
    return false;
}

std::string OnlineManager::GetUserIdByNick(const std::string& nick) const {
    auto it = playerIds.find(nick);
    if (it == playerIds.end()) {
        engine::Log::Error("Player with nick " + nick + " doesn't exist");
        return "";
    }
    return it->second;
}

std::string OnlineManager::GetNickByUserId(const std::string& userId) const {
    // The map is keyed by nick, so the reverse lookup walks it in nick order. If two nicks carry
    // the same id, the alphabetically first one is returned.
    for (const auto& [nick, id] : playerIds) {
        if (id == userId) {
            return nick;
        }
    }
    engine::Log::Error("Player with userId " + userId + " doesn't exist");
    return "";
}

// Returns the first player who isn't local, so with three or more in the room it is merely the
// first other one in list order. The pointer leads into roomPlayers_ and goes stale at the next
// Refresh; use it at once and don't store it.
const RoomPlayer* OnlineManager::GetOpponent() const {
    if (roomPlayers_.size() <= 1) {
        return nullptr;
    }
    for (const RoomPlayer& p : roomPlayers_) {
        if (!p.isLocal) {
            return &p;
        }
    }
    return nullptr;
}

engine::NetworkView* OnlineManager::GetOpponentView() const {
    if (GetNumPlayers() <= 1) {
        return nullptr;
    }
    for (engine::NetworkView* view : client().Views()) {
        if (!view->IsMine()) {
            return view;
        }
    }
    return nullptr;
}

void OnlineManager::FetchFriends(const std::vector<std::string>& userIds) {
    // Friends can't be looked up from inside a room, so the request is skipped there. The answer
    // arrives in OnFriendListUpdate.
    if (!userIds.empty() && !client().InRoom()) {
        client().FindFriends(userIds);
    }
}

void OnlineManager::GetHandicap(const std::string& nick) {
    // The answer may come after this manager is gone. The lambda therefore holds a Ref, which it
    // tests before use, and not a bare this.
    engine::Ref<OnlineManager> self = this;
    PlayerDB::GetUserHandicap(nick, [self, nick](const Response& response, const float& handicap) {
        if (!self) {
            return;
        }
        if (response.status == Response::Status::Error) {
            engine::Log::Warning("There was an error retrieving player handicap");
            // An entry already stored for this nick is left as it was, and a nick without one
            // stays absent from playerInfo, so readers must cope with a missing handicap.
            return;
        }
        engine::Log::Info("Handicap for remote player '" + nick + "' is " +
                          engine::FormatInvariant("{0}", handicap));
        self->playerInfo[nick] = handicap;
    });
}

void OnlineManager::RecordUserId(const std::string& nick, const std::string& userId) {
    playerIds[nick] = userId;
}

// Needs a joined room, as the object is created over the network for the other players too.
// Without a playerOffset the object starts at the default position and rotation.
void OnlineManager::CreatePlayerInstance() {
    if (!createAvatar) {
        return;
    }
    engine::Vector3 position;
    engine::Quaternion rotation;
    if (playerOffset && playerOffset->player) {
        position = playerOffset->player->position();
        rotation = playerOffset->player->rotation();
    }
    player = client().Instantiate(playerTemplate, position, rotation, 0);
    if (TurnManager* turns = TurnManager::instance(); turns != nullptr && turns->avatarBalls) {
        turns->avatarBalls->CreateAvatarBall();
    }
}

// ---- notifications ----

void OnlineManager::OnConnected() {
    engine::Log::Info("Connected to Internet");
    // The friend list is offered once per connection.
    if (onNetworkFriendList) {
        onNetworkFriendList();
    }
}

void OnlineManager::OnConnectedToMaster() {
    Refresh();
    engine::Log::Info("Connected to master: " + client().nickName + " (" + client().authUserId +
                      ")");
    GolfManager* gm = GolfManager::instance();
    // The main-menu hook stays installed and fires on later connections as well, while
    // onConnected_ is used up by one. The hook comes first, so the pending join starts after the
    // menu has been told.
    if (gm != nullptr && gm->IsMainMenu() && onNetworkConnected) {
        onNetworkConnected();
    }
    Run(onConnected_, true);
}

void OnlineManager::OnFriendListUpdate(const std::vector<engine::FriendInfo>& friends) {
    FriendsManager* manager = FriendsManager::instance();
    if (manager == nullptr) {
        return;
    }
    std::vector<FriendsManager::FriendNetworkInfo> list;
    list.reserve(friends.size());
    for (const engine::FriendInfo& info : friends) {
        list.push_back({info.userId, info.isOnline, info.isInRoom, info.roomName});
    }
    manager->OnFriendListUpdate(std::move(list));
}

void OnlineManager::OnDisconnected(engine::DisconnectCause cause) {
    if (FriendsManager* manager = FriendsManager::instance()) {
        manager->OnDisconnected();
    }
    // The client is offline now, so this also clears the mirrored room and player list before the
    // callbacks run.
    Refresh();
    GolfManager* gm = GolfManager::instance();
    const bool timeout = cause == engine::DisconnectCause::Exception ||
                         cause == engine::DisconnectCause::ServerTimeout ||
                         cause == engine::DisconnectCause::ClientTimeout;
    // Only a lost connection in the main menu, with the club-house lobby as current lobby, closes
    // the voice chat here. A deliberate disconnect takes the other branch, as Disconnect handles
    // voice itself.
    if (timeout && gm != nullptr && gm->IsMainMenu() && client().CurrentLobby() == clubHouseLobby) {
        engine::Log::Error(
            engine::FormatInvariant("Disconnected: {0}", engine::DisconnectCauseName(cause)));
        if (VoiceChatManager* voice = VoiceChatManager::instance()) {
            voice->Disconnect();
        }
    } else {
        engine::Log::Info("Disconnected");
    }
    // During a running game the loss isn't announced, so the game can wait for a rejoin.
    // onDisconnected_ stays stored and isn't called for this disconnect.
    if (InUnfinishedOnlineGame()) {
        return;
    }
    if (onNetworkDisconnected) {
        onNetworkDisconnected();
    }
    Run(onDisconnected_, true);
}

void OnlineManager::OnJoinedLobby() {
    Refresh();
    // The callback is kept, so it runs again when the lobby is entered anew, until
    // JoinClubHouseLobby replaces it.
    Run(onJoinedLobby_, false);
}

void OnlineManager::OnJoinedRoom() {
    Refresh();
    createRaces_ = 0;
    engine::RealtimeClient& c = client();
    std::string line = c.nickName + "(" + c.authUserId + ") joined to " + c.CurrentRoom()->name;
    if (c.CurrentLobby() == clubHouseLobby) {
        line += " on " + clubHouseLobby.name;
    }
    engine::Log::Warning(line);
    RecordUserId(c.nickName, c.authUserId);
    joiningRoom_.clear();
    // The flag is read and reset before the branches below, so it counts for this one join only.
    const bool rejoining = rejoining_;
    rejoining_ = false;
    if (InUnfinishedOnlineGame()) {
        // A rejoin after a lost connection: the game goes on with what it has.
        // Back in his own seat after the service kept it for him: the game picks him up.
        if (rejoining && connectionChecker && !connectionChecker->AwaitsRejoin()) {
            connectionChecker->OnRejoinedRoom();
        }
        Run(onJoined_, true);
        return;
    }
    const PlayerData* local = LocalPlayer();
    if (local != nullptr) {
        // The local handicap is at hand and is stored directly; those of the other players are
        // requested below and arrive later.
        playerInfo[c.nickName] = local->Handicap;
        engine::Log::Info("Handicap for local player '" + c.nickName + "' is " +
                          engine::FormatInvariant("{0}", local->Handicap));
    }
    for (const engine::RealtimePlayer& p : c.PlayerList()) {
        RecordUserId(p.nickName, p.userId);
        if (!p.isLocal) {
            GetHandicap(p.nickName);
        }
    }
    CreatePlayerInstance();
    if (TurnManager* turns = TurnManager::instance()) {
        // The turn data must be rebuilt before GetLocalPlayerTurn is read, or the spawn position
        // would come from an outdated turn order.
        turns->UpdateTurnData(true);
        if (playerOffset) {
            playerOffset->SetSpawnPosition(turns->GetLocalPlayerTurn());
        }
    }
    // Club-house matches enter their voice room when the match record is read.
    if (VoiceChatManager* voice = VoiceChatManager::instance()) {
        voice->OnEnterRoom();
    }
    Run(onJoined_, false);
}

// Tries the remedies in order: take back a kept seat, tell the caller, create the missing room. A
// caller that gave onJoinFailed thus decides for itself, and automatic creation happens only
// without one.
void OnlineManager::OnJoinRoomFailed(int code, const std::string& message) {
    Refresh();
    engine::Log::Warning(engine::FormatInvariant("[{0}]: {1}", code, message));
    const std::string name = joiningRoom_;
    // The service kept the seat of a player who lost the connection: he takes it back, whoever
    // asked for the join.
    if (code == engine::RealtimeCode::kFoundInactiveJoiner && !name.empty()) {
        rejoining_ = true;
        client().RejoinRoom(name);
        return;
    }
    if (onJoinFailed_) {
        Run(onJoinFailed_, true);
        return;
    }
    if (code == engine::RealtimeCode::kRoomDoesNotExist) {
        CreateAndJoinRoom(name);
    }
}

void OnlineManager::OnCreateRoomFailed(int code, const std::string& message) {
    Refresh();
    engine::Log::Warning(engine::FormatInvariant("[{0}]: {1}", code, message));
    // Two devices that both found the room missing both create it: the later one joins the
    // room the other made.
    if (code == engine::RealtimeCode::kRoomExists && !creatingRoom_.empty() &&
        createRaces_ < kMaxCreateRaces) {
        ++createRaces_;
        engine::Log::Warning("Room " + creatingRoom_ + " was created meanwhile: joining it");
        client().JoinRoom(creatingRoom_);
        return;
    }
    if (onJoinFailed_) {
        Run(onJoinFailed_, true);
    }
}

void OnlineManager::OnJoinRandomFailed(int code, const std::string& message) {
    Refresh();
    engine::Log::Warning(engine::FormatInvariant("[{0}]: {1}", code, message));
    // The empty name makes CreateAndJoinRoom generate one; the player count and room name still
    // come from the roomProperties set by JoinRandomRoom.
    CreateAndJoinRoom("");
}

void OnlineManager::OnLeftRoom() {
    Refresh();
    engine::Log::Warning("OnLeftRoom");
    // Cleared before onLeave_ runs, because that callback may start the next friends join, which
    // fills the list again.
    _expectedPlayers.clear();
    if (VoiceChatManager* voice = VoiceChatManager::instance()) {
        voice->Disconnect();
    }
    Run(onLeave_, true);
}

void OnlineManager::OnPlayerEnteredRoom(const engine::RealtimePlayer& p) {
    Refresh();
    engine::Log::Warning(p.nickName + "(" + p.userId + ") joined to " + roomName_ +
                         " - Players count: " + std::to_string(GetNumPlayers()));
    RecordUserId(p.nickName, p.userId);
    // Someone coming back into a running game only has his id recorded. Rebuilding the turn data
    // now would disturb the game in progress.
    if (InUnfinishedOnlineGame()) {
        return;
    }
    GetHandicap(p.nickName);
    if (TurnManager* turns = TurnManager::instance()) {
        turns->UpdateTurnData(true);
    }
    Run(onOpponentEnter_, false);
}

void OnlineManager::OnPlayerLeftRoom(const engine::RealtimePlayer& p) {
    Refresh();
    GolfManager* gm = GolfManager::instance();
    engine::Log::Warning(engine::FormatInvariant(
        "{0} has left the room [{1}]", p.nickName,
        gm != nullptr ? engine::EnumName(gm->GetGameMode()) : std::string()));
    // Kept after the call, since several players can leave one after another. It runs during an
    // unfinished game too, unlike the callback for entering players.
    Run(onOpponentLeave_, false);
}

void OnlineManager::OnMasterClientSwitched(const engine::RealtimePlayer& p) {
    Refresh();
    engine::Log::Info("Master client is now " + p.nickName);
}

}  // namespace Tarsel
