#pragma once

#include <functional>
#include <string>

#include "core/SingletonComponent.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/net/realtime/RealtimeTypes.h"
#include "platform/PresenceOptions.h"
#include "round/GameCodes.h"
#include "round/GameInfo.h"
#include "social/ClubHouseRecords.h"
#include "social/MatchInfo.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

namespace Tarsel {

class ClubMenuV2;
class ClubSelectionMenu;
class MenuMessage;
class OnlineMatch;
class ProceduralTerrain;
class RetryMessage;

// The deep-link preset a platform group launch carries: the mode by name and the set-up
// menus' option texts.
struct DeepLinkMessage {
    std::string mode;
    std::string course;
    std::string scratch;
    std::string valuable;
    std::string scoring;
    std::string holeSet;
    std::string shots;
    std::string wood;
    std::string iron;
    std::string pitch;
    std::string putt;
    std::string holes;
    std::string greenSpeed;
    std::string orography;
};
ENGINE_RECORD(DeepLinkMessage, mode, course, scratch, valuable, scoring, holeSet, shots, wood, iron,
              pitch, putt, holes, greenSpeed, orography);

// Puts the local player into a club house (a service record and a real-time lobby of the same
// name) and keeps him there: the lobby and main-menu polls, the matches he opens or joins, the
// online tournaments played through a club house, group launches and leaving.
class ClubHouseManager : public SingletonComponent<ClubHouseManager> {
public:
    using Action = std::function<void()>;

    // Scene values.
    engine::Ref<OnlineMatch> onlineMatch;
    engine::Ref<ClubMenuV2> clubMenuV2;
    engine::Ref<ClubSelectionMenu> clubSelectionMenu;
    engine::Ref<MenuMessage> message;
    engine::Ref<RetryMessage> retryMessage;
    ScoreType defaultGameMode = ScoreType::Classic;
    engine::Ref<engine::SceneObject> loadingBackground;
    engine::Ref<engine::SceneObject> loading;
    engine::Ref<engine::Text> playerName;
    engine::Ref<engine::Text> playerLocation;
    engine::Ref<engine::Text> txtTitle;

    float updateRoomListTime = 2.0f;
    float updatePlayerListTime = 6.5f;
    // The current lobby's name, empty without one; saved with club-house games.
    std::string lobbyName;
    bool updateClubHouse = false;

    void Start() override;
    void Update() override;

    // ---- state read by the rest of the game ----
    const engine::TypedLobby& CustomLobby() const { return _customLobby; }
    bool InClubHouseLobby() const { return _inClubHouseLobby; }
    bool IsCreatingMatch() const { return _creatingMatch; }
    bool FriendsOnly() const { return _friendsOnly; }
    void SetFriendsOnly(bool value) { _friendsOnly = value; }
    bool AutoConnect() const { return _autoConnect; }
    void SetAutoConnect(bool value) { _autoConnect = value; }
    const GameInfo& TournamentGameInfo() const { return _gameInfo; }
    void SetTournamentGameInfo(const GameInfo& info) { _gameInfo = info; }
    bool IsTournament() const { return _isTournament; }
    void SetIsTournament(bool value) { _isTournament = value; }
    const MatchInfo& GetCurrentMatchInfo() const { return _currentMatchInfo; }
    void SetCurrentMatchInfo(const MatchInfo& info) { _currentMatchInfo = info; }
    bool IsClubHouseMatch() const { return _creatingMatch || _joiningMatch; }
    bool IsPlayerRoom() const;
    int CurrentGameMode() const { return static_cast<int>(_currentMatchInfo.scoreType); }

    // ---- entering ----
    // An empty name asks the service for a club house with room.
    virtual void ConnectClubHouse(const std::string& clubHouse);
    void PrepareConnection(const std::string& clubHouse);
    void SetOnlineTournament(const GameInfo& gameInfo, const std::string& clubHouse);

    // ---- matches ----
    void ConfigureMatch();
    void ConfigureMatch(int scoreType);
    void CreateTournamentMatch() { ConfigureMatch(); }
    void CreateMatch(const std::string& user, ScoreType scoreType, const DeepLinkMessage* info);
    void JoinMatch(const MatchInfo& matchInfo);
    // What the match offer does once its room is joined: the creator's side registers the room.
    void OnMatchRoomJoined();
    void SaveMatchData();
    void UpdateRoomAndPlayer();
    void ReenterClubHouseLobby();
    void DeleteRoom();
    void CloseRoom(const std::string& room);
    void OnGameStarted();
    void UpdateMatch(const GameInfo& gameInfo, const ProceduralTerrain* terrain);
    void RemovePlayer(const std::string& userId);
    void SwitchGameMode(ScoreType scoreType);
    void UpdateCreatorInfo(const std::string& roomName);
    // Rejoins the club-house match of a saved online game.
    void RecoverMatch(const std::string& savedLobby, const MatchInfo& savedMatch, Action onFinish);

    // ---- group launches ----
    void GoGroupMatch(const Platform::PresenceOptions& p);
    void JoinGroupMatch(const Platform::PresenceOptions& p);
    void CreateOrJoinGroupMatch(const Platform::PresenceOptions& p);

    // ---- leaving ----
    void Disconnect(bool onTimeout);
    void ForceDisconnect(bool reconnect, Action onDisconnect = nullptr);
    void FoceDisconnectCheck(Action onDisconnect);
    void BackgroundDisconnect();
    void Reconnect();
    void SetConnectedStatus(bool connect);
    void Reset(bool reconnect);

    // ---- lists and header ----
    void GetLobbies();
    void UpdatePlayerList();
    void UpdateRoomList();
    void UpdatePlayersMain();
    void UpdatePlayerInfo();
    // "Club_House_Spanish_2" -> the translated "Club House Spanish", a blank and 2.
    static std::string GetNormalizedLobbyName(const std::string& lobby);

private:
    engine::Routine LobbyPoll();
    engine::Routine AccountPoll();
    engine::Routine HideLoadingLater();
    void ShowLoading();
    void HideLoading();
    void PreEnterClubHouse(const std::string& clubHouse);
    void EnterClubHouseLobby();
    void EnterClubHouseChat();
    void RetryConnection();
    void CancelConnection();
    void ResolveGroupMatch(const Platform::PresenceOptions& p);
    void GoMainMenuAndJoinGroupMatch(const Platform::PresenceOptions& p);
    void LeaveAfterConfirm(bool refund);
    void ShowMessage(const std::string& text, Action onOk, Action onCancel);
    std::string UserId() const;
    std::string Nick() const;
    std::string CurrentRoomName() const;
    // The lobby the services know the player in: the current one's name.
    const std::string& LobbyForServices() const { return _customLobby.name; }

    engine::TypedLobby _customLobby{"", 0};
    bool _inClubHouseLobby = false;
    bool _creatingMatch = false;
    bool _joiningMatch = false;
    bool _configuringMatch = false;
    bool _deleteMatch = false;
    MatchInfo _currentMatchInfo;
    std::string _playerRoomName;
    bool _friendsOnly = false;
    bool _autoConnect = false;
    bool _isGroupMatch = false;
    Action _onGroupMatchConnection;
    bool _isTournament = false;
    GameInfo _gameInfo;

    engine::RoutineHandle hideLoading_;
};

}  // namespace Tarsel
