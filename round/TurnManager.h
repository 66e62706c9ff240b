#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/SingletonComponent.h"
#include "engine/core/Ref.h"
#include "online/RoomPlayer.h"
#include "round/TurnData.h"

namespace engine {
class SceneObject;
}

namespace Tarsel {

class AvatarBalls;
class OnlineManager;

// Keeps the turns of a game: who plays now, which turn is this device's, the playing order and
// the mapping from turn indexes to players.
class TurnManager : public SingletonComponent<TurnManager> {
public:
    // Room players get turn slots; a game has at most this many (the fixed arrays of the game
    // record and the turn record are this long or longer).
    static constexpr int kMaxSeats = 4;

    engine::Ref<OnlineManager> onlineManager;
    engine::Ref<AvatarBalls> avatarBalls;
    std::array<std::optional<RoomPlayer>, kMaxSeats> sortedPlayers{};
    TurnData turnData;

    // ---- queries ----
    TurnData& GetTurnData() { return turnData; }
    // A stored or received record replaces the turns only whole and sound; false, with an error
    // line, when it is refused.
    bool SetTurnData(const TurnData& td);
    int GetCurrentTurn() const { return turnData.nCurrentPlayer; }
    int GetLocalPlayerTurn() const { return turnData.nLocalPlayer; }
    int GetPreviousTurn() const { return turnData.nPrevPlayer; }
    void SetCurrentPlayerTurn(int t) { turnData.nCurrentPlayer = t; }
    void SetLocalPlayerTurn(int t) { turnData.nLocalPlayer = t; }
    bool HasTurn(int id) const { return id == turnData.nCurrentPlayer; }
    bool IsLocalPlayerTurn() const { return turnData.nLocalPlayer == turnData.nCurrentPlayer; }
    bool WasLocalPlayerTurn() const { return turnData.nPrevPlayer == turnData.nLocalPlayer; }
    bool IsOnlineOpponentTurn() const;
    bool IsFirstTurn() const { return turnData.firstTurn; }
    bool IsBot(int turn) const;
    int GetBotIdByTurn(int turn) const;
    int GetTurnByBotId(int botId) const;
    bool IsBotTurn() const { return GetBotIdByTurn(turnData.nCurrentPlayer) >= 0; }
    // Offline always; online on the local turn, and on the room's master during a bot's turn.
    bool HasLocalControl() const;
    int GetFirstTurnPlayer() const;
    int GetLastTurnPlayer() const;
    bool IsFirstPlayerTurn() const { return turnData.nCurrentPlayer == GetFirstTurnPlayer(); }
    bool IsLastPlayerTurn() const { return turnData.nCurrentPlayer == GetLastTurnPlayer(); }
    int GetTurnIndex(int turn) const;
    int GetTurnOrder(int nPlayer) const;
    int GetPlayerTurnByNick(const std::string& nick) const;
    std::string GetPlayerNickByTurn(int turn) const;
    std::string GetCurrentPlayerNick() const { return GetPlayerNickByTurn(GetCurrentTurn()); }
    engine::SceneObject* GetPlayerObjectByTurn(int turn) const;
    engine::SceneObject* GetCurrentPlayerObject() const {
        return GetPlayerObjectByTurn(GetCurrentTurn());
    }
    engine::SceneObject* GetLocalPlayerObject() const {
        return GetPlayerObjectByTurn(GetLocalPlayerTurn());
    }
    int GetPlayerTurn(int playerIdInRoom) const;
    const RoomPlayer* GetPlayerByTurn(int turn) const;
    std::vector<RoomPlayer> GetSortedPlayers() const;
    int GetNumPlayers() const;

    // ---- commands ----
    void Initialize();
    void Restart();
    void UpdateTurnData(bool forceOnline);
    void OnRejoin();
    void NextTurn();
    void UpdateTurn();
    void InvokeTurn();
    void PreUpdateTurn(bool goingNext);
    void PostUpdateTurn();

private:
    bool GameIsOnline() const;
    int NumPlayers() const;
    int NumBots() const;
};

}  // namespace Tarsel
