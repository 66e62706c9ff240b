#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/net/realtime/NetValue.h"
#include "engine/net/realtime/RealtimeCallbacks.h"
#include "online/MenuRetryConnection.h"
#include "online/MenuWaitOpponents.h"

namespace Tarsel {

struct SavedGame;

// Keeps an online match going: resume, status and kicks. The players exchange game-status
// snapshots (their seat, score, hole, who is in the game and their own ball's status list).
class ConnectionChecker : public engine::Component, public engine::RealtimeCallbacks {
public:
    static constexpr std::uint8_t eventResumeGame = 60;
    static constexpr std::uint8_t eventGameStatus = 61;
    static constexpr std::uint8_t eventPlayerQuitGame = 62;
    static constexpr std::uint8_t eventPlayerSavedGame = 63;
    static constexpr int kSeats = 4;

    bool playOffline = false;
    engine::Ref<MenuWaitOpponents> menuWaitOpponents;
    engine::Ref<MenuRetryConnection> menuRetryConnection;
    std::array<bool, kSeats> validGameState{true, true, true, true};
    std::array<bool, kSeats> savedPlayers{};

    // Every seat valid and none saved (each menu start).
    void Initialize();
    bool IsGameStateValid() const;
    bool UpdateValidGameState(int seat);
    void InvalidateGameState();
    // After loading a saved online game: only the local seat holds a current state.
    void CheckGameState();
    // Static in spirit: every other seat in the game has its player object.
    static bool CheckAllPlayers();

    // The snapshot: seat, score text, current hole, the four in-game flags, the ball's 30 values.
    engine::NetValue::Array SerializeGameStatus() const;
    // Applies a snapshot of the player in `senderSeat`; false, with a log line, when it is not
    // a sound one or names another seat (nothing of it is applied then).
    bool DeserializeGameStatus(const engine::NetValue::Array& status, int senderSeat);
    void SendGameStatus();
    void SendResumeRequest();
    void SendEvent(std::uint8_t code, const engine::NetValue& payload);
    // The local player abandons the game (or goes on offline): the others drop his seat.
    void OnAbandonGame();
    // The local player saved the game and exits: the others are asked what to do.
    void OnSaveGame();

    // A saved online game was loaded: offline when it was marked so, else the club house takes
    // the player back into the match room and the game waits for the others' states.
    void OnLoadedGame(const SavedGame& savedGame);
    // The player goes on alone: the game becomes an individual offline one.
    void ResumeGameOffline();
    // The connection was lost: the game pauses and the retry menu opens.
    void ShowDisconnectedMenu();
    // Back in the room with somebody still missing: the game waits for everybody.
    void RecheckConnections();
    // The retry menu waits for the room to be rejoined and will pick the player up itself.
    bool AwaitsRejoin() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDisconnected(engine::DisconnectCause cause) override;
    void OnEvent(std::uint8_t code, const engine::NetValue& payload, int senderActor) override;
    // Another player left the room during the game: the game waits for him.
    void OnPlayerLeftRoom(const engine::RealtimePlayer& player) override;
    // Another player entered the room during the game: a stranger is turned away by the master,
    // a player of the game takes his seat back and sees the avatars as they are.
    void OnPlayerEnteredRoom(const engine::RealtimePlayer& player) override;
    // The local player is back in the room of his game: his networked player again, the seats
    // by nick, voice, the avatars' attributes and the rig.
    void OnRejoinedRoom();
    // Pauses the game and opens the waiting menu over the current one.
    void ShowWaitOthersMenu();
    // Everybody is back with a current state: the game goes on together.
    void ResumeGameOnline();
    // Goes back while the retry or the waiting menu is in the menu history.
    void CloseMessages();

private:
    // The seat a quit or saved event names: the sender's own seat, or none (logged).
    std::optional<int> SenderSeat(const engine::NetValue& payload, int senderActor) const;
    void OnPlayerQuit(int seat);
    void OnPlayerSaved(int seat);

    // A saved game's match room is being joined again; its end picks the player up.
    bool recovering_ = false;
};

}  // namespace Tarsel
