/*
 * Keeps the set-up menus of a room's clients in step and agrees on the moment to start. Local
 * option changes go out as events, incoming ones are applied to config, and either kind clears the
 * ready marks, so nobody stays ready for settings that have changed. Marks live twice:
 * playersReady holds actor numbers and decides the start, while the rows, found by user id, only
 * display it. Once every room player is marked, each client enters GoPlay; the master fetches the
 * wind, sends the configuration and plays, and the others wait for that event. OnOpenLobby must
 * run before each new start, because it resets kicked and starting_.
 */
#include "online/OnlineLobbyV2.h"

#include <algorithm>
#include <cctype>

#include "core/LocalizationManager.h"
#include "displays/GameConfigBase.h"
#include "displays/GameConfigPG.h"
#include "engine/core/Log.h"
#include "engine/net/realtime/RealtimeClient.h"
#include "engine/ui/Toggle.h"
#include "online/OnlineManager.h"
#include "online/VoiceChatManager.h"
#include "platform/MenuManager.h"
#include "round/GolfManager.h"
#include "shot/WeatherDB.h"
#include "social/ClubHouseManager.h"

namespace Tarsel {

using engine::NetValue;

namespace {

// The lambda takes unsigned char because std::tolower is undefined for negative values, which a
// plain char can hold for bytes above 127.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

void Show(const engine::Ref<engine::SceneObject>& object, bool shown) {
    if (object) {
        object->SetActive(shown);
    }
}

// Whether the player is in an online game rather than in the menus before it.
bool InOnlineGame() {
    // Without a GolfManager this is false, so the lobby's arrival and departure handlers go on
    // working in the menus.
    const GolfManager* gm = GolfManager::instance();
    return gm != nullptr && gm->IsOnline();
}

ClubHouseManager* ClubHouse() {
    return ClubHouseManager::instance();
}

// The club house's tournament mode: its lobby starts the phase without ready marks.
bool ClubTournamentMode() {
    const ClubHouseManager* clubHouse = ClubHouse();
    return clubHouse != nullptr && clubHouse->IsTournament();
}

}  // namespace

OnlineManager* OnlineLobbyV2::Online() const {
    return OnlineManager::instance();
}

void OnlineLobbyV2::OnEnable() {
    // Room events reach OnEvent through this registration, so it has to be paired with the removal
    // in OnDisable.
    engine::RealtimeClient::Of(world()).AddCallbackTarget(*this);
}

void OnlineLobbyV2::OnDisable() {
    engine::RealtimeClient::Of(world()).RemoveCallbackTarget(*this);
    ResetRows();
}

void OnlineLobbyV2::SendEvent(std::uint8_t code, const NetValue& payload) {
    engine::RealtimeClient::Of(world()).RaiseEvent(code, payload);
}

void OnlineLobbyV2::SetLabel(const std::string& key) {
    if (txtPlay) {
        txtPlay->SetText(LocalizationManager::TranslateText(key));
    }
}

void OnlineLobbyV2::ShowLoading(bool shown) {
    Show(loadingMessage, shown);
}

void OnlineLobbyV2::HideButtons() {
    Show(infoButton, false);
    Show(tournamentInfoButton, false);
    Show(chkChat, false);
    Show(deleteMatchButton, false);
}

void OnlineLobbyV2::ResetRows() {
    for (const auto& row : _playerList) {
        if (row) {
            row->Reset();
        }
    }
    // The header is hidden with the rows; UpdatePlayerList shows it again once it has filled them.
    Show(_playerListHeader, false);
}

void OnlineLobbyV2::BindPlay() {
    if (!btnPlay) {
        return;
    }
    // Old listeners go first: this runs on every enabling, and without it one click would fire
    // several times or still run the CANCEL action.
    btnPlay->onClick.RemoveAllListeners();
    // The listener holds the menu that is current now. If config is assigned anew, the button
    // keeps the earlier menu until BindPlay runs again.
    engine::Ref<GameConfigBase> menu = config;
    btnPlay->onClick.AddListener([menu] {
        if (menu) {
            menu->PlayButtonClicked();
        }
    });
}

void OnlineLobbyV2::ShowInfoButtons() {
    Show(infoButton, !ClubTournamentMode());
    Show(tournamentInfoButton, ClubTournamentMode());
}

// ---- opening and closing ----

void OnlineLobbyV2::OnOpenLobby() {
    engine::Log::Info("OnOpenLobby");
    // Left set, kicked would mute arrivals and departures, and starting_ would make GoPlay return
    // at once.
    kicked = false;
    starting_ = false;
    SetAllPlayersReady(false);
    ShowInfoButtons();
    Show(chkChat, true);
    // The voice manager follows this lobby's private-chat toggle while it is open.
    VoiceChatManager* voice = VoiceChatManager::instance();
    engine::Toggle* chatToggle = chkChat ? chkChat->GetComponent<engine::Toggle>() : nullptr;
    if (voice != nullptr && chatToggle != nullptr) {
        voice->tglPrivateChat = chatToggle;
        // The toggle takes over the voice manager's setting without notifying its listeners, so
        // opening the lobby does not count as a change by the player.
        chatToggle->SetIsOnWithoutNotify(voice->privateChat);
    }
    // Only the owner of a club-house match may delete it.
    const ClubHouseManager* clubHouse = ClubHouse();
    Show(deleteMatchButton, clubHouse != nullptr && clubHouse->IsPlayerRoom());
    if (btnPlay) {
        btnPlay->gameObject().SetActive(true);
    }
    if (deleteMatchButton) {
        if (auto* button = deleteMatchButton->GetComponent<engine::Button>()) {
            // The lobby can be opened repeatedly; clearing first keeps one click from deleting the
            // match more than once.
            button->onClick.RemoveAllListeners();
            engine::Ref<OnlineLobbyV2> self = this;
            button->onClick.AddListener([self] {
                if (self) {
                    self->DeleteMatch();
                }
            });
        }
    }
    if (OnlineManager* online = Online()) {
        engine::Ref<OnlineLobbyV2> self = this;
        // The callbacks hold a Ref and test it, since the manager may call them when this lobby no
        // longer exists.
        online->SetOnOpponentEnterCallback([self] {
            if (self) {
                self->OnOpponentEnter();
            }
        });
        online->SetOnOpponentLeaveCallback([self] {
            if (self) {
                self->OnOpponentLeave();
            }
        });
    }
    ResetRows();
    UpdatePlayerList();
    if (AllPlayersPresent()) {
        EnablePlayButton(true);
        SetLocalPlayerReady(false);
        // A null payload names no option: receivers fix their option colours, drop all ready marks
        // and enable their button again.
        SendEvent(eventSetValue, NetValue());
    } else {
        // Reached in online mode with fewer than two players in the room, so the button ends up as
        // WAIT and cannot be clicked, unless local test or tournament mode forces it on.
        EnablePlayButton(false);
    }
    if (config) {
        config->SetOptionsToFixedColor();
        config->UpdateConfig();
    }
    ShowLoading(false);
}

void OnlineLobbyV2::OnBackLobby() {
    HideButtons();
    ResetRows();
    UpdateMatch();
    if (ClubHouseManager* clubHouse = ClubHouse()) {
        clubHouse->ReenterClubHouseLobby();
    }
    // Puts the set-up's own action back, in case the button was left with the CANCEL listener.
    BindPlay();
}

void OnlineLobbyV2::OnCloseLobby() {
    HideButtons();
    ResetRows();
    if (config) {
        config->UpdateConfig();
    }
    BindPlay();
}

void OnlineLobbyV2::UpdateMatch() {
    ClubHouseManager* clubHouse = ClubHouse();
    if (clubHouse == nullptr || !config) {
        return;
    }
    // The putting green publishes its procedural green with the settings.
    const auto* green = dynamic_cast<const GameConfigPG*>(config.get());
    // For every set-up other than the putting green the cast gives null, and the settings are
    // published without a terrain.
    clubHouse->UpdateMatch(*config->gameInfo, green != nullptr ? green->GetTerrain() : nullptr);
}

void OnlineLobbyV2::DeleteMatch() {
    if (ClubHouseManager* clubHouse = ClubHouse()) {
        clubHouse->DeleteRoom();
    }
    // Receivers act on this only when it comes from the room's master; from another client they
    // log and ignore it.
    SendEvent(eventDeleteMatch, NetValue());
    if (MenuManager* menus = MenuManager::main()) {
        menus->Back();
    }
}

void OnlineLobbyV2::SetPrivateChat(bool privateChat) {
    // The stored copy is what SendAllOptions falls back on when there is no voice manager.
    privateChat_ = privateChat;
    SendEvent(eventSetPrivateChat, NetValue(privateChat));
}

// ---- the button ----

bool OnlineLobbyV2::ButtonEnabled(bool enable) const {
    // The first two conditions win even over enable == false, so in those modes PlayConfig's
    // disabling leaves the button as it was. Otherwise the request counts only while enough
    // players are present: true with one online player still gives false.
    return localTest || ClubTournamentMode() || (enable && AllPlayersPresent());
}

std::string OnlineLobbyV2::EnabledLabel() const {
    return ClubTournamentMode() ? "PLAY" : "READY";
}

void OnlineLobbyV2::EnablePlayButton(bool enable) {
    const bool enabled = ButtonEnabled(enable);
    if (config && config->IsOnline()) {
        // Any call, enabling or disabling, takes back the local ready mark in an online set-up.
        // Code that wants the player marked must therefore set the mark after this call.
        SetLocalPlayerReady(false);
    }
    if (!btnPlay) {
        return;
    }
    if (enabled) {
        SetLabel(EnabledLabel());
        btnPlay->gameObject().SetActive(true);
        btnPlay->SetInteractable(true);
        BindPlay();
        return;
    }
    const OnlineManager* online = Online();
    const int players = online != nullptr ? online->GetNumPlayers() : 1;
    // One player, or no manager, gives WAIT and a dead button; with three players it reads CANCEL
    // and can be clicked.
    SetLabel(players < 2 ? "WAIT" : "CANCEL");
    btnPlay->SetInteractable(players > 1);
    btnPlay->onClick.RemoveAllListeners();
    engine::Ref<OnlineLobbyV2> self = this;
    // Cancelling enables the button again, removes the local mark and sends the null change, which
    // makes the others clear their marks too.
    btnPlay->onClick.AddListener([self] {
        if (!self) {
            return;
        }
        self->EnablePlayButton(true);
        self->SetLocalPlayerReady(false);
        self->SendEvent(eventSetValue, NetValue());
    });
}

// ---- options ----

void OnlineLobbyV2::SetValue(int index, const std::string& value) {
    EnablePlayButton(true);
    SetAllPlayersReady(false);
    // The payload is the pair of index and text that the receiver hands to ApplyOptionChange;
    // option 2 set to "9" travels as [2, "9"].
    SendEvent(eventSetValue, NetValue(NetValue::Array{NetValue(static_cast<std::int32_t>(index)),
                                                      NetValue(value)}));
}

void OnlineLobbyV2::SendAllOptions() {
    const int count = config ? config->NumOptions() : 0;
    engine::Log::Info("SendAllOptions " + std::to_string(count));
    // Each option goes out as its own change event, so a set-up with five options sends five, then
    // the chat flag and the closing null change.
    for (int i = 0; i < count; ++i) {
        SetValue(i, config->GetString(i));
    }
    const VoiceChatManager* voice = VoiceChatManager::instance();
    SendEvent(eventSetPrivateChat, NetValue(voice != nullptr ? voice->privateChat : privateChat_));
    SendEvent(eventSetValue, NetValue());
}

// ---- arrivals and departures ----

void OnlineLobbyV2::OnOpponentEnter() {
    // Once a game is running, or the match was deleted by its owner, the lobby must not redraw its
    // list or send options.
    if (InOnlineGame() || kicked) {
        return;
    }
    UpdatePlayerList();
    SetAllPlayersReady(false);
    OnlineManager* online = Online();
    if (config && online != nullptr && online->IsMasterClient()) {
        const int room = online->GetNumPlayers();
        const int bots = config->GetNumBots();
        const int numPlayers = config->gameInfo->numPlayers;
        // Arriving people displace bots. With numPlayers 4, 2 bots and 3 people, 4 < 5 holds and
        // the bots drop to 4 - 3 = 1; with 5 people the difference is -1 and max keeps it at 0.
        // Only the master does this.
        if (numPlayers < bots + room) {
            config->SetNumBots(std::max(0, numPlayers - room), true);
        }
    }
    if (AllPlayersPresent()) {
        EnablePlayButton(true);
    }
    if (config) {
        config->UpdateConfig();
    }
    SendAllOptions();
}

void OnlineLobbyV2::OnOpponentLeave() {
    if (InOnlineGame() || kicked) {
        return;
    }
    UpdatePlayerList();
    SetAllPlayersReady(false);
    // Although this asks for an enabled button, ButtonEnabled turns it into WAIT if just one
    // player remains in an online set-up.
    EnablePlayButton(true);
    if (config) {
        config->UpdateConfig();
    }
}

// ---- the list ----

int OnlineLobbyV2::GetLocalPlayerId() const {
    return engine::RealtimeClient::Of(world()).LocalActorNumber();
}

int OnlineLobbyV2::MasterActor() const {
    for (const engine::RealtimePlayer& p : engine::RealtimeClient::Of(world()).PlayerList()) {
        if (p.isMasterClient) {
            return p.actorNumber;
        }
    }
    // Zero stands for no master found; senders are compared with this value before a configuration
    // or a deletion is accepted.
    return 0;
}

bool OnlineLobbyV2::AllPlayersPresent() const {
    if (!config || config->gameInfo->gameMode != GameMode::Online) {
        // Set-ups in other modes have nobody to wait for, and a missing config is treated the same
        // way.
        return true;
    }
    const OnlineManager* online = Online();
    return online != nullptr && online->GetNumPlayers() > 1;
}

bool OnlineLobbyV2::AllPlayersReady() const {
    const OnlineManager* online = Online();
    if (online == nullptr) {
        return false;
    }
    // Compares against the current room list, so a leftover mark of somebody who has left does no
    // harm, while a newcomer without a mark blocks the start. An empty list counts as ready.
    for (const RoomPlayer& p : online->GetRoomPlayers()) {
        if (playersReady.count(p.actorNumber) == 0) {
            return false;
        }
    }
    return true;
}

bool OnlineLobbyV2::AllOpponentsReady() const {
    const OnlineManager* online = Online();
    if (online == nullptr) {
        return false;
    }
    for (const RoomPlayer& p : online->GetRoomPlayers()) {
        // The local player is skipped, so this is true for somebody alone in the room.
        if (!p.isLocal && playersReady.count(p.actorNumber) == 0) {
            return false;
        }
    }
    return true;
}

void OnlineLobbyV2::SetAllPlayersReady(bool ready) {
    if (!ready) {
        // Clearing the set comes with a full redraw, because the rows carry their own copy of the
        // marks.
        playersReady.clear();
        ResetRows();
        UpdatePlayerList();
        return;
    }
    if (const OnlineManager* online = Online()) {
        for (const RoomPlayer& p : online->GetRoomPlayers()) {
            // Only the set is filled here; the rows keep their marks as they are.
            playersReady.insert(p.actorNumber);
        }
    }
}

void OnlineLobbyV2::SetLocalPlayerReady(bool ready) {
    const OnlineManager* online = Online();
    if (online == nullptr) {
        return;
    }
    for (const RoomPlayer& p : online->GetRoomPlayers()) {
        if (p.isLocal) {
            SetPlayerReady(p.userId, ready);
        }
    }
    // The rows were matched by user id above; the set that decides the start needs the actor
    // number as well.
    const int local = GetLocalPlayerId();
    if (ready) {
        playersReady.insert(local);
    } else {
        playersReady.erase(local);
    }
}

void OnlineLobbyV2::SetPlayerReady(const std::string& userid, bool state) {
    for (const auto& row : _playerList) {
        if (row && row->Userid == userid) {
            row->SetReady(state);
        }
    }
}

std::string OnlineLobbyV2::ModeName(ScoreType type) {
    switch (type) {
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
            return "";
    }
}

std::string OnlineLobbyV2::VenueName(const std::string& scene) const {
    // Matching ignores case and takes the first hit: "Forest_Tropical" gives Forest. A scene with
    // none of these words, even an empty one, gives The Dunes.
    const std::string name = Lower(scene);
    if (name.find("forest") != std::string::npos) {
        return "Forest";
    }
    if (name.find("tropical") != std::string::npos) {
        return "Tropical";
    }
    if (name.find("dubai") != std::string::npos) {
        return "Dubai";
    }
    return "The Dunes";
}

void OnlineLobbyV2::UpdatePlayerList() {
    if (!config) {
        return;
    }
    const OnlineManager* online = Online();
    const GolfManager* gm = GolfManager::instance();
    const bool mainMenu = gm == nullptr || gm->IsMainMenu();
    const MenuManager* menus = MenuManager::main();
    const bool onTop = menus != nullptr && menus->IsOnTop(*config);
    engine::RichText* heading = config->txtPlayers.get();
    // Outside a room, during a game or under another menu only the heading changes; the rows stay
    // as they were.
    if (online == nullptr || !online->IsInRoom() || !mainMenu || !onTop) {
        if (heading != nullptr) {
            heading->SetText(LocalizationManager::TranslateText("WAITING FOR OPPONENTS"));
        }
        return;
    }
    config->UpdateConfig();
    if (heading != nullptr) {
        heading->SetText(LocalizationManager::TranslateText("Online game:") + " " +
                         LocalizationManager::TranslateText(ModeName(config->gameInfo->scoreType)) +
                         " " +
                         LocalizationManager::TranslateText(VenueName(config->gameInfo->scene)));
    }
    std::size_t row = 0;
    for (const RoomPlayer& p : online->GetRoomPlayers()) {
        // With six players and four rows, the last two players get no row, though their ready
        // marks are still required for the start.
        if (row >= _playerList.size()) {
            break;
        }
        if (ExpectedPlayer* line = _playerList[row++].get()) {
            line->gameObject().SetActive(true);
            line->SetPlayerData(p.userId, p.nick);
            // Rows come back unmarked whatever playersReady holds, so a caller that keeps the set
            // has to mark the rows again afterwards.
            line->SetReady(false);
        }
    }
    for (; row < _playerList.size(); ++row) {
        if (ExpectedPlayer* line = _playerList[row].get()) {
            line->gameObject().SetActive(false);
        }
    }
    Show(_playerListHeader, true);
}

// ---- the start ----

void OnlineLobbyV2::PlayConfig() {
    const OnlineManager* online = Online();
    // Nobody else has to agree here, so the ready exchange is skipped.
    if (localTest || online == nullptr || online->GetNumPlayers() == 1) {
        GoPlay();
        return;
    }
    // This must come before the local mark is set, because EnablePlayButton erases that mark. It
    // also turns the button into CANCEL while the others are awaited.
    EnablePlayButton(false);
    if (config) {
        config->SetOptionsToFixedColor();
    }
    SendEvent(eventPlayerReady, NetValue(static_cast<std::int32_t>(GetLocalPlayerId())));
    SetLocalPlayerReady(true);
    // True when this player is the last to get ready; the others reach GoPlay through the event
    // just sent.
    if (AllPlayersReady()) {
        GoPlay();
    }
}

void OnlineLobbyV2::GoPlay() {
    if (!config || starting_) {
        return;
    }
    // Set before anything else happens, since further ready marks can arrive while the wind
    // request is still running.
    starting_ = true;
    HideButtons();
    if (btnPlay) {
        btnPlay->gameObject().SetActive(false);
    }
    ClubHouseManager* clubHouse = ClubHouse();
    if (clubHouse != nullptr && clubHouse->IsClubHouseMatch()) {
        if (VoiceChatManager* voice = VoiceChatManager::instance()) {
            voice->OnEnterClubHousePlayRoom();
        }
        clubHouse->OnGameStarted();
    }
    OnlineManager* online = Online();
    const int room = online != nullptr ? online->GetNumPlayers() : 1;
    GameInfo& info = *config->gameInfo;
    info.numBots = config->GetNumBots();
    // Bots count on top of the people in the room: 3 people and 1 bot make 4 players.
    info.numPlayers = room + info.numBots;
    if (room <= 1) {
        // Nobody else came: the game is played offline.
        if (clubHouse != nullptr) {
            clubHouse->BackgroundDisconnect();
        }
        info.gameMode = GameMode::Individual;
        config->PlayConfig();
        return;
    }
    // The other clients stop here behind the loading message; OnPlayConfigEvent hides it and
    // starts their game.
    if (online == nullptr || !online->IsMasterClient()) {
        ShowLoading(true);
        return;
    }
    // Nobody may join a match that has started.
    if (clubHouse != nullptr) {
        clubHouse->CloseRoom(online->GetCurrentRoomName());
    }
    config->CreateConfig();
    config->UpdateConfig();
    engine::Ref<OnlineLobbyV2> self = this;
    // Holding the pointer keeps this game's settings alive until the wind arrives and lets the
    // callback recognise them.
    std::shared_ptr<GameInfo> started = config->gameInfo;
    auto onWind = [self, started](const WeatherInfo& weather) {
        // The answer is dropped if the lobby is gone or config has moved on to other settings
        // meanwhile; it would otherwise start a different game.
        if (!self || !self->config || self->config->gameInfo != started) {
            return;
        }
        started->windSpeed = weather.windSpeed;
        started->windDirection = weather.windDirection;
        // Serialized only after the wind is stored, so that everybody plays with the same wind,
        // and sent before the master starts its own game.
        self->SendEvent(eventPlayConfig, NetValue(self->config->SerializePlayConfig()));
        self->config->PlayConfig();
    };
    if (windRequest) {
        windRequest(started->scene, onWind);
    } else {
        WeatherDB::GetInfo(started->scene, onWind);
    }
}

// ---- the others' events ----

void OnlineLobbyV2::OnPlayConfigEvent(const NetValue& payload, int senderActor) {
    if (senderActor != MasterActor()) {
        engine::Log::Warning("Lobby play configuration from actor " + std::to_string(senderActor) +
                             " refused: only the master starts the game");
        return;
    }
    const NetValue::Array* data = payload.TryGet<NetValue::Array>();
    if (data == nullptr) {
        engine::Log::Warning("Lobby play configuration refused: no array");
        return;
    }
    // A configuration that cannot be read changes neither the marks nor the loading message, and
    // no game starts.
    if (!config || !config->DeserializePlayConfig(*data)) {
        return;
    }
    SetAllPlayersReady(true);
    // Blocks GoPlay for ready marks that arrive after this point. The game is started directly
    // through config, so this client makes no wind request of its own.
    starting_ = true;
    ShowLoading(false);
    config->PlayConfig();
}

void OnlineLobbyV2::OnEvent(std::uint8_t code, const NetValue& payload, int senderActor) {
    switch (code) {
        case eventPlayerReady: {
            const std::int32_t* actor = payload.TryGet<std::int32_t>();
            if (actor == nullptr) {
                engine::Log::Warning("Lobby ready mark refused: no actor number");
                return;
            }
            if (*actor != senderActor) {
                engine::Log::Warning("Lobby ready mark of actor " + std::to_string(*actor) +
                                     " sent by actor " + std::to_string(senderActor) +
                                     ": only the sender is marked");
            }
            // The sender is marked, not the actor in the payload: a mark naming actor 3 but sent
            // by actor 2 marks 2.
            playersReady.insert(senderActor);
            if (const OnlineManager* online = Online()) {
                // Marks the rows of all ready players again, not just the sender's, as a redraw
                // may have cleared them.
                for (const RoomPlayer& p : online->GetRoomPlayers()) {
                    if (playersReady.count(p.actorNumber) != 0) {
                        SetPlayerReady(p.userId, true);
                    }
                }
            }
            if (AllPlayersReady()) {
                GoPlay();
            }
            return;
        }
        case eventPlayConfig:
            OnPlayConfigEvent(payload, senderActor);
            return;
        case eventSetValue:
            if (config) {
                if (const NetValue::Array* change = payload.TryGet<NetValue::Array>()) {
                    config->ApplyOptionChange(*change);
                } else if (payload.IsNull()) {
                    // The null change carries no option, but it still falls through to clearing
                    // the marks below, unlike a malformed payload, which returns first.
                    config->SetOptionsToFixedColor();
                } else {
                    engine::Log::Warning("Lobby option change refused: no option and value");
                    return;
                }
            }
            SetAllPlayersReady(false);
            EnablePlayButton(true);
            return;
        case eventSetPrivateChat:
            if (const bool* flag = payload.TryGet<bool>()) {
                privateChat_ = *flag;
                if (VoiceChatManager* voice = VoiceChatManager::instance()) {
                    // Passes the setting on locally instead of through SetPrivateChat, which would
                    // send it out again.
                    voice->SetEnabledFromRemote(*flag);
                }
            } else {
                engine::Log::Warning("Lobby private-chat setting refused: no flag");
            }
            return;
        case eventDeleteMatch:
            if (senderActor != MasterActor()) {
                engine::Log::Warning("Lobby deletion from actor " + std::to_string(senderActor) +
                                     " refused: only the match's owner deletes it");
                return;
            }
            // Set before going back, so that departures reported while the menu closes are
            // ignored.
            kicked = true;
            if (MenuManager* menus = MenuManager::main()) {
                menus->Back();
            }
            return;
        default:
            return;
    }
}

}  // namespace Tarsel
