/*
 * Fills the club-house screens and passes the player's clicks on. Lists of lobbies, rooms and
 * players come in from the services, are turned into buttons and rows, and those call back into
 * ClubHouseManager, FriendsManager or FriendsDB. The manager owns the shared state (current lobby,
 * match being created, tournament and friends-only flags), and the menus read it again whenever
 * they redraw. Service replies arrive later through callbacks, so each callback first checks that
 * its menu or row still exists. Polling belongs to the visible screen: the lobby list and the
 * online table ask again on a timer while shown.
 */
#include "social/ClubHouseMenus.h"

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <functional>

#include "account/PlayerManager.h"
#include "account/PlayerProfile.h"
#include "core/LocalizationManager.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "platform/MenuManager.h"
#include "platform/OptionSelector.h"
#include "presentation/InterfaceSound.h"
#include "social/ClubHouseDB.h"
#include "social/ClubHouseManager.h"
#include "social/FriendsDB.h"
#include "social/FriendsManager.h"
#include "social/PlayerNotifications.h"

namespace Tarsel {

namespace {

// Used by UpdateLobbies to size the scrolled content: one button height for each button in the
// tallest column, plus a fixed margin.
constexpr float kButtonHeight = 68.0f;
constexpr float kContentMargin = 100.0f;

// Scene references may be left unset, so this helper and SetText skip an empty one and callers
// need no check of their own.
void SetActive(const engine::Ref<engine::SceneObject>& object, bool active) {
    if (object) {
        object->SetActive(active);
    }
}

void SetText(const engine::Ref<engine::RichText>& text, const std::string& value) {
    if (text) {
        text->SetText(value);
    }
}

// Translates the key first and fills the placeholder afterwards, so a translation can put {0}
// wherever its language needs it. Only the first {0} is replaced; a text without one comes back as
// translated, and the value is dropped.
std::string Format(const std::string& key, const std::string& value) {
    std::string text = LocalizationManager::TranslateText(key);
    const auto at = text.find("{0}");
    if (at != std::string::npos) {
        text.replace(at, 3, value);
    }
    return text;
}

// Gives the text key for a mode, still untranslated; MatchRow::SetData translates it. A mode
// without a case here falls back to its enum name, so a new mode shows that name until it is
// added.
std::string ModeName(ScoreType mode) {
    switch (mode) {
        case ScoreType::Classic:
            return "Golf Course";
        case ScoreType::Points:
            return "ZELK";
        case ScoreType::Distance:
            return "Driving Range";
        case ScoreType::PuttingGreen:
            return "Putting Green";
        case ScoreType::Minigolf:
            return "Mini Golf";
        default:
            return engine::EnumName(mode);
    }
}

}  // namespace

// ---- lobby selection ----

void LobbyInfo::SetData(const std::string& lobby, int players) {
    // The raw name is kept beside the displayed one because Connect and the lookups in
    // UpdateLobbies need the service's name, not the translated text.
    _lobbyName = lobby;
    SetText(txtName,
            LocalizationManager::TranslateText(ClubHouseManager::GetNormalizedLobbyName(lobby)));
    SetText(txtPlayers, std::to_string(players) + "/8");
}

void LobbyInfo::Connect() {
    if (ClubHouseManager* manager = ClubHouseManager::instance()) {
        manager->ConnectClubHouse(_lobbyName);
    }
}

// Finds the column whose language matches exactly. An unlisted language lands in column 0, so the
// result is always a valid index as long as kLanguages is not empty.
std::size_t ClubSelectionMenu::ColumnOf(const std::string& language) {
    for (std::size_t i = 0; i < kLanguages.size(); ++i) {
        if (language == kLanguages[i]) {
            return i;
        }
    }
    return 0;
}

// Starts the poll each time the menu is shown; OnDisable stops it through the stored handle, so
// one loop runs per showing.
void ClubSelectionMenu::OnEnable() {
    MenuBase::OnEnable();
    _updateLobbiesRoutine = StartRoutine(UpdateLobbiesLoop());
}

// The poll is stopped before the buttons go. Clearing the list as well makes the next showing
// build its buttons anew instead of finding references to destroyed ones.
void ClubSelectionMenu::OnDisable() {
    StopRoutine(_updateLobbiesRoutine);
    for (auto& button : availableLobbiesInfo) {
        if (button) {
            engine::Destroy(button->gameObject());
        }
    }
    availableLobbiesInfo.clear();
    MenuBase::OnDisable();
}

// Asks for the lobbies at once and then after every updateLobbiesTime seconds. The loop has no
// exit of its own: OnDisable ends it. A missing manager only skips one round.
engine::Routine ClubSelectionMenu::UpdateLobbiesLoop() {
    for (;;) {
        if (ClubHouseManager* manager = ClubHouseManager::instance()) {
            manager->GetLobbies();
        }
        co_await engine::Seconds{updateLobbiesTime};
    }
}

// Brings the buttons in line with the new list instead of rebuilding them: drop what is no longer
// listed, count what stays, then refresh or add. A lobby's name is its identity here, and
// surviving buttons keep their place and click handler.
void ClubSelectionMenu::UpdateLobbies(const ClubHouseLobbyList& lobbies) {
    std::erase_if(availableLobbiesInfo, [&](const engine::Ref<LobbyInfo>& button) {
        if (!button) {
            return true;
        }
        const bool listed =
            std::any_of(lobbies.rows.begin(), lobbies.rows.end(),
                        [&](const ClubHouseLobby& l) { return l.lobby == button->GetLobbyName(); });
        if (!listed) {
            engine::Destroy(button->gameObject());
        }
        return !listed;
    });
    // Counted after the removal, so only surviving buttons are included; new ones are added to the
    // count as they are made. A button's column is found by its parent, since LobbyInfo does not
    // store it.
    std::array<int, kLanguages.size()> perColumn{};
    for (const auto& button : availableLobbiesInfo) {
        if (button && button->gameObject().transform().parent() != nullptr) {
            for (std::size_t i = 0; i < columns.size(); ++i) {
                if (columns[i] &&
                    button->gameObject().transform().parent() == &columns[i]->transform()) {
                    ++perColumn[i];
                }
            }
        }
    }
    for (const ClubHouseLobby& lobby : lobbies.rows) {
        auto shown = std::find_if(
            availableLobbiesInfo.begin(), availableLobbiesInfo.end(),
            [&](const engine::Ref<LobbyInfo>& b) { return b && b->GetLobbyName() == lobby.lobby; });
        // New buttons join the list inside this loop, so a name listed twice in one reply
        // refreshes the first button rather than making a second. A known lobby stays in its
        // column even if its language changes.
        if (shown != availableLobbiesInfo.end()) {
            (*shown)->SetData(lobby.lobby, lobby.players);
            continue;
        }
        const std::size_t column = ColumnOf(lobby.language);
        // Without a template or a column to hold it the lobby is left out, and it is tried again
        // with the next list.
        if (!btnTemplate || !columns[column]) {
            continue;
        }
        engine::SceneObject& copy = engine::Instantiate(*btnTemplate, columns[column]->transform());
        copy.transform().SetLocalRotation(engine::Quaternion::identity());
        copy.transform().SetLocalScale(engine::Vector3(0.45f, 0.65f, 0.65f));
        copy.SetName(std::string("btnClubHouse") + kLanguages[column]);
        copy.SetActive(true);
        LobbyInfo* info = copy.GetComponent<LobbyInfo>();
        if (info == nullptr) {
            info = &copy.AddComponent<LobbyInfo>();
        }
        InterfaceSound::AddHoverSound(copy);
        InterfaceSound::AddClickSound(copy);
        info->SetData(lobby.lobby, lobby.players);
        engine::Ref<LobbyInfo> ref(info);
        if (auto* button = copy.GetComponent<engine::Button>()) {
            // Listeners that came with the template are removed so that a click runs just this
            // connection. The reference is checked on the click because UpdateLobbies may have
            // destroyed the button's LobbyInfo.
            button->onClick.RemoveAllListeners();
            button->onClick.AddListener([ref] {
                if (ref) {
                    ref->Connect();
                }
            });
        }
        availableLobbiesInfo.push_back(ref);
        ++perColumn[column];
    }
    // The fullest column sets the height; the width stays as it is. With 3 buttons in the fullest
    // column it is 68 * 3 + 100 = 304, and with no buttons 100.
    if (content) {
        const int most = *std::max_element(perColumn.begin(), perColumn.end());
        auto size = content->sizeDelta;
        size.y = kButtonHeight * static_cast<float>(most) + kContentMargin;
        content->sizeDelta = size;
    }
}

// ---- match rows ----

void MatchRow::CanJoin(bool playing, bool isFriend) {
    // isFriend is the result of CanPlayFriend, so it is also true for rooms open to everybody and
    // for the player's own. A running match wins over it: the label reads PLAYING even for a
    // friend's room. Only a room that is open to the player and not yet playing leaves the button
    // usable.
    const bool joinable = isFriend && !playing;
    SetText(txtButtonJoin, playing ? "PLAYING" : (isFriend ? "JOIN" : "FRIENDS"));
    if (txtButtonJoin) {
        txtButtonJoin->SetColor(joinable ? engine::Color::white() : engine::Color::grey());
    }
    if (btnJoin) {
        btnJoin->SetInteractable(joinable);
    }
}

void MatchRow::SetData(const ClubHouseRoom& room, bool canPlayFriend) {
    CanJoin(room.playing, canPlayFriend);
    SetText(txtPlayers, std::to_string(room.playerNum) + " / 4");
    // The countdown is shown only for an empty room with time left: 30 seconds and 0 players give
    // "Deleted in 30 s", while 30 seconds and 1 player clear the text.
    SetText(txtTimeLeft, room.timeLeft > 0 && room.playerNum == 0
                             ? Format("Deleted in {0} s", std::to_string(room.timeLeft))
                             : std::string());
    SetText(txtCreator,
            room.creatorNick.empty() ? std::string() : Format("By {0}", room.creatorNick));
    // A mode name that cannot be parsed is shown and offered as Classic, so the row stays usable.
    const ScoreType mode = engine::EnumParse<ScoreType>(room.gameMode).value_or(ScoreType::Classic);
    SetText(txtGameMode, LocalizationManager::TranslateText(ModeName(mode)));
    SetActive(imgFriends, room.friends);
    // The offer starts from a fresh MatchInfo, so nothing of a room shown earlier in this row
    // carries over. JoinMatch receives exactly these fields; any nonzero tournament id marks a
    // tournament match.
    offer_ = MatchInfo{};
    offer_.scoreType = mode;
    offer_.roomName = room.room;
    offer_.privateChat = room.privateChat;
    offer_.friends = room.friends;
    offer_.host = room.creator;
    offer_.isTournament = room.tournamendId != 0;
    if (btnJoin) {
        engine::Ref<MatchRow> self(this);
        btnJoin->onClick.RemoveAllListeners();
        // The handler reads offer_ when clicked, not when bound, so it joins the room the row
        // shows at that moment.
        btnJoin->onClick.AddListener([self] {
            ClubHouseManager* manager = ClubHouseManager::instance();
            if (self && manager != nullptr) {
                manager->JoinMatch(self->offer_);
            }
        });
    }
}

// ---- club-house screen ----

ClubLobbyControls ClubMenuV2::Controls(bool hasMatches, bool creating, bool tournament) {
    // Creating is closed only when rooms are listed and a match is already being created. With an
    // empty list the controls come back even while creating is set. For example, no rooms,
    // creating and no tournament give the message, the create button and the friends box; one room
    // with creating set gives none of them.
    ClubLobbyControls c;
    c.noMatchMessage = !hasMatches;
    c.create = !tournament && (!hasMatches || !creating);
    c.tournament = tournament && (!hasMatches || !creating);
    c.friendsOnly = !hasMatches || !creating;
    return c;
}

bool ClubMenuV2::CanPlayFriend(const ClubHouseRoom& room, const std::string& user,
                               const std::vector<std::string>& friends) {
    // Only a room marked for friends is restricted, and its creator always gets in. Everyone else
    // needs the creator, not just some player in the room, among their friends.
    if (!room.friends || room.creator == user) {
        return true;
    }
    return std::find(friends.begin(), friends.end(), room.creator) != friends.end();
}

void ClubMenuV2::Show(const ClubLobbyControls& c) {
    SetActive(btnCreate, c.create);
    SetActive(btnTournament, c.tournament);
    SetActive(chkFriends, c.friendsOnly);
}

// Prepares the screen before its first room list arrives, so creating alone hides the buttons
// here; ShowRoomList later sets them again by the rule in Controls.
void ClubMenuV2::OpenClubLobby(bool isTournament) {
    engine::Log::Info("OpenClubLobby");
    PlayerManager* players = PlayerManager::instance();
    // Kept for the room list: LoadRoomList fetches this user's friends, and ShowRoomList
    // recognises his own rooms by it.
    _user = players != nullptr ? players->GetPlayerData().Userid : std::string();
    ClubHouseManager* manager = ClubHouseManager::instance();
    const bool creating = manager != nullptr && manager->IsCreatingMatch();
    SetActive(btnCreate, !creating && !isTournament);
    SetActive(btnTournament, !creating && isTournament);
    SetActive(chkFriends, !creating);
    MenuManager* menus = MenuManager::main();
    if (menus == nullptr) {
        return;
    }
    menus->enableRoster = !isTournament;
    // An entry from an earlier opening is taken out of the history before the menu is opened
    // again.
    if (menus->HasMenuOfType<ClubMenuV2>()) {
        engine::Log::Info("DeleteMenuFromHistory");
        menus->DeleteMenuFromHistory<ClubMenuV2>();
    }
    menus->Open(*this);
}

// The text slots are fixed. Three players fill slots 0 to 2 and hide the rest; players beyond the
// last slot are not shown. A player still being checked gets " ..." after the nick.
void ClubMenuV2::LoadPlayerList(const ClubHousePlayerList& list) {
    for (std::size_t i = 0; i < txtPlayerList.size(); ++i) {
        const auto& entry = txtPlayerList[i];
        if (!entry) {
            continue;
        }
        const bool shown = i < list.rows.size();
        entry->gameObject().SetActive(shown);
        if (shown) {
            const ClubHousePlayer& p = list.rows[i];
            entry->SetText(p.checking ? p.nick + " ..." : p.nick);
        }
    }
}

void ClubMenuV2::LoadRoomList(const ClubHouseRoomList& rooms) {
    engine::Ref<ClubMenuV2> self(this);
    // Rows can only be drawn once the friends are known, so the rooms are copied into the callback
    // and wait there. If the friends cannot be loaded, the list already on screen stays.
    FriendsDB::GetFriends(
        _user, 0, 0, 0, [self, rooms](const Response& r, const FriendsList& list) {
            if (!self) {
                return;
            }
            if (!r.IsOk()) {
                engine::Log::Error(
                    "THERE WAS AN ERROR RETRIEVING YOUR FRIENDS LIST. TRY AGAIN LATER");
                return;
            }
            std::vector<std::string> friends;
            for (const FriendshipRowData& row : list.rows) {
                // A friendship row may hold the user on either side, so the other side is taken.
                // For user "a", both (a, b) and (b, a) give "b".
                friends.push_back(row.useridPlayer == self->_user ? row.useridFriend
                                                                  : row.useridPlayer);
            }
            self->ShowRoomList(rooms, friends);
        });
}

// Rebuilds all rows for every list, unlike the lobby buttons, so no row state survives a refresh.
// The controls are set last, from the number of rooms received rather than the rows built.
void ClubMenuV2::ShowRoomList(const ClubHouseRoomList& rooms,
                              const std::vector<std::string>& friends) {
    ClubHouseManager* manager = ClubHouseManager::instance();
    for (auto& row : _matchList) {
        if (row) {
            engine::Destroy(row->gameObject());
        }
    }
    _matchList.clear();
    for (const ClubHouseRoom& room : rooms.rows) {
        const bool canPlayFriend = CanPlayFriend(room, _user, friends);
        // Done before the template check, so the manager hears of the player's own waiting room
        // even when no row can be drawn for it.
        if (manager != nullptr && room.creator == _user && !room.playing) {
            manager->UpdateCreatorInfo(room.room);
        }
        if (!matchTemplate || !matchList) {
            continue;
        }
        engine::SceneObject& copy = engine::Instantiate(*matchTemplate, matchList->transform());
        copy.transform().SetLocalPosition(engine::Vector3(0, 0, 0));
        copy.transform().SetLocalRotation(engine::Quaternion::identity());
        copy.transform().SetLocalScale(engine::Vector3(1, 1, 1));
        copy.SetName("Match");
        copy.SetActive(true);
        if (auto* row = copy.GetComponent<MatchRow>()) {
            row->SetData(room, canPlayFriend);
            _matchList.emplace_back(row);
        }
    }
    const bool creating = manager != nullptr && manager->IsCreatingMatch();
    const bool tournament = manager != nullptr && manager->IsTournament();
    const ClubLobbyControls controls = Controls(!rooms.rows.empty(), creating, tournament);
    SetActive(txtMessage, controls.noMatchMessage);
    Show(controls);
}

// The choice lives in the manager, where it outlasts this menu; both check marks are drawn from
// the value just stored, so exactly one is switched on.
void ClubMenuV2::FriendsOnly() {
    ClubHouseManager* manager = ClubHouseManager::instance();
    if (manager == nullptr) {
        return;
    }
    manager->SetFriendsOnly(!manager->FriendsOnly());
    SetActive(sprChecked, manager->FriendsOnly());
    SetActive(sprUnchecked, !manager->FriendsOnly());
}

void ClubMenuV2::Switch() {
    MenuManager* menus = MenuManager::main();
    if (playersMenu && menus != nullptr) {
        menus->Open(*playersMenu);
    }
}

void ClubMenuV2::Disconnect() {
    if (ClubHouseManager* manager = ClubHouseManager::instance()) {
        manager->Disconnect(false);
    }
}

// Going back from here means leaving the club house, so it goes through the manager's Disconnect.
// The players screen answers true and disconnects nothing.
bool ClubMenuV2::PreBack() {
    Disconnect();
    return false;
}

// ---- online players ----

void OnlinePlayersTable::LoadData(const std::string& order, int page) {
    SortableTableBase::LoadData(order, page);
    // A reload still waiting on its timer is dropped, so the new order or page is fetched now and
    // the old timer does not add a second chain of reloads.
    CancelInvoke();
    Invoke("ReloadData", 0.0f, [this] { ReloadData(); });
}

void OnlinePlayersTable::OnDisable() {
    CancelInvoke();
    SortableTableBase::OnDisable();
}

void OnlinePlayersTable::ReloadData() {
    // A reply that arrives after the table was hidden can still schedule a reload, past the cancel
    // in OnDisable. This check ends the chain there; LoadData starts a new one.
    if (!gameObject().activeInHierarchy()) {
        return;
    }
    PlayerManager* players = PlayerManager::instance();
    const std::string user = players != nullptr ? players->GetPlayerData().Userid : std::string();
    // The request is held by value and handed back with the reply, so a page is matched to what
    // was asked even if the player has moved on. The service wants a row offset: page 2 with 20
    // rows a page starts at 40. An order that is not a number becomes 0.
    const PageRequest request = lastRequest();
    engine::Ref<OnlinePlayersTable> self(this);
    ClubHouseDB::GetOnlinePlayers(
        user, std::atoi(request.order.c_str()), request.page * PageSize(), false,
        [self, request](const Response& r, const ClubHousePlayerList& reply) {
            if (!self) {
                return;
            }
            float fallback = kRefreshAfterFailure;
            // An empty page is handled like a failed call: the table is told that nothing loaded
            // and the shorter-lived state in nextUpdate is left as it was.
            if (r.IsOk() && !reply.rows.empty()) {
                SetActive(self->rows, true);
                self->nextUpdate = reply.nextUpdate;
                // Copied because the reply is read-only and RemoveDubs changes both the rows and
                // the total.
                ClubHousePlayerList data = reply;
                RemoveDubs(data);
                self->OnDataLoaded(request, true, data.numRows, std::move(data.rows),
                                   data.cachedOffset);
                fallback = kRefreshAfterPage;
            } else {
                self->OnDataLoaded(request, false, 0, {}, 0);
            }
            // Keeps at most one reload waiting when several replies overlap. A positive nextUpdate
            // decides the delay; the fallback chosen above counts only without one.
            if (!self->IsInvoking("ReloadData")) {
                const float delay =
                    self->nextUpdate > 0 ? static_cast<float>(self->nextUpdate) : fallback;
                self->Invoke("ReloadData", delay, [raw = self.get()] { raw->ReloadData(); });
            }
        });
}

// Works on one page and relies on the friends coming first. From the first row with an empty
// isFriend on, rows of friends already seen with recent activity are dropped. Take active friend
// A, inactive friend B, then strangers' rows C, A and B with a total of 40: the result is A, B, C,
// B and a total of 39.
void OnlinePlayersTable::RemoveDubs(ClubHousePlayerList& data) {
    std::vector<std::string> activeFriends;
    std::vector<ClubHousePlayer> kept;
    bool others = false;
    for (ClubHousePlayer& row : data.rows) {
        others = others || row.isFriend.empty();
        if (!others) {
            if (row.hasRecentActivity) {
                activeFriends.push_back(row.userId);
            }
            kept.push_back(std::move(row));
            continue;
        }
        if (std::find(activeFriends.begin(), activeFriends.end(), row.userId) !=
            activeFriends.end()) {
            --data.numRows;
            continue;
        }
        kept.push_back(std::move(row));
    }
    data.rows = std::move(kept);
}

// ---- mode selection ----

void ModeSelectionMenu::OpenModeSelection() {
    // The first option must be the mode selector; anything else leaves the reference empty, and
    // the menu then opens without a preset mode.
    _gameModeSelector = engine::Ref<OptionSelectorBase>(
        options.empty() ? nullptr : dynamic_cast<OptionSelectorBase*>(options.front().get()));
    // The menu can be opened many times, but the listener is added once; otherwise every change
    // would be handled once per opening.
    if (_gameModeSelector && !_listening) {
        _listening = true;
        engine::Ref<ModeSelectionMenu> self(this);
        _gameModeSelector->OnValueChanged.AddListener([self] {
            if (self && self->_gameModeSelector) {
                self->OnGameModeUpdated(*self->_gameModeSelector);
            }
        });
    }
    if (_gameModeSelector) {
        const ClubHouseManager* manager = ClubHouseManager::instance();
        const ScoreType mode = manager != nullptr ? manager->defaultGameMode : ScoreType::Classic;
        _gameModeSelector->SetValue(std::to_string(static_cast<int>(mode)), true);
        // The selector tells only of a change; the mode is read either way.
        OnGameModeUpdated(*_gameModeSelector);
    }
    if (MenuManager* menus = MenuManager::main()) {
        menus->Open(*this);
    }
}

void ModeSelectionMenu::OnGameModeUpdated(OptionSelectorBase& os) {
    // GetInt throws on text that is not a number. gameModeId then keeps its previous value, and
    // the option is still repainted.
    try {
        gameModeId = os.GetInt();
    } catch (const std::exception&) {
        engine::Log::Warning("Mode selection: a game mode that is not a number: " + os.GetString());
    }
    if (!options.empty() && options.front()) {
        options.front()->SetMainColor(kFixedColor);
    }
}

void ModeSelectionMenu::SetValue(std::size_t index, const std::string& value, bool updateUI,
                                 bool highlight) {
    if (index >= options.size() || !options[index]) {
        return;
    }
    options[index]->ShowValue(value, updateUI, highlight, kChangedColor, kFixedColor);
}

void ModeSelectionMenu::CreateMatch() {
    ClubHouseManager* manager = ClubHouseManager::instance();
    // The selector is set by OpenModeSelection, so nothing is created before that has run. The
    // mode is read from it here afresh rather than from gameModeId.
    if (manager == nullptr || !_gameModeSelector) {
        return;
    }
    int mode = 0;
    try {
        mode = _gameModeSelector->GetInt();
    } catch (const std::exception&) {
        // ConfigureMatch plays an unknown mode as course play.
        mode = -1;
    }
    manager->ConfigureMatch(mode);
}

// ---- players screen ----

void ClubHousePlayersMenu::Open() {
    MenuBase::Open();
    const MenuManager* menus = MenuManager::main();
    // The button into a club house is shown only when no club-house menu is open or in the menu
    // history the manager keeps.
    const bool inClubHouse = menus != nullptr && menus->HasMenuOfType<ClubMenuV2>();
    SetActive(btnClubHouse, !inClubHouse);
    if (ClubHouseManager* manager = ClubHouseManager::instance()) {
        manager->UpdatePlayerInfo();
    }
}

void ClubHousePlayersMenu::Close() {
    // The check only writes to the log; the menu closes either way.
    if (const MenuManager* menus = MenuManager::main();
        menus != nullptr && menus->HasMenuOfType<ClubMenuV2>()) {
        engine::Log::Info("Already in a Club House");
    }
    MenuBase::Close();
}

bool ClubHousePlayersMenu::PreBack() {
    if (const MenuManager* menus = MenuManager::main();
        menus != nullptr && menus->HasMenuOfType<ClubMenuV2>()) {
        engine::Log::Info("Already in a Club House");
    }
    return true;
}

void ClubHousePlayersMenu::Disconnect() {
    if (ClubHouseManager* manager = ClubHouseManager::instance()) {
        manager->Disconnect(false);
    }
}

// ---- player rows ----

namespace {

void Show(const engine::Ref<engine::Button>& button, bool shown) {
    if (button) {
        button->gameObject().SetActive(shown);
    }
}

// Looks at the button's own switch only, so a button under a hidden parent still counts as shown.
bool Shown(const engine::Ref<engine::Button>& button) {
    return button && button->gameObject().activeSelf();
}

// Replaces the old handlers instead of adding to them. Rows are refilled again and again, and a
// click must act once, for the current player.
void Bind(const engine::Ref<engine::Button>& button, std::function<void()> action) {
    if (button) {
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener(std::move(action));
    }
}

}  // namespace

std::vector<engine::Ref<engine::Button>> PlayerTableRow::Buttons() const {
    return {bPlayer, bGo, bCallPlay, bInvite, bPending, bDelete};
}

// Returns the row to an empty state for reuse. The player button stays visible but loses its
// handler, unlike the others, which are hidden.
void PlayerTableRow::Clean() {
    SortableTableRowBase::Clean();
    for (const auto& text : {rNick, rConnection, rStatus, rPlayerNum, txtGo}) {
        SetText(text, "");
    }
    for (const auto& button : {bGo, bCallPlay, bInvite, bPending, bDelete}) {
        Show(button, false);
    }
    SetActive(friendMark, false);
    if (imgConnection) {
        imgConnection->gameObject().SetActive(false);
    }
    if (bPlayer) {
        bPlayer->onClick.RemoveAllListeners();
    }
    // Sounds are taken off all buttons because SetButtonSounds adds them again for whichever ones
    // the next player needs.
    for (const auto& button : Buttons()) {
        if (button) {
            InterfaceSound::RemoveSounds(button->gameObject());
        }
    }
    // Clearing the id also makes a lobby reply still under way for the old player fail the
    // comparison in GetPlayersInLobby, so it cannot write into the emptied row.
    _player.clear();
    _nick.clear();
}

void PlayerTableRow::SetValues(int /*position*/, const ClubHousePlayer& data) {
    SetData(data);
}

// An empty isFriend means no tie, "1" a pending request and any other text a friend. Where the
// player is gets decided in the order lobby, room, recent activity, and the first that applies
// sets the status text.
void PlayerTableRow::SetData(const ClubHousePlayer& data) {
    const ClubHouseManager* manager = ClubHouseManager::instance();
    const bool inClubHouse = manager != nullptr && manager->InClubHouseLobby();
    const bool friendRow = !data.isFriend.empty();
    // Hidden first because for a player in a lobby they are shown only when the count arrives, and
    // until then they must not remain from the previous player.
    Show(bCallPlay, false);
    Show(bGo, false);
    gameObject().SetActive(true);
    _player = data.userId;
    _nick = data.nick;
    SetText(rNick, data.nick);
    SetText(rConnection,
            LocalizationManager::TranslateText(data.hasRecentActivity ? "Brindle" : "Off"));
    if (imgConnection) {
        imgConnection->gameObject().SetActive(true);
        imgConnection->SetSprite(data.hasRecentActivity ? sprOnline : sprOffline);
    }
    engine::Ref<PlayerTableRow> self(this);
    Bind(bPlayer, [self] {
        if (self && self->playerProfile) {
            self->playerProfile->OpenPlayerProfile(self->_player);
        }
    });
    if (rPlayerNum) {
        rPlayerNum->gameObject().SetActive(!data.lobby.empty());
    }
    // Only binds the click; whether the button appears is settled below or in the lobby reply.
    // friendRow includes pending requests.
    if (friendRow && inClubHouse) {
        SetCallPlay(0);
    }
    if (!data.lobby.empty()) {
        GetPlayersInLobby(data.lobby, friendRow);
    } else if (!data.room.empty()) {
        SetText(rStatus, LocalizationManager::TranslateText("Playing online"));
        Show(bGo, false);
    } else if (data.hasRecentActivity) {
        SetText(rStatus, LocalizationManager::TranslateText("In game"));
        // inClubHouse is true only with a manager, and it is tested first, so the manager is not
        // used when there is none.
        Show(bCallPlay, friendRow && inClubHouse && !manager->IsTournament());
    } else {
        SetText(rStatus, "");
        Show(bCallPlay, false);
    }
    // At most one of these three shows: invite for an empty isFriend, pending for "1", delete for
    // any other text.
    Show(bInvite, data.isFriend.empty());
    Show(bPending, data.isFriend == "1");
    const bool friends = friendRow && data.isFriend != "1";
    Show(bDelete, friends);
    SetActive(friendMark, friends);
    SetButtonSounds();
}

void PlayerTableRow::SetCallPlay(int id) {
    engine::Ref<PlayerTableRow> self(this);
    Bind(bCallPlay, [self, id] {
        FriendsManager* friends = FriendsManager::instance();
        const ClubHouseManager* manager = ClubHouseManager::instance();
        if (self && friends != nullptr && manager != nullptr) {
            // The lobby name is read at the click, so the invitation names the club house the
            // player is in then.
            friends->SendClubHouseRequest(self->_player, id, manager->CustomLobby().name);
        }
    });
}

void PlayerTableRow::GetPlayersInLobby(const std::string& lobby, bool isFriend) {
    engine::Ref<PlayerTableRow> self(this);
    // The id is copied when asking, because _player changes when the row is refilled and the reply
    // must be compared with whom it was for.
    const std::string player = _player;
    ClubHouseDB::CountPlayersInLobby(
        lobby, [self, lobby, isFriend, player](const Response& r, const InfoLobby& info) {
            // A row refilled with somebody else meanwhile keeps what it shows now.
            if (!self || self->_player != player) {
                return;
            }
            if (!r.IsOk()) {
                engine::Log::Error(
                    "GETPLAYERSINLOBBY: THERE WAS AN ERROR GETTING LOBBY INFO. TRY AGAIN LATER");
                return;
            }
            const ClubHouseManager* manager = ClubHouseManager::instance();
            const bool inClubHouse = manager != nullptr && manager->InClubHouseLobby();
            const std::string current = manager != nullptr ? manager->CustomLobby().name : "";
            const bool tournamentLobby = info.isTournamentLobby == 1;
            SetText(self->rStatus, tournamentLobby
                                       ? LocalizationManager::TranslateText("Online tournament")
                                       : LocalizationManager::TranslateText(
                                             ClubHouseManager::GetNormalizedLobbyName(lobby)));
            SetText(self->rPlayerNum, std::to_string(info.numPlayers) + "/8");
            // There is no way in from here to a tournament lobby or to the one the player is
            // already in.
            Show(self->bGo, !tournamentLobby && lobby != current);
            if (isFriend && inClubHouse && lobby != current) {
                Show(self->bCallPlay, true);
            }
            self->SetGoButton(info.numPlayers, lobby, false);
            // Needed a second time: the buttons shown by this reply were still hidden when SetData
            // gave out the sounds.
            self->SetButtonSounds();
        });
}

void PlayerTableRow::SetGoButton(int numPlayers, const std::string& lobby,
                                 bool /*isTournamentLobby*/) {
    const bool full = numPlayers > kMaxLobbyPlayers;
    SetText(txtGo, LocalizationManager::TranslateText(full ? "Full" : "Go"));
    if (!bGo) {
        return;
    }
    bGo->SetInteractable(!full);
    // The old handler goes even when the lobby is full, so the button cannot lead to a lobby the
    // row showed before.
    bGo->onClick.RemoveAllListeners();
    if (!full) {
        bGo->onClick.AddListener([lobby] {
            if (ClubHouseManager* manager = ClubHouseManager::instance()) {
                manager->ConnectClubHouse(lobby);
            }
        });
    }
}

void PlayerTableRow::SetButtonSounds() {
    for (const auto& button : Buttons()) {
        // The player button is always visible, so it gets sounds only when the row has a nick; the
        // others get them when shown. Both tests fail for an unset button, so the calls below
        // always have one.
        const bool withSound = button == bPlayer ? bPlayer && !_nick.empty() : Shown(button);
        if (withSound) {
            InterfaceSound::AddHoverSound(button->gameObject());
            InterfaceSound::AddClickSound(button->gameObject());
        }
    }
}

void PlayerTableRow::SetInactive() {
    Show(bGo, false);
    Show(bCallPlay, false);
    SetText(rStatus, "");
}

void PlayerTableRow::AddFriend() {
    if (FriendsManager* friends = FriendsManager::instance()) {
        friends->SendFriendRequest(_player, _nick);
    }
    // The row switches to pending at once, without waiting for an answer to the request.
    Show(bInvite, false);
    Show(bPending, true);
}

void PlayerTableRow::DeleteFriend(bool cancel) {
    engine::Log::Info("Delete friend: " + _player);
    engine::Ref<PlayerTableRow> self(this);
    const std::string player = _player;
    // Withdrawing a request and ending a friendship use the same call; cancel only picks the
    // wording of the notice.
    FriendsDB::DeleteFriend(player, [self, cancel, player](const Response& r, bool deleted) {
        if (!self) {
            return;
        }
        PlayerNotifications* notices = self->playerNotifications.get();
        // A call that succeeds but deletes nothing counts as an error too. The buttons then stay
        // as they are, so the player can try again.
        if (!r.IsOk() || !deleted) {
            if (notices != nullptr) {
                notices->NotificationResponse(
                    "There was an error deleting this friend. Please try again");
            }
            return;
        }
        if (notices != nullptr) {
            notices->NotificationResponse(cancel ? "Friend request to {0} has been canceled"
                                                 : "{0} is no longer in your friend list",
                                          player);
        }
        // The notice is given in any case, but the buttons change only if the row still shows this
        // player.
        if (self->_player == player) {
            Show(self->bInvite, true);
            Show(self->bPending, false);
            Show(self->bDelete, false);
            SetActive(self->friendMark, false);
        }
    });
}

}  // namespace Tarsel
