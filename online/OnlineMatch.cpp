/*
 * Starts friends and club-house matches: it prepares the room properties, lets OnlineManager
 * connect and join, and shows progress in a message box. Both paths work through callbacks that
 * may run after the starting method has returned, so the choices made at the start are kept in
 * _scoreType, _numPlayers and _matchInfo. Once the room is joined, OpenLobby reads them to pick
 * and open the set-up for the score type, unless a club-house caller supplied its own onFinish.
 */
#include "online/OnlineMatch.h"

#include <sstream>

#include "displays/GameConfigBase.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Log.h"
#include "online/OnlineManager.h"
#include "platform/MenuMessage.h"
#include "round/GolfManager.h"
#include "social/ClubHouseManager.h"

namespace Tarsel {

// The assigned manager takes precedence over the singleton. The result can be null, so callers
// check it.
OnlineManager* OnlineMatch::Online() const {
    return onlineManager ? onlineManager.get() : OnlineManager::instance();
}

void OnlineMatch::Show(const std::string& text, std::function<void()> onCancel) {
    if (message) {
        message->Show(text, nullptr, std::move(onCancel));
    }
}

void OnlineMatch::PlayFriendsMatch(const std::string& players, const std::string& invitationCode,
                                   const std::string& strScoreType) {
    OnlineManager* online = Online();
    if (online == nullptr) {
        return;
    }
    // An unknown name only logs a warning; _scoreType then keeps its previous value.
    if (std::optional<ScoreType> type = engine::EnumParse<ScoreType>(strScoreType)) {
        _scoreType = *type;
    } else {
        engine::Log::Warning("Unknown score type \"" + strScoreType + "\"");
    }
    // Reset for each attempt. The steps below test it again when they run, since the player may
    // cancel while a leave or join is still pending.
    cancelled_ = false;
    Show("ENTERING LOBBY...", [this] {
        cancelled_ = true;
        if (OnlineManager* o = Online()) {
            o->Disconnect(nullptr);
        }
    });
    std::istringstream in(players);
    int count = 0;
    // Counts blank-separated nicks: "ann bob" gives 2, which also becomes the new room's player
    // limit.
    for (std::string nick; in >> nick;) {
        ++count;
    }
    _numPlayers = count;
    const RoomProperties properties{count, invitationCode};
    auto join = [this, properties, invitationCode, players] {
        OnlineManager* o = Online();
        if (o == nullptr || cancelled_) {
            return;
        }
        o->TryJoinFriendsRoom(
            properties, invitationCode, players, true,
            [this] {
                if (cancelled_) {
                    return;
                }
                if (message) {
                    message->CloseMessage();
                }
                OpenLobby();
            },
            [this] { Show("CONNECTION FAILED. PLEASE TRY AGAIN", nullptr); });
    };
    // Leaving takes a round trip: the join waits for it, or it would find the client busy.
    if (online->IsInRoom()) {
        online->LeaveRoom(join);
    } else {
        join();
    }
}

void OnlineMatch::PlayClubHouse(const MatchInfo& matchInfo, bool connectFirst,
                                std::function<void()> onFinish) {
    OnlineManager* online = Online();
    if (online == nullptr) {
        return;
    }
    _matchInfo = matchInfo;
    if (message) {
        message->Show("CONFIGURING MATCH...", nullptr, nullptr);
    }
    _numPlayers = 4;
    _scoreType = matchInfo.scoreType;
    // Set before the join, because a missing room is created by OnlineManager, which reads this
    // flag to decide on the empty-room lifetime.
    online->clubHouseMatch = true;
    const RoomProperties properties{4, matchInfo.roomName};
    online->TryJoinClubHouseRoom(
        properties, matchInfo.roomName, connectFirst,
        [this, onFinish] {
            if (message) {
                message->CloseMessage();
            }
            // The club house registers the room and the player's place in it.
            if (ClubHouseManager* clubHouse = ClubHouseManager::instance()) {
                clubHouse->OnMatchRoomJoined();
            }
            if (onFinish) {
                onFinish();
            } else {
                OpenLobby();
            }
        },
        [this] { Show("CONNECTION FAILED. PLEASE TRY AGAIN", nullptr); }, nullptr);
}

void OnlineMatch::OpenLobby() {
    const int id = GolfManager::GetScoreTypeId(_scoreType);
    // The id serves as an index into lobbies, so it is checked against both ends, and the slot
    // must be filled. On failure the current lobby stays unchanged.
    if (id < 0 || id >= static_cast<int>(lobbies.size()) ||
        !lobbies[static_cast<std::size_t>(id)]) {
        engine::Log::Error("No online set-up for " + engine::EnumName(_scoreType));
        return;
    }
    lobby = lobbies[static_cast<std::size_t>(id)];
    engine::Log::Info("Online game: " + engine::EnumName(_scoreType) + " for " +
                      std::to_string(_numPlayers) + " players");
    if (_matchInfo.isTournament) {
        // The phase is played with the tournament's own settings, kept by the club house.
        const ClubHouseManager* clubHouse = ClubHouseManager::instance();
        lobby->OpenTournament(_numPlayers,
                              clubHouse != nullptr ? clubHouse->TournamentGameInfo() : GameInfo{});
    } else {
        lobby->OpenOnline(_numPlayers, true);
    }
}

// Reopens with the player count and match info of the current match; no room is left or joined.
void OnlineMatch::SwitchGameMode(ScoreType scoreType) {
    _scoreType = scoreType;
    OpenLobby();
}

}  // namespace Tarsel
