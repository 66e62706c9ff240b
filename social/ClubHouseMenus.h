#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "platform/MenuBase.h"
#include "platform/SortableTableBase.h"
#include "social/ClubHouseRecords.h"
#include "social/MatchInfo.h"

namespace engine {
class Button;
class RectTransform;
class RichText;
class SceneObject;
}  // namespace engine

namespace Tarsel {

// One club-house button of the lobby-selection screen.
class LobbyInfo : public engine::Component {
public:
    engine::Ref<engine::RichText> txtName;
    engine::Ref<engine::RichText> txtPlayers;

    void SetData(const std::string& lobby, int players);
    const std::string& GetLobbyName() const { return _lobbyName; }
    // The button: into that club house.
    void Connect();

private:
    std::string _lobbyName;
};

// The club houses to choose from, one column per language, refreshed every 5 s while shown.
class ClubSelectionMenu : public MenuBase {
public:
    static constexpr std::array<const char*, 5> kLanguages{"English", "Spanish", "French", "Korean",
                                                           "Japanese"};
    std::vector<engine::Ref<LobbyInfo>> availableLobbiesInfo;
    // The columns, in the order of kLanguages.
    std::array<engine::Ref<engine::SceneObject>, 5> columns;
    engine::Ref<engine::SceneObject> btnTemplate;
    engine::Ref<engine::RectTransform> content;
    float updateLobbiesTime = 5.0f;

    void OnEnable() override;
    void OnDisable() override;
    void UpdateLobbies(const ClubHouseLobbyList& lobbies);
    // The column of a language; anything unknown goes with English.
    static std::size_t ColumnOf(const std::string& language);

private:
    engine::Routine UpdateLobbiesLoop();
    engine::RoutineHandle _updateLobbiesRoutine;
};

// One open match of the club-house screen.
class MatchRow : public engine::Component {
public:
    engine::Ref<engine::RichText> txtTimeLeft;
    engine::Ref<engine::RichText> txtCreator;
    engine::Ref<engine::RichText> txtGameMode;
    engine::Ref<engine::RichText> txtPlayers;
    engine::Ref<engine::RichText> txtButtonJoin;
    engine::Ref<engine::Button> btnJoin;
    engine::Ref<engine::SceneObject> imgFriends;

    void SetData(const ClubHouseRoom& room, bool canPlayFriend);
    void CanJoin(bool playing, bool isFriend);
    // What the join button asks the club house for.
    const MatchInfo& Offer() const { return offer_; }

private:
    MatchInfo offer_;
};

// Which of the club-house screen's controls show.
struct ClubLobbyControls {
    bool create = false;
    bool tournament = false;
    bool friendsOnly = false;
    bool noMatchMessage = false;
};

// The club house itself: its players and its open matches.
class ClubMenuV2 : public MenuBase {
public:
    engine::Ref<engine::SceneObject> matchTemplate;
    engine::Ref<engine::SceneObject> matchList;
    engine::Ref<engine::SceneObject> txtMessage;
    engine::Ref<engine::SceneObject> btnCreate;
    engine::Ref<engine::SceneObject> btnTournament;
    engine::Ref<engine::SceneObject> chkFriends;
    engine::Ref<engine::SceneObject> sprChecked;
    engine::Ref<engine::SceneObject> sprUnchecked;
    // One entry per place of the club house: its text shows the player there.
    std::vector<engine::Ref<engine::RichText>> txtPlayerList;

    void OpenClubLobby(bool isTournament);
    void LoadPlayerList(const ClubHousePlayerList& list);
    // Asks for the player's friends first: friends-only matches of friends are open to him.
    void LoadRoomList(const ClubHouseRoomList& rooms);
    void ShowRoomList(const ClubHouseRoomList& rooms, const std::vector<std::string>& friends);
    void FriendsOnly();
    void Disconnect();
    // Leaving asks first.
    bool PreBack() override;

    // The controls with (`hasMatches`) or without matches.
    static ClubLobbyControls Controls(bool hasMatches, bool creating, bool tournament);
    // Whether the player may join a room: a friends-only room of somebody else only when its
    // creator is among his friends.
    static bool CanPlayFriend(const ClubHouseRoom& room, const std::string& user,
                              const std::vector<std::string>& friends);
    const std::vector<engine::Ref<MatchRow>>& Rows() const { return _matchList; }

private:
    void Show(const ClubLobbyControls& controls);
    std::vector<engine::Ref<MatchRow>> _matchList;
    std::string _user;
};

// The players seen lately, a page at a time, asked again when the service advises (or 1 s
// after a page, 20 s after a failure) while the table is shown.
class OnlinePlayersTable : public SortableTable<ClubHousePlayer> {
public:
    static constexpr float kRefreshAfterPage = 1.0f;
    static constexpr float kRefreshAfterFailure = 20.0f;
    engine::Ref<engine::SceneObject> rows;
    int nextUpdate = 0;

    void LoadData(const std::string& order, int page) override;
    void OnDisable() override;
    void ReloadData();
    // The friends come first; a friend active lately is not listed again among the others.
    static void RemoveDubs(ClubHousePlayerList& data);
};

}  // namespace Tarsel
