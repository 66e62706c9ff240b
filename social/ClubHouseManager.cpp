/*
 * Takes the player into a club house, keeps its lists fresh, starts and joins matches from it and
 * brings him out again. Entry runs as a chain of callbacks: ConnectClubHouse clears an earlier
 * stay, PreEnterClubHouse connects and asks the service for the lobby, and EnterClubHouseLobby
 * joins it and turns the polls on. Matches go through _currentMatchInfo, which CreateMatch or
 * JoinMatch fills and OnMatchRoomJoined later reads to publish the room and the player.
 * updateClubHouse gates the lobby polls, _inClubHouseLobby tells whether a stay must be closed
 * first, and Reset decides how much of this state outlives a disconnection.
 */
#include "social/ClubHouseManager.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "account/PlayerDB.h"
#include "account/PlayerManager.h"
#include "account/StoreManager.h"
#include "core/LocalizationManager.h"
#include "core/StringUtils.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/net/Record.h"
#include "engine/ui/Text.h"
#include "online/OnlineManager.h"
#include "online/OnlineMatch.h"
#include "online/VoiceChatManager.h"
#include "platform/MainMenu.h"
#include "platform/MenuManager.h"
#include "platform/MenuMessage.h"
#include "platform/RetryMessage.h"
#include "platform/UserPresence.h"
#include "round/GolfManager.h"
#include "social/ClubHouseDB.h"
#include "social/ClubHouseMenus.h"

