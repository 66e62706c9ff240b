#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "platform/MenuBase.h"
#include "platform/SortableTableBase.h"
#include "social/ClubHouseRecords.h"
#include "social/MatchInfo.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class Texture;
class RichText;
class SceneObject;
}  // namespace engine

namespace Tarsel {

class ClubHousePlayersMenu;
class OptionSelectorBase;
class PlayerNotifications;
class PlayerProfile;
class UIControlBase;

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
    engine::Ref<ClubHousePlayersMenu> playersMenu;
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
    // Over to the players seen lately.
    void Switch();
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

// The mode of a new match, chosen before its set-up opens. The first option picks the game mode;
// its integer value is the score type.
class ModeSelectionMenu : public MenuBase {
public:
    static constexpr engine::Color kChangedColor{0.2f, 0.63f, 0.98f, 1.0f};
    static constexpr engine::Color kFixedColor = engine::Color::white();
    std::vector<engine::Ref<UIControlBase>> options;
    int gameModeId = 0;

    void OpenModeSelection();
    void OnGameModeUpdated(OptionSelectorBase& os);
    void SetValue(std::size_t index, const std::string& value, bool updateUI, bool highlight);
    void CreateMatch();

private:
    engine::Ref<OptionSelectorBase> _gameModeSelector;
    bool _listening = false;
};

// The screen of the players seen lately; from outside a club house it also leads into one.
class ClubHousePlayersMenu : public MenuBase {
public:
    engine::Ref<engine::SceneObject> btnClubHouse;

    using MenuBase::Close;
    void Open() override;
    void Close() override;
    bool PreBack() override;
    void Disconnect();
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

// One player of the online players table: where he is, whether he is a friend, and the buttons
// to see his profile, go to his club house, call him to play, and make or end a friendship.
class PlayerTableRow : public SortableTableRow<ClubHousePlayer> {
public:
    // More players than this and a club house is full.
    static constexpr int kMaxLobbyPlayers = 7;
    engine::Ref<engine::RichText> rNick;
    engine::Ref<engine::RichText> rConnection;
    engine::Ref<engine::RichText> rStatus;
    engine::Ref<engine::RichText> rPlayerNum;
    engine::Ref<engine::RichText> txtGo;
    engine::Ref<engine::Image> imgConnection;
    std::shared_ptr<engine::Texture> sprOnline;
    std::shared_ptr<engine::Texture> sprOffline;
    // The friend mark.
    engine::Ref<engine::SceneObject> friendMark;
    engine::Ref<engine::Button> bPlayer;
    engine::Ref<engine::Button> bGo;
    engine::Ref<engine::Button> bCallPlay;
    engine::Ref<engine::Button> bInvite;
    engine::Ref<engine::Button> bPending;
    engine::Ref<engine::Button> bDelete;
    engine::Ref<PlayerProfile> playerProfile;
    engine::Ref<PlayerNotifications> playerNotifications;

    void Clean() override;
    void SetValues(int position, const ClubHousePlayer& data) override;
    void SetData(const ClubHousePlayer& data);
    void SetCallPlay(int id);
    void GetPlayersInLobby(const std::string& lobby, bool isFriend);
    void SetGoButton(int numPlayers, const std::string& lobby, bool isTournamentLobby);
    void SetButtonSounds();
    void SetInactive();
    void AddFriend();
    void DeleteFriend(bool cancel);
    const std::string& Player() const { return _player; }

private:
    std::vector<engine::Ref<engine::Button>> Buttons() const;
    std::string _player;
    std::string _nick;
};

}  // namespace Tarsel
