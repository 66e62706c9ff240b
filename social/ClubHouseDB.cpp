/*
 * Turns club house operations into web-service requests. A method packs its arguments into a form
 * of text fields, names the api and passes the callback on through Record, Bool, Int or Text,
 * whichever fits the reply. Those four get the client from Client; without one the request is
 * dropped with a log line and the callback is not called. Adding or updating a player and updating
 * a match also refresh the platform presence, without waiting for the reply.
 */
#include "social/ClubHouseDB.h"

#include <utility>

#include "account/PlayerManager.h"
#include "core/StringUtils.h"
#include "course/ProceduralTerrain.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Log.h"
#include "platform/UserPresence.h"
#include "round/GameInfo.h"
#include "social/ClubHouseManager.h"

namespace Tarsel {

namespace {

constexpr int kRetries = 5;
// Used by DeletePlayer, GetPlayers, GetPlayersMain, GetPlayersInLobby and GetLobbies; the other
// requests pass kRetries.
constexpr int kFewRetries = 3;
// The text that stands for "no room". UpdatePresence recognises it as well as an empty name, for
// lobbies too.
constexpr const char* kNull = "null";

// The api name serves only the log line. A null result means the caller must skip its request.
Services* Client(const char* api) {
    Services* services = Services::instance();
    if (services == nullptr) {
        engine::Log::Error(std::string(api) + " not sent: no web-service client");
    }
    return services;
}

std::string Flag(bool value) {
    return value ? "1" : "0";
}

// For replies parsed into a record or a list of type T. T cannot be deduced from a moved-in
// lambda, so the callers name it.
template <class T>
void Record(Services::Form form, const char* api, Services::Callback<T> onFinish, int retries) {
    if (Services* services = Client(api)) {
        services->Request<T>(std::move(form), api, std::move(onFinish), true, false, retries);
    }
}

void Bool(Services::Form form, const char* api, Services::Callback<bool> onFinish, int retries) {
    if (Services* services = Client(api)) {
        services->RequestBool(std::move(form), api, std::move(onFinish), retries);
    }
}

void Int(Services::Form form, const char* api, Services::Callback<int> onFinish, int retries) {
    if (Services* services = Client(api)) {
        services->RequestInt(std::move(form), api, std::move(onFinish), retries);
    }
}

void Text(Services::Form form, const char* api, Services::Callback<std::string> onFinish,
          int retries) {
    if (Services* services = Client(api)) {
        services->RequestString(std::move(form), api, std::move(onFinish), retries);
    }
}

// Comma-separated enum names without spaces, or "NULL" for no clubs. This is upper case, unlike
// kNull, and the two are not interchangeable as sent text.
std::string ClubsText(const std::vector<ClubType>& clubs) {
    if (clubs.empty()) {
        return "NULL";
    }
    std::string text;
    for (ClubType club : clubs) {
        if (!text.empty()) {
            text += ",";
        }
        text += engine::EnumName(club);
    }
    return text;
}

}  // namespace

// Lobby and room names must pass through here in every request that carries them, or the same room
// would be sent under two spellings: "My Room" goes out as "My_Room".
std::string ClubHouseDB::ToDBFormat(std::string_view name) {
    return StringUtils::ReplaceWhitespace(name, "_");
}

// The same replacement as ToDBFormat, kept as its own function for presence strings; a change to
// one does not reach the other.
std::string ClubHouseDB::ToPresenceFormat(std::string_view name) {
    return StringUtils::ReplaceWhitespace(name, "_");
}

void ClubHouseDB::AddPlayer(const std::string& user, const std::string& lobby,
                            const std::string& room, bool isHost, const std::string& gameMode,
                            Callback<bool> onFinish) {
    // An empty room is sent as "null", and that same text goes on to UpdatePresence, which reads
    // it as being in no room.
    const std::string sentRoom = room.empty() ? kNull : ToDBFormat(room);
    Bool({{"userid", user},
          {"lobby", ToDBFormat(lobby)},
          {"room", sentRoom},
          {"ishost", Flag(isHost)},
          {"gamemode", gameMode}},
         "clubHouseAddPlayer", std::move(onFinish), kRetries);
    // The room is already in sent form here. Formatting it a second time changes nothing, as no
    // whitespace is left.
    UpdatePresence(lobby, sentRoom, gameMode);
}

void ClubHouseDB::UpdatePlayer(const std::string& user, const std::string& lobby,
                               const std::string& room, bool isHost, const std::string& gameMode,
                               Callback<bool> onFinish) {
    Bool({{"userid", user},
          {"lobby", ToDBFormat(lobby)},
          {"room", ToDBFormat(room)},
          {"ishost", Flag(isHost)},
          {"gamemode", gameMode}},
         "clubHouseUpdatePlayer", std::move(onFinish), kRetries);
    // Lobby and room go in unformatted, since UpdatePresence does its own formatting.
    UpdatePresence(lobby, room, gameMode);
}

void ClubHouseDB::RefreshPlayer(Callback<bool> onFinish) {
    PlayerManager* players = PlayerManager::instance();
    // With nobody logged in nothing is sent and onFinish is not called, so a caller must not wait
    // for it.
    if (players == nullptr || !players->IsLoggedIn()) {
        return;
    }
    RefreshPlayer(players->GetPlayerData().Userid, std::move(onFinish));
}

void ClubHouseDB::RefreshPlayer(const std::string& player, Callback<bool> onFinish) {
    Bool({{"userid", player}}, "clubHouseRefreshPlayer", std::move(onFinish), kRetries);
}

void ClubHouseDB::DeletePlayer(const std::string& user, Callback<bool> onFinish) {
    Bool({{"userid", user}}, "clubHouseDeletePlayer", std::move(onFinish), kFewRetries);
    // Runs as soon as the request is handed over, whether or not the deletion succeeds.
    PlayerManager::SetDefaultLocation();
}

void ClubHouseDB::RemovePlayer(const std::string& user, const std::string& room,
                               Callback<bool> onFinish) {
    Bool({{"userid", user}, {"room", ToDBFormat(room)}}, "clubHouseRemovePlayer",
         std::move(onFinish), kRetries);
}

// The numbers travel as decimal text, like every other value in a form.
void ClubHouseDB::GetPlayers(const std::string& user, int limit, int offset,
                             Callback<ClubHousePlayerList> onFinish) {
    Record<ClubHousePlayerList>(
        {{"userid", user}, {"limit", std::to_string(limit)}, {"offset", std::to_string(offset)}},
        "clubHouseGetPlayers", std::move(onFinish), kFewRetries);
}

void ClubHouseDB::GetOnlinePlayers(const std::string& player, int order, int offset,
                                   bool friendsOnly, Callback<ClubHousePlayerList> onFinish) {
    Record<ClubHousePlayerList>({{"player", player},
                                 {"order", std::to_string(order)},
                                 {"offset", std::to_string(offset)},
                                 {"friendsOnly", Flag(friendsOnly)}},
                                "clubHouseGetOnlinePlayers", std::move(onFinish), kRetries);
}

void ClubHouseDB::GetPlayersMain(const std::string& user, Callback<ClubHousePlayersMain> onFinish) {
    Record<ClubHousePlayersMain>({{"userid", user}}, "clubHouseGetPlayersMain", std::move(onFinish),
                                 kFewRetries);
}

void ClubHouseDB::CountPlayersInRoom(const std::string& room, Callback<int> onFinish) {
    Int({{"room", ToDBFormat(room)}}, "clubHouseCountPlayersInRoom", std::move(onFinish), kRetries);
}

void ClubHouseDB::CountPlayersInLobby(const std::string& lobby, Callback<InfoLobby> onFinish) {
    Record<InfoLobby>({{"lobby", ToDBFormat(lobby)}}, "clubHouseCountPlayersInLobby",
                      std::move(onFinish), kRetries);
}

void ClubHouseDB::GetPlayersInLobby(const std::string& lobby,
                                    Callback<ClubHousePlayerList> onFinish) {
    Record<ClubHousePlayerList>({{"lobby", ToDBFormat(lobby)}}, "clubHouseGetPlayersInLobby",
                                std::move(onFinish), kFewRetries);
}

void ClubHouseDB::AddRoom(const std::string& room, const std::string& lobby,
                          const std::string& gameMode, bool friends, Callback<bool> onFinish) {
    PlayerManager* players = PlayerManager::instance();
    // A missing PlayerManager gives an empty player and the room is still requested, whereas
    // RefreshPlayer sends nothing in that case.
    const std::string player = players != nullptr ? players->GetPlayerData().Userid : "";
    Bool({{"room", ToDBFormat(room)},
          {"lobby", ToDBFormat(lobby)},
          {"gamemode", gameMode},
          {"friends", Flag(friends)},
          {"player", player}},
         "clubHouseAddRoom", std::move(onFinish), kRetries);
}

void ClubHouseDB::UpdateRoom(const std::string& room, Callback<bool> onFinish) {
    Bool({{"room", ToDBFormat(room)}}, "clubHouseUpdateRoom", std::move(onFinish), kRetries);
}

void ClubHouseDB::DeleteRoom(const std::string& room, Callback<bool> onFinish) {
    Bool({{"room", ToDBFormat(room)}}, "clubHouseDeleteRoom", std::move(onFinish), kRetries);
}

void ClubHouseDB::CloseRoom(const std::string& room, Callback<bool> onFinish) {
    Bool({{"room", ToDBFormat(room)}}, "clubHouseCloseRoom", std::move(onFinish), kRetries);
}

// Sends the same form as CloseRoom; the api name alone tells the two apart.
void ClubHouseDB::RoomIsClosed(const std::string& room, Callback<bool> onFinish) {
    Bool({{"room", ToDBFormat(room)}}, "clubHouseRoomIsClosed", std::move(onFinish), kRetries);
}

void ClubHouseDB::PrivateRoom(const std::string& room, bool privateChat, Callback<bool> onFinish) {
    Bool({{"room", ToDBFormat(room)}, {"private", Flag(privateChat)}}, "clubHousePrivateRoom",
         std::move(onFinish), kRetries);
}

void ClubHouseDB::UpdateMatch(const std::string& lobby, const std::string& room,
                              const GameInfo& gameInfo, const ProceduralTerrain* terrain,
                              Callback<bool> onFinish) {
    // One string for both the form and the presence, so the two name the same mode.
    const std::string gameMode = engine::EnumName(gameInfo.scoreType);
    Bool({{"room", ToDBFormat(room)},
          {"gamemode", gameMode},
          {"course", gameInfo.scene.empty() ? std::string("NULL") : gameInfo.scene},
          {"scoring", std::to_string(gameInfo.scoringVariant)},
          {"holeset", engine::EnumName(gameInfo.holeSet)},
          {"clubs", ClubsText(gameInfo.clubTypes)},
          {"attempts", std::to_string(gameInfo.maxShots)},
          {"holes", std::to_string(gameInfo.numHoles)},
          {"greenspeed", std::to_string(terrain != nullptr ? terrain->greenSpeed : 0)},
          {"orography", std::to_string(terrain != nullptr ? terrain->preset : 0)},
          {"tournamentid", std::to_string(gameInfo.tournamentId)}},
         "clubHouseUpdateMatch", std::move(onFinish), kRetries);
    UpdatePresence(lobby, room, gameMode);
}

void ClubHouseDB::GetRooms(const std::string& lobby, Callback<ClubHouseRoomList> onFinish) {
    Record<ClubHouseRoomList>({{"lobby", ToDBFormat(lobby)}}, "clubHouseGetRooms",
                              std::move(onFinish), kRetries);
}

void ClubHouseDB::GetRoomInfo(const std::string& room, Callback<ClubHouseRoom> onFinish) {
    Record<ClubHouseRoom>({{"room", ToDBFormat(room)}}, "clubHouseGetRoomInfo", std::move(onFinish),
                          kRetries);
}

void ClubHouseDB::CheckPlayerRoom(const std::string& room, Callback<bool> onFinish) {
    Bool({{"room", ToDBFormat(room)}}, "clubHouseCheckPlayerRoom", std::move(onFinish), kRetries);
}

void ClubHouseDB::GetRoomTime(const std::string& room, Callback<int> onFinish) {
    Int({{"room", ToDBFormat(room)}}, "clubHouseGetRoomTime", std::move(onFinish), kRetries);
}

// The form is empty, as the request takes no arguments.
void ClubHouseDB::GetEmptyLobby(Callback<std::string> onFinish) {
    Text({}, "clubHouseGetEmptyLobby", std::move(onFinish), kRetries);
}

void ClubHouseDB::GetRegionLobby(const std::string& regionLobby, bool isTournament,
                                 Callback<std::string> onFinish) {
    // The flag is written as "True" or "False" here, not as the 1 or 0 that Flag gives, and the
    // region's lobby is sent as it came, without ToDBFormat.
    Text({{"regionLobby", regionLobby}, {"isTournament", isTournament ? "True" : "False"}},
         "clubHouseGetRegionLobby", std::move(onFinish), kRetries);
}

void ClubHouseDB::GetLobbies(Callback<ClubHouseLobbyList> onFinish) {
    Record<ClubHouseLobbyList>({}, "clubHouseGetLobbies", std::move(onFinish), kFewRetries);
}

// Builds the whole presence anew from the arguments. For lobby "Main Hall" and no room it gives
// location "Online_Club_House", lobby "Main_Hall", an empty room, and open unless a tournament is
// on.
void ClubHouseDB::UpdatePresence(const std::string& lobby, const std::string& room,
                                 const std::string& gameMode) {
    const bool hasLobby = !lobby.empty() && lobby != kNull;
    const bool inRoom = !room.empty() && room != kNull;
    Platform::PresenceOptions options;
    // In a room the location names the game mode; outside one it is the club house, whatever mode
    // was passed.
    options.location = "Online_" + ToPresenceFormat(inRoom ? gameMode : "Club House");
    // Without a lobby the one already in the presence is kept, so a call that knows only the room
    // does not erase it.
    options.lobby =
        hasLobby ? ToPresenceFormat(lobby) : Platform::UserPresence::GetPresence().lobby;
    // Set to empty outside a room, so a room left behind does not stay in the presence.
    options.room = inRoom ? ToPresenceFormat(room) : std::string();
    const ClubHouseManager* manager = ClubHouseManager::instance();
    // Open needs a lobby given in this very call; one carried over from the old presence does not
    // count. A missing manager is taken as no tournament.
    options.isOpen = hasLobby && !(manager != nullptr && manager->IsTournament());
    Platform::UserPresence::UpdatePresence(options);
}

}  // namespace Tarsel