namespace Tarsel {

namespace {

// The text that stands for "no room" or "no lobby" in what is sent to the service and in launch
// options. It is not the same as an empty string, so the room tests in the group launch code look
// for it explicitly.
constexpr const char* kNull = "null";
constexpr const char* kClubHouseMode = "Club House";
// How long the loading panel stays up when nothing hides it sooner; it is not tied to the end of a
// request.
constexpr float kLoadingSeconds = 1.5f;
// A room is full from this count on: a group launch is let in with 3 players there and refused
// with 4.
constexpr int kRoomCapacity = 4;
constexpr int kLobbyCapacity = 8;

OnlineManager* Online() {
    return OnlineManager::instance();
}

// The platform's general message; it reaches the player as a warning until the platform shows it.
void PlatformMessage(const std::string& text) {
    engine::Log::Warning(text);
}

// Falls back to Classic for an empty or unknown name, so a launch is not stopped by its mode. The
// empty name passes without a log line, since a launch without a deep link leaves it that way.
ScoreType ModeNamed(const std::string& mode) {
    if (auto parsed = engine::EnumParse<ScoreType>(mode)) {
        return *parsed;
    }
    if (!mode.empty()) {
        engine::Log::Warning("Group launch: unknown game mode \"" + Services::LoggableText(mode) +
                             "\", Classic is played");
    }
    return ScoreType::Classic;
}

// A launch's deep link; a text that does not read leaves the default record.
DeepLinkMessage ReadDeepLink(const std::string& text) {
    DeepLinkMessage message;
    if (text.empty()) {
        return message;
    }
    if (auto error = engine::FromJsonText(text, message)) {
        engine::Log::Warning("Group launch: deep link ignored: " + Services::LoggableText(*error));
        // A new record is returned instead of `message`, because the reader may have filled some
        // of its fields before it met the error.
        return DeepLinkMessage{};
    }
    return message;
}

}  // namespace

// ---- lifecycle ----

void ClubHouseManager::Start() {
    // Two separate loops, because they follow different conditions: the first depends on the stay
    // in a club house, the second on the login. Both are endless, so a second Start would double
    // the requests.
    StartRoutine(LobbyPoll());
    StartRoutine(AccountPoll());
}

void ClubHouseManager::Update() {
    // A mirror of the lobby's name, rewritten here on each update. Setting lobbyName elsewhere
    // therefore does not move the player; _customLobby is the value the code works from.
    lobbyName = _customLobby.name;
}

engine::Routine ClubHouseManager::LobbyPoll() {
    for (;;) {
        // The loop keeps turning while the flag is off and just sends nothing. Setting
        // updateClubHouse again is enough to resume, with the lists renewed after at most
        // updateRoomListTime seconds.
        if (updateClubHouse) {
            UpdatePlayerList();
            UpdateRoomList();
        }
        co_await engine::Seconds{updateRoomListTime};
    }
}

engine::Routine ClubHouseManager::AccountPoll() {
    for (;;) {
        PlayerManager* players = PlayerManager::instance();
        if (players != nullptr && players->IsLoggedIn()) {
            // The keep-alive goes out on each pass while the player is logged in, in a match too.
            // The online counters below are asked for just while the home menu is the current one,
            // where they can be seen.
            PlayerDB::RefreshPlayer();
            GolfManager* gm = GolfManager::instance();
            MenuManager* menus = MenuManager::main();
            // `home` is tested before the comparison, so that a missing home menu is not taken for
            // the current one when both pointers are null.
            if (gm != nullptr && gm->mainMenu && menus != nullptr && menus->home &&
                menus->GetCurrentMenu() == menus->home.get()) {
                UpdatePlayersMain();
            }
        }
        co_await engine::Seconds{updatePlayerListTime};
    }
}

engine::Routine ClubHouseManager::HideLoadingLater() {
    co_await engine::Seconds{kLoadingSeconds};
    HideLoading();
}

void ClubHouseManager::ShowLoading() {
    if (loadingBackground) {
        loadingBackground->SetActive(true);
    }
    if (loading) {
        loading->SetActive(true);
    }
    // The earlier timer has to stop first, or it would hide the panel too soon. Shown at 0 s and
    // again at 1 s, the panel would vanish at 1.5 s by the first timer; restarted, it stays until
    // 2.5 s.
    StopRoutine(hideLoading_);
    hideLoading_ = StartRoutine(HideLoadingLater());
}

void ClubHouseManager::HideLoading() {
    if (loadingBackground) {
        loadingBackground->SetActive(false);
    }
    if (loading) {
        loading->SetActive(false);
    }
}

std::string ClubHouseManager::UserId() const {
    // Gives an empty id when there is no PlayerManager, so callers need no null test but may pass
    // an empty user on.
    PlayerManager* players = PlayerManager::instance();
    return players != nullptr ? players->GetPlayerData().Userid : std::string();
}

std::string ClubHouseManager::Nick() const {
    PlayerManager* players = PlayerManager::instance();
    return players != nullptr ? players->GetPlayerData().Nick : std::string();
}

std::string ClubHouseManager::CurrentRoomName() const {
    OnlineManager* online = Online();
    // Empty outside a room. Code that compares the result with a stored room name must rule out an
    // empty stored name first, as IsPlayerRoom does.
    return online != nullptr && online->IsInRoom() ? online->GetCurrentRoomName() : std::string();
}

void ClubHouseManager::ShowMessage(const std::string& text, Action onOk, Action onCancel) {
    // Without a message panel the text goes to the log and neither action runs, so a step that
    // waits for the player's answer does not happen.
    if (message) {
        message->Show(text, std::move(onOk), std::move(onCancel));
    } else {
        engine::Log::Warning(text);
    }
}

bool ClubHouseManager::IsPlayerRoom() const {
    // True while the player is inside the room he created himself. The empty test matters: out of
    // a room CurrentRoomName gives "", which would equal a room name that was never set.
    return _creatingMatch && !_playerRoomName.empty() && CurrentRoomName() == _playerRoomName;
}

// ---- polls ----

void ClubHouseManager::UpdatePlayerList() {
    if (!updateClubHouse) {
        return;
    }
    ClubHouseDB::RefreshPlayer(UserId());
    // The reply can come after this object is gone, so the callbacks carry a Ref and test it
    // before they touch a member. The same pattern is used by the other requests in this class
    // that come back to the manager.
    engine::Ref<ClubHouseManager> self(this);
    // The lobby is remembered with the request and compared with the current one at the reply. If
    // the list of one club house arrives after a move to another, the names differ and the menu
    // keeps the right players.
    const std::string lobby = LobbyForServices();
    ClubHouseDB::GetPlayersInLobby(lobby, [self, lobby](const Response& r,
                                                        const ClubHousePlayerList& list) {
        if (!self) {
            return;
        }
        // The player left that club house while the list was on its way.
        if (!self->updateClubHouse || self->LobbyForServices() != lobby) {
            engine::Log::Info("ClubHouseManager: players of " + Services::LoggableText(lobby) +
                              " dropped");
            return;
        }
        if (r.IsOk()) {
            if (self->clubMenuV2) {
                self->clubMenuV2->LoadPlayerList(list);
            }
            return;
        }
        engine::Log::Error(
            "ClubHouseDB.GetPlayersInLobby: THERE WAS AN ERROR GETTING PLAYERS. TRY AGAIN LATER");
        GolfManager* gm = GolfManager::instance();
        // The retry is offered just in the main menu; during a round a failed poll leaves its log
        // line and nothing on the screen.
        if (gm == nullptr || !gm->mainMenu || !self->retryMessage) {
            return;
        }
        // Every failed poll lands here: the panel already offering a retry is left as it is.
        if (self->retryMessage->gameObject().activeSelf()) {
            return;
        }
        self->retryMessage->ShowMessage(
            [self] {
                if (!self) {
                    return;
                }
                self->ShowLoading();
                // Removes the player's entry before the connection is renewed. RetryConnection
                // puts it back through SetConnectedStatus(true) once the real-time service is
                // connected again.
                self->SetConnectedStatus(false);
                OnlineManager* online = Online();
                if (online != nullptr) {
                    auto connect = [self] {
                        if (OnlineManager* o = Online()) {
                            o->Connect([self] {
                                if (self) {
                                    self->RetryConnection();
                                }
                            });
                        }
                    };
                    // The new connection is handed to Disconnect as its follow-up, so it starts
                    // when the old one has ended. With no connection open there is nothing to wait
                    // for and it starts at once.
                    if (online->IsConnected()) {
                        online->Disconnect(connect);
                    } else {
                        connect();
                    }
                }
                self->UpdatePlayerList();
            },
            [self] {
                if (self) {
                    self->CancelConnection();
                }
            });
    });
}

void ClubHouseManager::UpdateRoomList() {
    if (!updateClubHouse) {
        return;
    }
    engine::Ref<ClubHouseManager> self(this);
    // Guarded by the same lobby comparison as the player list. A failure is just logged here,
    // because LobbyPoll asks for the players in the same pass and that request already offers the
    // retry.
    const std::string lobby = LobbyForServices();
    ClubHouseDB::GetRooms(lobby, [self, lobby](const Response& r, const ClubHouseRoomList& list) {
        if (!self) {
            return;
        }
        if (!self->updateClubHouse || self->LobbyForServices() != lobby) {
            engine::Log::Info("ClubHouseManager: matches of " + Services::LoggableText(lobby) +
                              " dropped");
            return;
        }
        if (r.IsOk()) {
            if (self->clubMenuV2) {
                self->clubMenuV2->LoadRoomList(list);
            }
        } else {
            engine::Log::Error(
                "ClubHouseDB.GetRooms: THERE WAS AN ERROR GETTING ROOMS. "
                "TRY AGAIN LATER");
        }
    });
}

void ClubHouseManager::UpdatePlayersMain() {
    // The callback needs no Ref to the manager: it works on the main menu alone and looks it up
    // when the reply arrives, so a menu closed meanwhile is skipped.
    ClubHouseDB::GetPlayersMain(UserId(), [](const Response& r, const ClubHousePlayersMain& main) {
        if (!r.IsOk()) {
            engine::Log::Error(
                "ClubHouseDB.GetPlayers: THERE WAS AN ERROR GETTING PLAYERS. TRY AGAIN LATER");
            return;
        }
        if (MainMenu* menu = MainMenu::instance()) {
            menu->UpdateOnline(main.playersOnline, main.friendsOnline);
        }
    });
}

void ClubHouseManager::RetryConnection() {
    // A match being set up has its own menu open, and one step back leads to the club house before
    // the player is listed there again.
    if (_configuringMatch) {
        if (MenuManager* menus = MenuManager::main()) {
            menus->Back();
        }
    }
    EnterClubHouseChat();
    SetConnectedStatus(true);
    HideLoading();
}

void ClubHouseManager::CancelConnection() {
    HideLoading();
    // The timeout form of Disconnect leaves without asking, since the player has just given his
    // answer on the retry panel.
    Disconnect(true);
}

// ---- entering ----

void ClubHouseManager::ConnectClubHouse(const std::string& clubHouse) {
    if (playerName) {
        playerName->SetText(Nick());
    }
    if (txtTitle) {
        txtTitle->SetText(_isTournament ? LocalizationManager::TranslateText("Online tournament")
                                        : std::string(kClubHouseMode));
    }
    ShowLoading();
    engine::Ref<ClubHouseManager> self(this);
    // The first action is null because there is nothing to confirm: the message stays until
    // EnterClubHouseLobby closes it, and cancelling gives up the whole entry.
    ShowMessage("CONNECTING...", nullptr, [self] {
        if (self) {
            self->ForceDisconnect(false);
        }
    });
    engine::Log::Info("Connecting to " + clubHouse);
    // A first entry goes straight on. From inside a club house the old stay is closed in order:
    // the real-time connection ends, the player's entry is deleted, Reset clears the state, and
    // then the new entry begins. If the deletion fails the player is taken out instead, so he is
    // not entered anew on top of an old entry.
    if (!_inClubHouseLobby) {
        PreEnterClubHouse(clubHouse);
        return;
    }
    auto deleteAndEnter = [self, clubHouse] {
        if (!self) {
            return;
        }
        const std::string user = self->UserId();
        ClubHouseDB::DeletePlayer(user, [self, clubHouse, user](const Response& r, bool) {
            if (!self) {
                return;
            }
            if (!r.IsOk()) {
                engine::Log::Error("RECONNECT: ERROR WHEN DELETING PLAYER FROM CLUBHOUSE DB " +
                                   user);
                self->ForceDisconnect(false);
                return;
            }
            self->Reset(false);
            self->PreEnterClubHouse(clubHouse);
        });
    };
    if (OnlineManager* online = Online()) {
        online->Disconnect(deleteAndEnter);
    } else {
        deleteAndEnter();
    }
}

void ClubHouseManager::PrepareConnection(const std::string& clubHouse) {
    // Just records the destination, without connecting. Reconnect later reads this name to know
    // where to return, and RecoverMatch relies on it in the same way for a saved match.
    _customLobby = engine::TypedLobby{clubHouse, 0};
}

void ClubHouseManager::SetOnlineTournament(const GameInfo& gameInfo, const std::string& clubHouse) {
    _gameInfo = gameInfo;
    // Set before ConnectClubHouse, which chooses the title by it; on a first entry it also goes to
    // GetRegionLobby as the tournament flag.
    _isTournament = true;
    ConnectClubHouse(clubHouse);
}

void ClubHouseManager::PreEnterClubHouse(const std::string& clubHouse) {
    OnlineManager* online = Online();
    if (online == nullptr) {
        engine::Log::Error("PreEnterClubHouse: no real-time service");
        ForceDisconnect(false);
        return;
    }
    engine::Ref<ClubHouseManager> self(this);
    online->Connect([self, clubHouse] {
        if (!self) {
            return;
        }
        engine::Log::Info("PreEnterClubHouse: OnlineManager Connect to " + clubHouse);
        // Builds the reply handler shared by both lobby requests, each with its own error text.
        // The text is captured as a bare pointer, which holds because both calls pass string
        // literals; a temporary string's c_str() would be gone by the time of the reply.
        auto enter = [self](const char* failure) {
            return [self, failure](const Response& r, const std::string& lobby) {
                if (!self) {
                    return;
                }
                if (!r.IsOk() || lobby.empty()) {
                    engine::Log::Error(failure);
                    self->ForceDisconnect(false);
                    return;
                }
                // The lobby joined is the one the service answered with, which may differ from the
                // one wanted. An empty answer counts as a failure above, even with a good
                // response, as there would be nothing to join.
                self->_customLobby = engine::TypedLobby{lobby, 0};
                self->EnterClubHouseLobby();
            };
        };
        // No wanted name means any club house with room. A named one goes through the region
        // request, where a group match is announced with the same flag as a tournament.
        if (clubHouse.empty()) {
            ClubHouseDB::GetEmptyLobby(
                enter("GET EMPTY LOBBY: THERE WAS AN ERROR UPDATING CLUB HOUSE DB"));
        } else {
            ClubHouseDB::GetRegionLobby(
                clubHouse, self->_isTournament || self->_isGroupMatch,
                enter("GET REGION LOBBY: THERE WAS AN ERROR UPDATING CLUB HOUSE DB"));
        }
    });
}

void ClubHouseManager::EnterClubHouseLobby() {
    if (message) {
        message->CloseMessage();
    }
    OnlineManager* online = Online();
    if (online == nullptr) {
        return;
    }
    engine::Ref<ClubHouseManager> self(this);
    online->JoinClubHouseLobby(_customLobby, [self] {
        if (!self) {
            return;
        }
        // Both flags wait for the join to succeed. From here on a new entry has to close this stay
        // first, and the polls may send requests for this lobby.
        self->_inClubHouseLobby = true;
        self->updateClubHouse = true;
        if (self->clubMenuV2) {
            self->clubMenuV2->OpenClubLobby(self->_isTournament);
        }
        self->UpdatePlayerInfo();
        self->EnterClubHouseChat();
        ClubHouseDB::AddPlayer(self->UserId(), self->LobbyForServices(), self->_playerRoomName,
                               false, kClubHouseMode);
        self->UpdatePlayerList();
        self->UpdateRoomList();
        if (self->_onGroupMatchConnection) {
            // The action is moved out and the member emptied before the call, so it runs once per
            // launch and may itself store a new one without having it wiped afterwards.
            Action action = std::move(self->_onGroupMatchConnection);
            self->_onGroupMatchConnection = nullptr;
            action();
        }
    });
}

void ClubHouseManager::EnterClubHouseChat() {
    engine::Log::Warning("EnterClubHouseChat");
    if (VoiceChatManager* voice = VoiceChatManager::instance()) {
        // Set before OnEnterRoom, so that call already finds the club house's open chat and not
        // the private setting of a match.
        voice->privateChat = false;
        voice->OnEnterRoom();
    }
}

void ClubHouseManager::UpdatePlayerInfo() {
    if (playerLocation) {
        // The first case that holds wins: the tournament's name, then the group label, then the
        // lobby's own name. A lobby not yet known shows as an empty text.
        if (_isTournament) {
            playerLocation->SetText(_gameInfo.tournamentName);
        } else if (_isGroupMatch) {
            playerLocation->SetText(LocalizationManager::TranslateText("Club House Group"));
        } else {
            playerLocation->SetText(_customLobby.name.empty()
                                        ? std::string()
                                        : GetNormalizedLobbyName(_customLobby.name));
        }
    }
    if (playerName) {
        playerName->SetText(Nick());
    }
}

std::string ClubHouseManager::GetNormalizedLobbyName(const std::string& lobby) {
    // Translates the name apart from its number. "Club_House_Spanish_2" becomes "Club House
    // Spanish 2"; it is cut at the last space, "Club House Spanish" is translated and " 2" is put
    // back. "Club_House_Spanish_1" or a name without a number just has its underscores replaced
    // and is returned untranslated.
    const std::string spaced = StringUtils::ReplaceUnderscores(lobby, " ");
    const auto blank = spaced.rfind(' ');
    if (blank == std::string::npos) {
        return spaced;
    }
    const std::string last = spaced.substr(blank + 1);
    int number = 0;
    // Nine digits at most keep std::stoi within a 32-bit int, as 999999999 fits while ten digits
    // could make it throw. The cast to unsigned char is needed because std::isdigit is undefined
    // for negative values, which a plain char can hold in accented names.
    const bool digits =
        !last.empty() && last.size() <= 9 && std::all_of(last.begin(), last.end(), [](char c) {
            return std::isdigit(static_cast<unsigned char>(c)) != 0;
        });
    if (digits) {
        number = std::stoi(last);
    }
    if (number > 1) {
        return LocalizationManager::TranslateText(spaced.substr(0, blank)) + " " +
               std::to_string(number);
    }
    return spaced;
}

// ---- matches ----

void ClubHouseManager::ConfigureMatch() {
    // A tournament is played as Classic whatever the default mode is; the overload below enforces
    // the same for a mode passed in.
    ConfigureMatch(_isTournament ? static_cast<int>(ScoreType::Classic)
                                 : static_cast<int>(defaultGameMode));
}

void ClubHouseManager::ConfigureMatch(int scoreType) {
    // The name has to exist before CreateMatch, which copies _playerRoomName into the match. The
    // number is checked against the enum before the cast, so an undefined mode becomes Classic.
    _playerRoomName = OnlineManager::CreateRoomName(UserId());
    const ScoreType mode = _isTournament || !engine::EnumIsDefined<ScoreType>(scoreType)
                               ? ScoreType::Classic
                               : static_cast<ScoreType>(scoreType);
    CreateMatch(UserId(), mode, nullptr);
}

void ClubHouseManager::CreateMatch(const std::string& user, ScoreType scoreType,
                                   const DeepLinkMessage* info) {
    _creatingMatch = true;
    _configuringMatch = true;
    // The lobby polls rest while the match is set up. They resume when UpdateRoomAndPlayer has
    // published the player, or when he returns to the club house.
    updateClubHouse = false;
    MatchInfo match;
    match.scoreType = scoreType;
    // Without a deep link the match keeps the defaults of MatchInfo. With one, its settings are
    // copied here, so the caller's record need not outlive this call.
    if (info != nullptr) {
        engine::Log::Info("Configuring MatchInfo");
        match.course = info->course;
        match.scratch = info->scratch;
        match.valuable = info->valuable;
        match.scoring = info->scoring;
        match.holeSet = info->holeSet;
        match.shots = info->shots;
        match.wood = info->wood;
        match.iron = info->iron;
        match.pitch = info->pitch;
        match.putt = info->putt;
        match.holes = info->holes;
        match.greenSpeed = info->greenSpeed;
        match.orography = info->orography;
    }
    match.privateChat = true;
    match.roomName = _playerRoomName;
    // A filled host marks this player as the one who brings the room into being: OnMatchRoomJoined
    // tests it to decide whether the room must be added to the service.
    match.host = user;
    match.friends = _friendsOnly;
    match.isTournament = _isTournament;
    // Stored before the match is started, because OnMatchRoomJoined and the methods behind it take
    // the mode and the host from this copy.
    _currentMatchInfo = match;
    if (onlineMatch) {
        onlineMatch->PlayClubHouse(match, false, nullptr);
    }
}

void ClubHouseManager::OnMatchRoomJoined() {
    // With a host set, the room is added to the service first and the player is published when
    // that has succeeded. Without one the room is taken as already listed and just the room and
    // the player are updated.
    if (!_currentMatchInfo.host.empty()) {
        SaveMatchData();
    } else {
        UpdateRoomAndPlayer();
    }
}

void ClubHouseManager::SaveMatchData() {
    engine::Ref<ClubHouseManager> self(this);
    const std::string room = Online() != nullptr ? Online()->GetCurrentRoomName() : "";
    ClubHouseDB::AddRoom(
        room, LobbyForServices(), engine::EnumName(_currentMatchInfo.scoreType), _friendsOnly,
        [self](const Response& r, bool) {
            if (!self) {
                return;
            }
            if (!r.IsOk()) {
                engine::Log::Error("THERE WAS AN ERROR SAVING ROOM. TRY AGAIN LATER");
                // A match that could not be listed is not continued: the player leaves the room
                // and the club house together.
                self->ForceDisconnect(false);
                return;
            }
            self->UpdateRoomAndPlayer();
        });
}

void ClubHouseManager::UpdateRoomAndPlayer() {
    // These defaults describe a player who stands in the club house. In a room they are replaced
    // by the room's name and mode, so the same method publishes both joining a match and coming
    // back from it, depending on when it is called.
    std::string room = kNull;
    std::string gameMode = kClubHouseMode;
    OnlineManager* online = Online();
    if (online != nullptr && online->IsInRoom()) {
        room = online->GetCurrentRoomName();
        gameMode = engine::EnumName(_currentMatchInfo.scoreType);
        ClubHouseDB::UpdateRoom(room);
    }
    engine::Ref<ClubHouseManager> self(this);
    ClubHouseDB::UpdatePlayer(
        UserId(), LobbyForServices(), room, false, gameMode, [self](const Response& r, bool) {
            if (!self) {
                return;
            }
            if (r.IsOk()) {
                // The polls start again just when the service has accepted the player's new place;
                // after an error the flag stays as it was.
                self->updateClubHouse = true;
            } else {
                engine::Log::Error("THERE WAS AN ERROR UPDATING PLAYER. TRY AGAIN LATER");
            }
        });
}

void ClubHouseManager::JoinMatch(const MatchInfo& matchInfo) {
    _currentMatchInfo = matchInfo;
    engine::Log::Info(std::string("JoinMatch is tournament ") +
                      (matchInfo.isTournament ? "True" : "False"));
    if (onlineMatch) {
        onlineMatch->PlayClubHouse(matchInfo, false, nullptr);
    }
    // The empty test keeps a match without a host from being taken for the player's own when his
    // id is empty too. A room of his own is not marked as being joined.
    if (!matchInfo.host.empty() && matchInfo.host == UserId()) {
        engine::Log::Info("Joining own room");
    } else {
        _joiningMatch = true;
    }
    _configuringMatch = true;
}

void ClubHouseManager::ReenterClubHouseLobby() {
    ShowLoading();
    updateClubHouse = true;
    _configuringMatch = false;
    OnlineManager* online = Online();
    engine::Ref<ClubHouseManager> self(this);
    // A creator who asked for deletion takes this branch; otherwise the room's record is updated
    // and the room is left to the others.
    if (_deleteMatch) {
        auto afterLeave = [self] {
            if (!self) {
                return;
            }
            // Runs after the room has been left, since UpdateRoomAndPlayer reads the connection
            // and would otherwise still publish the match. The order of the last two steps matters
            // too: DeleteRoom needs _playerRoomName, and Reset clears it.
            self->UpdateRoomAndPlayer();
            self->EnterClubHouseChat();
            ClubHouseDB::DeleteRoom(self->_playerRoomName);
            self->Reset(true);
        };
        if (online != nullptr && online->IsInRoom()) {
            online->LeaveRoom(afterLeave);
        } else {
            afterLeave();
        }
        return;
    }
    ClubHouseDB::UpdateRoom(_currentMatchInfo.roomName, [self](const Response& r, bool) {
        if (!self) {
            return;
        }
        if (!r.IsOk()) {
            engine::Log::Error("THERE WAS AN ERROR UPDATING ROOM");
            self->ForceDisconnect(false);
            return;
        }
        auto back = [self] {
            if (!self) {
                return;
            }
            self->UpdateRoomAndPlayer();
            self->EnterClubHouseChat();
            self->_joiningMatch = false;
        };
        // Looked up again because the reply comes later, when the player may already be out of the
        // room; then the return steps run directly.
        OnlineManager* o = Online();
        if (o != nullptr && o->IsInRoom()) {
            o->LeaveRoom(back);
        } else {
            back();
        }
    });
}

void ClubHouseManager::DeleteRoom() {
    // Just marks the match: the deletion itself is done by ReenterClubHouseLobby after the room
    // has been left. The test limits this to the player who created the room.
    if (_creatingMatch && !_playerRoomName.empty()) {
        _deleteMatch = true;
    }
}

void ClubHouseManager::CloseRoom(const std::string& room) {
    ClubHouseDB::CloseRoom(room);
}

void ClubHouseManager::OnGameStarted() {
    // The lobby is sent as "null" when the match starts, while the room and the mode are still
    // published.
    ClubHouseDB::UpdatePlayer(UserId(), kNull, CurrentRoomName(), true,
                              engine::EnumName(_currentMatchInfo.scoreType));
}

void ClubHouseManager::UpdateMatch(const GameInfo& gameInfo, const ProceduralTerrain* terrain) {
    ClubHouseDB::UpdateMatch(LobbyForServices(), CurrentRoomName(), gameInfo, terrain);
}

void ClubHouseManager::RemovePlayer(const std::string& userId) {
    ClubHouseDB::RemovePlayer(userId, CurrentRoomName());
}

void ClubHouseManager::SwitchGameMode(ScoreType scoreType) {
    // Kept here as well as passed on, because OnGameStarted and UpdateRoomAndPlayer send the mode
    // from _currentMatchInfo to the service.
    _currentMatchInfo.scoreType = scoreType;
    if (onlineMatch) {
        onlineMatch->SwitchGameMode(scoreType);
    }
}

void ClubHouseManager::UpdateCreatorInfo(const std::string& roomName) {
    // Makes this player the creator of a room that already exists. From then on IsPlayerRoom holds
    // while he is in that room, and DeleteRoom accepts the request to delete it.
    _creatingMatch = true;
    _playerRoomName = roomName;
}

void ClubHouseManager::RecoverMatch(const std::string& savedLobby, const MatchInfo& savedMatch,
                                    Action onFinish) {
    PrepareConnection(savedLobby);
    _currentMatchInfo = savedMatch;
    // Restores the state a running match would have had, without joining the club house. If there
    // is no onlineMatch, onFinish is not called.
    _playerRoomName = savedMatch.roomName;
    if (onlineMatch) {
        onlineMatch->PlayClubHouse(savedMatch, true, std::move(onFinish));
    }
}

// ---- group launches ----

void ClubHouseManager::GoGroupMatch(const Platform::PresenceOptions& launched) {
    Platform::PresenceOptions p = launched;
    engine::Log::Info(UserId() + " launched " + Services::LoggableText(p.lobby) + " in " +
                      Services::LoggableText(p.location));
    engine::Log::Info("MatchID (room): " + Services::LoggableText(p.room));
    // A launch may name a lobby that is not a club house. Its first 8 characters, or fewer if it
    // is shorter, then give both names: "abcdefghijkl" leads to lobby "Club_House_abcdefgh" and
    // room "Room_abcdefgh". Players launched with the same text so arrive at the same place. The
    // location "Online_Club_House" asks for the lobby alone.
    if (p.lobby.find("Club_House") == std::string::npos) {
        const std::string cut = p.lobby.substr(0, 8);
        p.lobby = "Club_House_" + cut;
        p.room = p.location == "Online_Club_House" ? std::string(kNull) : "Room_" + cut;
    }
    engine::Ref<ClubHouseManager> self(this);
    if (!p.room.empty() && p.room != kNull) {
        ClubHouseDB::CountPlayersInRoom(p.room, [self, p](const Response& r, int count) {
            if (!self) {
                return;
            }
            if (!r.IsOk()) {
                PlatformMessage("Can't go to destination: Unknown error (1).");
                return;
            }
            // A room that does not exist is reported as -1 and passes this test, so that
            // CreateOrJoinGroupMatch can create it. The numbers in the error texts tell which of
            // the three requests failed.
            if (count >= kRoomCapacity) {
                PlatformMessage("Can't go to destination: Players limit reached.");
                return;
            }
            ClubHouseDB::RoomIsClosed(p.room, [self, p](const Response& closed, bool isClosed) {
                if (!self) {
                    return;
                }
                if (!closed.IsOk()) {
                    PlatformMessage("Can't go to destination: Unknown error (2).");
                } else if (isClosed) {
                    PlatformMessage("Can't go to destination: The match is already started.");
                } else {
                    self->ResolveGroupMatch(p);
                }
            });
        });
        return;
    }
    engine::Log::Info("Requested Lobby: " + Services::LoggableText(p.lobby));
    ClubHouseDB::CountPlayersInLobby(p.lobby, [self, p](const Response& r, const InfoLobby& info) {
        if (!self) {
            return;
        }
        if (!r.IsOk()) {
            PlatformMessage("Can't go to destination: Unknown error (3).");
        } else if (info.numPlayers < kLobbyCapacity) {
            self->ResolveGroupMatch(p);
        } else {
            PlatformMessage("Can't go to destination: Players limit reached.");
        }
    });
}

void ClubHouseManager::ResolveGroupMatch(const Platform::PresenceOptions& p) {
    GolfManager* gm = GolfManager::instance();
    if (gm == nullptr || gm->mainMenu) {
        // Leaving first also sends ConnectClubHouse down its short path. Its other path calls
        // Reset, which would clear the _isGroupMatch that JoinGroupMatch sets.
        if (_inClubHouseLobby) {
            ForceDisconnect(false);
        }
        JoinGroupMatch(p);
        return;
    }
    // The pause menu's quit takes the player to the launched match.
    GoMainMenuAndJoinGroupMatch(p);
}

void ClubHouseManager::GoMainMenuAndJoinGroupMatch(const Platform::PresenceOptions& p) {
    if (_inClubHouseLobby) {
        ForceDisconnect(false);
    }
    GolfManager* gm = GolfManager::instance();
    if (gm == nullptr) {
        return;
    }
    engine::Ref<ClubHouseManager> self(this);
    // The join is passed as the follow-up of the return to the main menu, so it does not open
    // menus while the round is still being left.
    gm->GoMainMenuEx(false, false, [self, p] {
        if (self) {
            self->JoinGroupMatch(p);
        }
    });
}

void ClubHouseManager::JoinGroupMatch(const Platform::PresenceOptions& p) {
    if (MenuManager* menus = MenuManager::main()) {
        menus->Home();
    }
    // Names from a launch may hold spaces, while the service uses underscores: "Club House Spanish
    // 2" is sent as "Club_House_Spanish_2".
    const std::string lobby = StringUtils::ReplaceWhitespace(p.lobby, "_");
    if (p.room == kNull) {
        ConnectClubHouse(lobby);
        return;
    }
    // Set before connecting, since the lobby request and the location label both depend on it.
    _isGroupMatch = true;
    ConnectClubHouse(lobby);
    engine::Ref<ClubHouseManager> self(this);
    // The room is dealt with later, when EnterClubHouseLobby has joined the lobby and takes this
    // action: creating or listing a match needs the lobby the service has chosen. Options are
    // captured by value because the launch data may be gone by then.
    _onGroupMatchConnection = [self, p] {
        if (self) {
            self->CreateOrJoinGroupMatch(p);
        }
    };
}

void ClubHouseManager::CreateOrJoinGroupMatch(const Platform::PresenceOptions& p) {
    const std::string room = StringUtils::ReplaceWhitespace(p.room, "_");
    const DeepLinkMessage link = ReadDeepLink(p.deepLinkMessage);
    engine::Ref<ClubHouseManager> self(this);
    ClubHouseDB::CountPlayersInRoom(room, [self, room, link](const Response& r, int count) {
        if (!self) {
            return;
        }
        if (!r.IsOk()) {
            engine::Log::Error("ClubHouseDB.GetRoomInfo: THERE WAS AN ERROR GETTING ROOM INFO");
            return;
        }
        // The count is asked again because others may have come in since the launch was checked.
        // It chooses between three cases: -1 creates the room, 0 takes over an empty one, and from
        // 1 on the player joins as a guest with just the room's name.
        if (count < 0) {
            engine::Log::Info(room + " does not exist and it's going to be created");
            self->_playerRoomName = room;
            self->CreateMatch(self->UserId(), ModeNamed(link.mode), &link);
            return;
        }
        MatchInfo match;
        match.roomName = room;
        // The first to arrive in an empty room brings the settings of the deep link and becomes
        // its host. The filled host then makes OnMatchRoomJoined add the room to the service.
        if (count == 0) {
            engine::Log::Info(room + " is empty. Join using JSON config");
            self->_playerRoomName = room;
            match.scoreType = ModeNamed(link.mode);
            match.course = link.course;
            match.scratch = link.scratch;
            match.valuable = link.valuable;
            match.scoring = link.scoring;
            match.holeSet = link.holeSet;
            match.shots = link.shots;
            match.privateChat = true;
            match.host = self->UserId();
            match.friends = self->_friendsOnly;
            match.isTournament = self->_isTournament;
        }
        self->JoinMatch(match);
    });
}

// ---- leaving ----

void ClubHouseManager::Disconnect(bool onTimeout) {
    engine::Ref<ClubHouseManager> self(this);
    // A lost connection is not a question: the state is cleared, the home menu opens and the
    // message merely informs. The other form asks first and changes nothing until the player
    // agrees.
    if (onTimeout) {
        Reset(false);
        if (MenuManager* menus = MenuManager::main()) {
            menus->Home();
        }
        ShowMessage(
            "Disconnected from network", [] {}, nullptr);
        return;
    }
    // A refund is due when the fee was charged and the tournament was not yet played; goPlay ends
    // that right.
    const bool refund = _isTournament && _gameInfo.charged && !_gameInfo.goPlay;
    std::string text = "Exit Club House?";
    if (refund) {
        text = "Exit tournament?<br><br>Your Vantor Coins will be refunded";
    } else if (_isTournament) {
        text = "Exit tournament?";
    }
    ShowMessage(
        text,
        [self] {
            if (!self) {
                return;
            }
            // The state is read again at the answer: a refund already paid is not paid twice.
            self->LeaveAfterConfirm(self->_isTournament && self->_gameInfo.charged &&
                                    !self->_gameInfo.goPlay);
        },
        [] {});
}

void ClubHouseManager::LeaveAfterConfirm(bool refund) {
    engine::Log::Info("Disconnect");
    // The deletion is sent without waiting for its result, so a failing service leaves a log line
    // and does not hold the player back.
    const std::string user = UserId();
    ClubHouseDB::DeletePlayer(user, [user](const Response& r, bool) {
        if (!r.IsOk()) {
            engine::Log::Error("DISCONNECT: ERROR WHEN DELETING PLAYER FROM CLUBHOUSE DB " + user);
        }
    });
    if (refund) {
        // The fee is given back once: the tournament record forgets the charge with it.
        _gameInfo.charged = false;
        // The sign turns the payment around: a fee of 50 is sent as -50. This has to come before
        // ForceDisconnect, whose Reset empties _gameInfo and with it the fee.
        StoreManager::PayCoins(-_gameInfo.tournamentFee, true);
    }
    ForceDisconnect(false);
    UpdatePlayerInfo();
    if (MenuManager* menus = MenuManager::main()) {
        menus->Back(true);
    }
}

void ClubHouseManager::ForceDisconnect(bool reconnect, Action onDisconnect) {
    // Closes voice and the real-time connection and then resets the state without waiting for
    // onDisconnect. The player's entry in the service is not touched here; LeaveAfterConfirm and
    // BackgroundDisconnect send that deletion themselves.
    if (VoiceChatManager* voice = VoiceChatManager::instance()) {
        voice->Disconnect();
    }
    if (OnlineManager* online = Online()) {
        online->Disconnect(std::move(onDisconnect));
    } else if (onDisconnect) {
        onDisconnect();
    }
    Reset(reconnect);
}

void ClubHouseManager::FoceDisconnectCheck(Action onDisconnect) {
    // The follow-up is called in both cases, so a caller can go on from it without knowing whether
    // the player was in a club house.
    if (_inClubHouseLobby) {
        ForceDisconnect(false, std::move(onDisconnect));
    } else if (onDisconnect) {
        onDisconnect();
    }
}

void ClubHouseManager::BackgroundDisconnect() {
    engine::Log::Info("BackgroundDisconnect");
    // Set before ForceDisconnect, because Reset reads it: with the flag on, the player no longer
    // counts as being in a lobby, although the lobby's name is kept for Reconnect.
    _autoConnect = !_isTournament;
    ForceDisconnect(true);
    const std::string user = UserId();
    ClubHouseDB::DeletePlayer(user, [user](const Response& r, bool) {
        if (!r.IsOk()) {
            engine::Log::Error("DISCONNECT: ERROR WHEN DELETING PLAYER FROM CLUBHOUSE DB: " + user);
        }
    });
}

void ClubHouseManager::Reconnect() {
    engine::Log::Info("Reconnect");
    ShowLoading();
    const std::string user = UserId();
    engine::Ref<ClubHouseManager> self(this);
    ClubHouseDB::DeletePlayer(user, [self, user](const Response& r, bool) {
        if (!self) {
            return;
        }
        if (!r.IsOk()) {
            engine::Log::Error("RECONNECT: ERROR WHEN DELETING PLAYER FROM CLUBHOUSE DB " + user);
            self->ForceDisconnect(false);
            return;
        }
        auto enterAgain = [self] {
            if (!self) {
                return;
            }
            // The reconnecting form of Reset keeps _customLobby and the tournament state, which
            // the lines below still need to find the way back.
            self->Reset(true);
            self->UpdatePlayerInfo();
            const std::string lobby = self->_customLobby.name;
            // A game that never entered a club house has none to go back to.
            if (lobby.empty()) {
                self->HideLoading();
                return;
            }
            if (self->_isTournament) {
                self->ConnectClubHouse(lobby);
            } else {
                self->PreEnterClubHouse(lobby);
            }
        };
        if (OnlineManager* online = Online()) {
            online->Disconnect(enterAgain);
        } else {
            enterAgain();
        }
    });
}

void ClubHouseManager::SetConnectedStatus(bool connect) {
    if (connect) {
        ClubHouseDB::AddPlayer(UserId(), LobbyForServices(), _playerRoomName, false,
                               kClubHouseMode);
    } else {
        // The entry is removed by the id stored in the preferences, so this does not depend on a
        // PlayerManager being there.
        ClubHouseDB::DeletePlayer(engine::World::Current().prefs().GetString("Userid"));
    }
}

void ClubHouseManager::Reset(bool reconnect) {
    // What belongs to a single match is dropped in both forms. With `reconnect` the lobby, the
    // match settings, the tournament and the poll flag survive, so the player can be brought back;
    // without it they return to their defaults as well.
    _playerRoomName.clear();
    _isGroupMatch = false;
    _creatingMatch = false;
    _joiningMatch = false;
    _configuringMatch = false;
    _deleteMatch = false;
    if (_autoConnect) {
        _inClubHouseLobby = false;
    }
    if (!reconnect) {
        _currentMatchInfo = MatchInfo{};
        _inClubHouseLobby = false;
        _customLobby = engine::TypedLobby{"", 0};
        updateClubHouse = false;
        _autoConnect = false;
        _gameInfo = GameInfo{};
        _isTournament = false;
    }
}

// ---- lists ----

void ClubHouseManager::GetLobbies() {
    // The loading panel appears just when there is no list to show yet; a later refresh leaves the
    // lobbies on the screen until the new ones arrive.
    if (!clubSelectionMenu || clubSelectionMenu->availableLobbiesInfo.empty()) {
        ShowLoading();
    }
    engine::Ref<ClubHouseManager> self(this);
    ClubHouseDB::GetLobbies([self](const Response& r, const ClubHouseLobbyList& list) {
        if (!self) {
            return;
        }
        if (r.IsOk()) {
            if (self->clubSelectionMenu) {
                self->clubSelectionMenu->UpdateLobbies(list);
            }
            return;
        }
        engine::Log::Error(
            "ClubHouseManager.GetLobbies: THERE WAS AN ERROR SAVING ROOM. TRY AGAIN LATER");
        if (self->retryMessage) {
            self->retryMessage->ShowMessage(
                [self] {
                    if (self) {
                        self->GetLobbies();
                    }
                },
                [self] {
                    if (self) {
                        self->CancelConnection();
                    }
                });
        }
    });
}

}  // namespace Tarsel
