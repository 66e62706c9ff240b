/*
 * Keeps an online round consistent when players drop out, return, save or quit. The shared state
 * is validGameState, one flag per seat that tells whether that seat's state is current here. A
 * lost connection, a departure or a loaded game clears the others' flags and pauses the round;
 * OnEvent sets a flag again once that player's snapshot has passed DeserializeGameStatus, and the
 * snapshot that completes the set starts ResumeGameOnline. SerializeGameStatus and
 * DeserializeGameStatus must agree on the list's layout. ResumeGameOffline is the other way out:
 * it drops the others and goes on alone.
 */
#include "online/ConnectionChecker.h"

#include <limits>

#include "account/ClubSelector.h"
#include "account/PlayerManager.h"
#include "core/LocalizationManager.h"
#include "displays/PlayPanel.h"
#include "engine/core/Log.h"
#include "engine/net/Json.h"
#include "engine/net/Record.h"
#include "engine/net/realtime/RealtimeClient.h"
#include "online/AvatarBalls.h"
#include "online/AvatarManager.h"
#include "online/MenuWaitOpponents.h"
#include "online/MessageManager.h"
#include "online/OnlineManager.h"
#include "online/PlayerKickDB.h"
#include "online/VoiceChatManager.h"
#include "platform/MenuManager.h"
#include "round/GameInfo.h"
#include "round/GameSaver.h"
#include "round/GameSaverUtil.h"
#include "round/GolfManager.h"
#include "round/SavedGame.h"
#include "round/ScoreLogicBase.h"
#include "round/TurnManager.h"
#include "shot/BallStateBase.h"
#include "shot/Club.h"
#include "shot/PlayerSetter.h"
#include "social/ClubHouseManager.h"
#include "social/MatchInfo.h"

namespace Tarsel {

using engine::Json;
using engine::NetValue;

namespace {

// The parts are the seat, the score text, the current hole, the in-game flags and the ball's list,
// in that order. DeserializeGameStatus refuses any other length.
constexpr std::size_t kStatusSize = 5;
constexpr std::size_t kBallStatusSize = 30;

// The ball's status list goes on the wire as the values it holds.
std::optional<NetValue> ToNet(const Json& j, int depth = 0) {
    // Nesting is limited to depth 8, where the outermost value is depth 0. Deeper input gives no
    // value, and since a failed item fails its list, the whole conversion then yields nothing.
    if (depth > 8) {
        return std::nullopt;
    }
    if (j.is_null()) {
        return NetValue();
    }
    if (j.is_boolean()) {
        return NetValue(j.get<bool>());
    }
    // The list's points are {x, y, z} records: they travel as 3-vectors.
    if (j.is_object()) {
        if (j.size() != 3 || !j.contains("x") || !j.contains("y") || !j.contains("z") ||
            !j["x"].is_number() || !j["y"].is_number() || !j["z"].is_number()) {
            return std::nullopt;
        }
        return NetValue(
            engine::Vector3(j["x"].get<float>(), j["y"].get<float>(), j["z"].get<float>()));
    }
    if (j.is_number_integer()) {
        // Whole numbers travel as 32 bits. A larger value, such as 3000000000, is refused, because
        // a cast would change it without notice.
        const auto v = j.get<std::int64_t>();
        if (v < std::numeric_limits<std::int32_t>::min() ||
            v > std::numeric_limits<std::int32_t>::max()) {
            return std::nullopt;
        }
        return NetValue(static_cast<std::int32_t>(v));
    }
    if (j.is_number_float()) {
        return NetValue(j.get<float>());
    }
    if (j.is_string()) {
        return NetValue(j.get<std::string>());
    }
    if (j.is_array()) {
        NetValue::Array items;
        for (const Json& item : j) {
            std::optional<NetValue> v = ToNet(item, depth + 1);
            if (!v) {
                return std::nullopt;
            }
            items.push_back(std::move(*v));
        }
        return NetValue(std::move(items));
    }
    return std::nullopt;
}

// The reverse of ToNet for a received list: a vector becomes an {x, y, z} object again and arrays
// are converted item by item, so the ball reads the form that its Serialize gave.
Json ToJson(const NetValue& v) {
    if (const bool* b = v.TryGet<bool>()) {
        return *b;
    }
    if (const std::int32_t* i = v.TryGet<std::int32_t>()) {
        return *i;
    }
    if (const float* f = v.TryGet<float>()) {
        return *f;
    }
    if (const std::string* s = v.TryGet<std::string>()) {
        return *s;
    }
    if (const engine::Vector3* p = v.TryGet<engine::Vector3>()) {
        Json point = Json::object();
        point["x"] = p->x;
        point["y"] = p->y;
        point["z"] = p->z;
        return point;
    }
    if (const NetValue::Array* a = v.TryArray()) {
        Json list = Json::array();
        for (const NetValue& item : *a) {
            list.push_back(ToJson(item));
        }
        return list;
    }
    // Anything else makes the ball's own check refuse the list.
    return nullptr;
}

ScoreLogicBase* Score() {
    GolfManager* gm = GolfManager::instance();
    return gm != nullptr ? gm->GetScoreLogic() : nullptr;
}

}  // namespace

void ConnectionChecker::OnEnable() {
    engine::RealtimeClient::Of(world()).AddCallbackTarget(*this);
}

void ConnectionChecker::OnDisable() {
    engine::RealtimeClient::Of(world()).RemoveCallbackTarget(*this);
}

void ConnectionChecker::Initialize() {
    playOffline = false;
    recovering_ = false;
    // The flags start true, so a round that nobody has interrupted counts as valid and a snapshot
    // arriving in it resumes nothing.
    validGameState.fill(true);
    savedPlayers.fill(false);
}

bool ConnectionChecker::IsGameStateValid() const {
    GolfManager* gm = GolfManager::instance();
    for (int seat = 0; seat < kSeats; ++seat) {
        // Seats out of the game are skipped, or a player who was removed would hold the round up
        // for good. Without a game manager every seat is taken as in the game.
        const bool inGame = gm == nullptr || gm->IsInGame(seat);
        if (inGame && !validGameState[static_cast<std::size_t>(seat)]) {
            return false;
        }
    }
    return true;
}

// Returns whether the round as a whole is valid after this seat's flag is set, which is what
// OnEvent waits for. A seat out of range sets nothing and gets the same answer.
bool ConnectionChecker::UpdateValidGameState(int seat) {
    if (seat >= 0 && seat < kSeats) {
        validGameState[static_cast<std::size_t>(seat)] = true;
    }
    return IsGameStateValid();
}

void ConnectionChecker::InvalidateGameState() {
    TurnManager* tm = TurnManager::instance();
    // This device's own state needs no snapshot, so its flag stays set: with own seat 1, flag 1 is
    // true and the others false. Without a turn manager seat 0 stands in.
    const int own = tm != nullptr ? tm->GetLocalPlayerTurn() : 0;
    for (int seat = 0; seat < kSeats; ++seat) {
        validGameState[static_cast<std::size_t>(seat)] = seat == own;
    }
}

NetValue::Array ConnectionChecker::SerializeGameStatus() const {
    TurnManager* tm = TurnManager::instance();
    GolfManager* gm = GolfManager::instance();
    const int seat = tm != nullptr ? tm->GetLocalPlayerTurn() : 0;
    ScoreLogicBase* score = Score();
    NetValue::Array inGame;
    for (int i = 0; i < kSeats; ++i) {
        inGame.emplace_back(gm == nullptr || gm->IsInGame(i));
    }
    // Stays empty when there is no own ball or its list cannot be converted. That keeps the five
    // parts in place, but receivers refuse the snapshot for the ball list's length.
    NetValue ball{NetValue::Array{}};
    if (tm != nullptr && tm->avatarBalls) {
        if (const BallStateBase* own = tm->avatarBalls->GetPlayerBall(seat)) {
            ball = ToNet(own->Serialize()).value_or(NetValue(NetValue::Array{}));
        }
    }
    return {NetValue(static_cast<std::int32_t>(seat)),
            NetValue(score != nullptr ? score->SerializeScore(seat) : std::string()),
            NetValue(static_cast<std::int32_t>(score != nullptr ? score->GetCurrentHole() : 0)),
            NetValue(std::move(inGame)), ball};
}

bool ConnectionChecker::DeserializeGameStatus(const NetValue::Array& status, int senderSeat) {
    // The length is tested before anything is indexed: seat is null when it is wrong, and the
    // reads below depend on seat. A part of another type shows up as a null pointer rather than as
    // a wrong value.
    const std::int32_t* seat =
        status.size() == kStatusSize ? status[0].TryGet<std::int32_t>() : nullptr;
    const std::string* scoreText = seat != nullptr ? status[1].TryGet<std::string>() : nullptr;
    const std::int32_t* hole = seat != nullptr ? status[2].TryGet<std::int32_t>() : nullptr;
    const NetValue::Array* inGame = seat != nullptr ? status[3].TryArray() : nullptr;
    const NetValue::Array* ball = seat != nullptr ? status[4].TryArray() : nullptr;
    // A player reports only his own seat.
    if (seat != nullptr && (*seat != senderSeat || senderSeat < 0 || senderSeat >= kSeats)) {
        engine::Log::Warning("Game status of seat " + std::to_string(*seat) + " from seat " +
                             std::to_string(senderSeat) + " dropped");
        return false;
    }
    // Type and length of the parts are settled here, before their values are used. The flags have
    // to be booleans because they are dereferenced below without a test.
    bool sound = seat != nullptr && scoreText != nullptr && hole != nullptr && inGame != nullptr &&
                 inGame->size() == kSeats && ball != nullptr && ball->size() == kBallStatusSize;
    for (std::size_t i = 0; sound && i < inGame->size(); ++i) {
        sound = (*inGame)[i].Is<bool>();
    }
    if (!sound) {
        engine::Log::Warning("Game status refused: " + NetValue(status).ToString());
        return false;
    }
    GolfManager* gm = GolfManager::instance();
    const GameInfo* info = gm != nullptr ? gm->GetGameInfo() : nullptr;
    // A hole past the game's holes would send the round past its end. The shot modes play no
    // hole: they send -1, as this device's own score logic has it.
    ScoreLogicBase* own = Score();
    const bool holeless = own != nullptr && own->GetCurrentHole() == -1 && *hole == -1;
    // With 18 holes, 0 to 17 pass and 18 is refused; without game info, or with numHoles 0, there
    // is no upper limit.
    if ((*hole < 0 && !holeless) ||
        (info != nullptr && info->numHoles > 0 && *hole >= info->numHoles)) {
        engine::Log::Warning("Game status refused: hole " + std::to_string(*hole));
        return false;
    }
    // The score is only checked here and taken over after the ball has accepted its list, so a
    // refusal at one of these steps leaves the score, the hole and the players as they were.
    if (ScoreLogicBase* score = Score()) {
        if (auto error = score->CheckScore(senderSeat, *scoreText)) {
            engine::Log::Warning("Game status refused: the score " + *error);
            return false;
        }
    }
    TurnManager* tm = TurnManager::instance();
    BallStateBase* target =
        tm != nullptr && tm->avatarBalls ? tm->avatarBalls->GetPlayerBall(senderSeat) : nullptr;
    // The ball checks its list whole before it takes any of it, and it goes last of the checks:
    // once it took the list, the rest of the snapshot is known to be sound.
    if (target != nullptr && !target->Deserialize(ToJson(NetValue(*ball)))) {
        return false;
    }
    if (ScoreLogicBase* score = Score()) {
        score->DeserializeScore(senderSeat, *scoreText);
        // The hole only moves forward: at hole 3 a received 5 moves this device to 5, while a
        // received 2 from a player who is behind changes nothing.
        if (score->GetCurrentHole() < *hole) {
            score->SetCurrentHole(*hole);
        }
    }
    const int players =
        gm != nullptr && gm->GetGameInfo() != nullptr ? gm->GetGameInfo()->numPlayers : 0;
    for (int i = 0; gm != nullptr && i < players && i < kSeats; ++i) {
        // Removal goes one way. A seat the sender counts out is removed here too, but a seat
        // already removed here does not come back because the sender still has it.
        if (gm->IsInGame(i) && !*(*inGame)[static_cast<std::size_t>(i)].TryGet<bool>()) {
            gm->RemoveFromGame(i);
        }
    }
    return true;
}

void ConnectionChecker::SendEvent(std::uint8_t code, const NetValue& payload) {
    engine::RealtimeClient::Of(world()).RaiseEvent(code, payload);
}

void ConnectionChecker::SendGameStatus() {
    SendEvent(eventGameStatus, NetValue(SerializeGameStatus()));
}

// Carries the same payload as SendGameStatus; the code makes the difference. A receiver answers a
// resume request with its own status but never answers a plain status, so the exchange ends after
// one round of replies.
void ConnectionChecker::SendResumeRequest() {
    SendEvent(eventResumeGame, NetValue(SerializeGameStatus()));
}

std::optional<int> ConnectionChecker::SenderSeat(const NetValue& payload, int senderActor) const {
    TurnManager* tm = TurnManager::instance();
    const std::int32_t* seat = payload.TryGet<std::int32_t>();
    const int own = tm != nullptr ? tm->GetPlayerTurn(senderActor) : -1;
    // A player speaks for his own seat only.
    if (seat == nullptr || *seat != own || own < 0 || own >= kSeats) {
        engine::Log::Warning("Seat event from actor " + std::to_string(senderActor) +
                             " dropped: " + payload.ToString());
        return std::nullopt;
    }
    return *seat;
}

void ConnectionChecker::OnPlayerQuit(int seat) {
    GolfManager* gm = GolfManager::instance();
    TurnManager* tm = TurnManager::instance();
    // The nick is read before the removal, so the notice does not depend on what the removal
    // leaves behind. The removal itself does not wait for the notice to be confirmed.
    const std::string nick = tm != nullptr ? tm->GetPlayerNickByTurn(seat) : std::string();
    if (gm != nullptr && gm->IsInGame(seat)) {
        gm->RemoveFromGame(seat);
    }
    MessageInfo info;
    info.title = LocalizationManager::TranslateText("NOTICE");
    info.text = nick + " " + LocalizationManager::TranslateText("HAS LEFT THE GAME");
    info.txtYes = LocalizationManager::TranslateText("CONTINUE");
    info.onYes = [] {};
    if (MessageManager* messages = MessageManager::instance()) {
        messages->Open(std::move(info));
    }
}

void ConnectionChecker::OnPlayerSaved(int seat) {
    TurnManager* tm = TurnManager::instance();
    const std::string nick = tm != nullptr ? tm->GetPlayerNickByTurn(seat) : std::string();
    if (nick.empty()) {
        return;
    }
    // Remembered for OnPlayerLeftRoom, which then leaves this notice up instead of opening the
    // waiting menu when the same player's connection goes.
    savedPlayers[static_cast<std::size_t>(seat)] = true;
    MessageInfo info;
    info.title = LocalizationManager::TranslateText("GAME SAVED");
    info.text = nick + " " + LocalizationManager::TranslateText("HAS SAVED THE GAME AND EXITED");
    info.txtYes = LocalizationManager::TranslateText("SAVE AND EXIT");
    info.txtNo = LocalizationManager::TranslateText("REMOVE PLAYER");
    // The buttons are pressed later, so both actions look their manager up again and test it, and
    // onNo also makes sure that the seat is still in the game.
    info.onYes = [] {
        if (GameSaver* saver = GameSaver::instance()) {
            saver->OnSaveGameAndExitClicked();
        }
    };
    info.onNo = [seat] {
        if (GolfManager* gm = GolfManager::instance(); gm != nullptr && gm->IsInGame(seat)) {
            gm->RemoveFromGame(seat);
        }
    };
    if (MessageManager* messages = MessageManager::instance()) {
        messages->Open(std::move(info));
    }
}

void ConnectionChecker::ShowWaitOthersMenu() {
    if (GolfManager* gm = GolfManager::instance()) {
        gm->SetPause(true);
    }
    if (MenuManager* menus = MenuManager::main(); menus != nullptr && menuWaitOpponents) {
        menus->Open(*menuWaitOpponents);
    }
}

void ConnectionChecker::CloseMessages() {
    MenuManager* menus = MenuManager::main();
    if (menus == nullptr) {
        return;
    }
    auto inHistory = [&] {
        for (const auto& menu : menus->history()) {
            if (menu && (menu.get() == menuWaitOpponents.get() ||
                         menu.get() == menuRetryConnection.get())) {
                return true;
            }
        }
        return false;
    };
    // Goes back until neither menu is left in the history. The limit of 100 ends the loop if going
    // back does not take them out.
    for (int i = 0; i < 100 && inHistory(); ++i) {
        menus->Back();
    }
}

void ConnectionChecker::CheckGameState() {
    GolfManager* gm = GolfManager::instance();
    TurnManager* tm = TurnManager::instance();
    OnlineManager* online = OnlineManager::instance();
    const GameInfo* info = gm != nullptr ? gm->GetGameInfo() : nullptr;
    const int players = info != nullptr ? info->numPlayers : 0;
    const int own = tm != nullptr ? tm->GetLocalPlayerTurn() : 0;
    for (int seat = 0; seat < players && seat < kSeats; ++seat) {
        // What the others hold was saved with the game: nothing of it counts as current until
        // their snapshots arrive, or the resume would never be asked for.
        const bool ready = online != nullptr && online->PlayerIsReady(seat);
        if (ready || seat != own) {
            validGameState[static_cast<std::size_t>(seat)] = false;
        }
    }
    // The loop clears the own flag when the own seat is ready; it is set again here, or the round
    // would wait for a snapshot of itself.
    if (own >= 0 && own < kSeats) {
        validGameState[static_cast<std::size_t>(own)] = true;
    }
}

// True once the other players still in the game have an object on this device; seats that left do
// not count. Without the managers the answer is false.
bool ConnectionChecker::CheckAllPlayers() {
    GolfManager* gm = GolfManager::instance();
    const TurnManager* tm = TurnManager::instance();
    if (gm == nullptr || tm == nullptr) {
        return false;
    }
    const GameInfo* info = gm->GetGameInfo();
    const int players = info != nullptr ? info->numPlayers : 0;
    for (int seat = 0; seat < players && seat < kSeats; ++seat) {
        if (seat != tm->GetLocalPlayerTurn() && gm->IsInGame(seat) &&
            tm->GetPlayerObjectByTurn(seat) == nullptr) {
            return false;
        }
    }
    return true;
}

// The first flag covers a saved game on its way back into its room, from OnLoadedGame until its
// callback; the retry menu's callback covers a connection lost during play.
bool ConnectionChecker::AwaitsRejoin() const {
    return recovering_ || (menuRetryConnection && menuRetryConnection->onRejoined);
}

void ConnectionChecker::OnDisconnected(engine::DisconnectCause cause) {
    GolfManager* gm = GolfManager::instance();
    // A disconnect the client asked for itself is no failure, and an offline or finished round
    // needs no connection, so these open no retry menu.
    if (gm == nullptr || !gm->IsOnline() || gm->IsFinished() ||
        cause == engine::DisconnectCause::DisconnectByClientLogic) {
        return;
    }
    engine::Log::Error(std::string("Connection checker onDisconnected: ") +
                       engine::DisconnectCauseName(cause));
    ShowDisconnectedMenu();
}

void ConnectionChecker::ShowDisconnectedMenu() {
    InvalidateGameState();
    GolfManager* gm = GolfManager::instance();
    // The hit is switched off so that a club in motion does not play the ball while the connection
    // is gone.
    if (gm != nullptr && gm->clubSelector && gm->clubSelector->clubSelected) {
        if (Club* club = gm->clubSelector->GetSelectedClub()) {
            club->enableHit = false;
        }
    }
    if (gm != nullptr) {
        gm->SetPause(true);
    }
    if (!menuRetryConnection) {
        engine::Log::Error("ConnectionChecker: no retry menu");
        return;
    }
    engine::Ref<ConnectionChecker> self = this;
    menuRetryConnection->Show([self] {
        if (self) {
            self->OnRejoinedRoom();
        }
    });
}

void ConnectionChecker::RecheckConnections() {
    InvalidateGameState();
    ShowWaitOthersMenu();
}

void ConnectionChecker::ResumeGameOffline() {
    playOffline = true;
    OnlineManager* online = OnlineManager::instance();
    if (online != nullptr && online->IsConnected()) {
        // The quit event needs the connection, so it goes out before the disconnect.
        OnAbandonGame();
        if (ClubHouseManager* clubHouse = ClubHouseManager::instance()) {
            clubHouse->BackgroundDisconnect();
        }
    }
    CloseMessages();
    GolfManager* gm = GolfManager::instance();
    if (gm == nullptr) {
        return;
    }
    gm->SetPause(false);
    // The others are removed before the turn is updated, so that it is not handed to a player who
    // is being dropped. If it is already the local player's turn, it is kept.
    gm->RemoveOthersFromGame();
    TurnManager* tm = TurnManager::instance();
    if (tm != nullptr && tm->GetCurrentTurn() != tm->GetLocalPlayerTurn()) {
        tm->UpdateTurn();
    }
    GameInfo* info = gm->GetGameInfo();
    if (info != nullptr && gm->IsClassic() && info->scoringVariant == 0) {
        info->scoringVariant = 1;
    }
    if (gm->playPanel) {
        gm->playPanel->OnReconnect();
    }
    // The manager and the game info both hold the mode, and the two have to agree. Saving follows
    // these changes, so that it does not store the round as it was online.
    gm->gameMode = GameMode::Individual;
    if (info != nullptr) {
        info->gameMode = GameMode::Individual;
    }
    if (GameSaverUtil::HasAutoSave()) {
        GameSaverUtil::AutoSave();
    }
    if (GameSaverUtil::Exists(GameSaverUtil::kOnline)) {
        GameSaverUtil::ConvertToOffline();
    }
}

void ConnectionChecker::OnLoadedGame(const SavedGame& savedGame) {
    if (savedGame.playOffline) {
        ResumeGameOffline();
        return;
    }
    ClubHouseManager* clubHouse = ClubHouseManager::instance();
    MatchInfo match;
    const std::optional<std::string> error = engine::FromJson(savedGame.matchInfo, match);
    // Without its match the room cannot be found again: the game goes on offline.
    if (clubHouse == nullptr || error || match.roomName.empty()) {
        engine::Log::Error("The saved online game has no match to go back to" +
                           (error ? ": " + *error : std::string()) + "; it goes on offline");
        ResumeGameOffline();
        return;
    }
    recovering_ = true;
    engine::Ref<ConnectionChecker> self = this;
    const std::string room = savedGame.room.empty() ? match.roomName : savedGame.room;
    clubHouse->RecoverMatch(savedGame.lobbyName, match, [self, room] {
        if (!self) {
            return;
        }
        self->recovering_ = false;
        if (ClubHouseManager* house = ClubHouseManager::instance()) {
            house->CloseRoom(room);
        }
        // The order counts: the player's instance comes back first, then CheckGameState marks what
        // the save says about the others as stale, and the waiting menu pauses the round until
        // their snapshots arrive through OnEvent.
        self->OnRejoinedRoom();
        self->CheckGameState();
        self->ShowWaitOthersMenu();
    });
}

void ConnectionChecker::ResumeGameOnline() {
    engine::Ref<ConnectionChecker> self = this;
    auto resume = [self] {
        if (!self) {
            return;
        }
        self->CloseMessages();
        GolfManager* gm = GolfManager::instance();
        if (gm != nullptr) {
            gm->SetPause(false);
        }
        if (TurnManager* tm = TurnManager::instance()) {
            tm->UpdateTurn();
        }
        if (gm != nullptr && gm->playPanel) {
            gm->playPanel->OnReconnect();
        }
    };
    TurnManager* tm = TurnManager::instance();
    // The balls are to be identified before the turn goes on, so the resume step is handed over as
    // an action; without avatar balls it runs at once.
    if (tm != nullptr && tm->avatarBalls) {
        tm->avatarBalls->IdentifyBallsAfterInstancing(resume);
    } else {
        resume();
    }
}

void ConnectionChecker::OnPlayerLeftRoom(const engine::RealtimePlayer& player) {
    GolfManager* gm = GolfManager::instance();
    TurnManager* tm = TurnManager::instance();
    if (gm == nullptr || !gm->IsOnline() || gm->IsFinished() || tm == nullptr) {
        return;
    }
    // The flags of the players who stayed are cleared too, not only the leaver's, so fresh
    // snapshots are needed from them before play goes on.
    InvalidateGameState();
    gm->SetPause(true);
    const int seat = tm->GetPlayerTurnByNick(player.nickName);
    // A player who saved and exited is answered by the saved-game notice instead.
    if (seat < 0 || seat >= kSeats || savedPlayers[static_cast<std::size_t>(seat)]) {
        return;
    }
    ShowWaitOthersMenu();
}

void ConnectionChecker::OnPlayerEnteredRoom(const engine::RealtimePlayer& player) {
    GolfManager* gm = GolfManager::instance();
    TurnManager* tm = TurnManager::instance();
    if (gm == nullptr || !gm->IsOnline() || gm->IsFinished() || tm == nullptr) {
        return;
    }
    engine::RealtimeClient& client = engine::RealtimeClient::Of(world());
    // The nick decides who belongs to the round. Only the master closes a stranger's connection,
    // so that it is asked for once; the other devices just ignore him.
    if (!gm->IsInGame(player.nickName)) {
        if (client.IsMasterClient()) {
            engine::Log::Warning(player.nickName + " is not in the game: connection closed");
            client.CloseConnection(player.actorNumber);
        }
        return;
    }
    // A returning player's flag stays cleared here; it is set when his snapshot arrives.
    tm->OnRejoin();
    if (gm->avatarManager) {
        gm->avatarManager->UpdateAttributes();
    }
}

void ConnectionChecker::OnRejoinedRoom() {
    if (OnlineManager* online = OnlineManager::instance()) {
        online->CreatePlayerInstance();
    }
    if (TurnManager* tm = TurnManager::instance()) {
        tm->OnRejoin();
    }
    if (VoiceChatManager* voice = VoiceChatManager::instance()) {
        voice->OnEnterRoom();
    }
    GolfManager* gm = GolfManager::instance();
    if (gm == nullptr) {
        return;
    }
    if (gm->avatarManager) {
        gm->avatarManager->UpdateAttributes();
    }
    if (gm->playerSetter) {
        gm->playerSetter->OnPositionUpdate();
    }
}

void ConnectionChecker::OnAbandonGame() {
    // Failures are logged and go no further, so that leaving is not held up: ResumeGameOffline
    // still has to disconnect and continue the round after this call.
    try {
        TurnManager* tm = TurnManager::instance();
        const int seat = tm != nullptr ? tm->GetLocalPlayerTurn() : 0;
        // The removal is recorded, so that a return to the room is refused.
        const PlayerManager* players = PlayerManager::instance();
        if (players != nullptr) {
            PlayerKickDB::Kick(players->GetPlayerData().Nick, nullptr);
        }
        SendEvent(eventPlayerQuitGame, NetValue(static_cast<std::int32_t>(seat)));
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("ERROR: ") + e.what() + "; StackTrace: ");
    }
}

void ConnectionChecker::OnSaveGame() {
    try {
        TurnManager* tm = TurnManager::instance();
        const int seat = tm != nullptr ? tm->GetLocalPlayerTurn() : 0;
        // The others handle this in OnPlayerSaved. It has to reach them before they see this
        // player leave, or they get the waiting menu as well.
        SendEvent(eventPlayerSavedGame, NetValue(static_cast<std::int32_t>(seat)));
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("ERROR: ") + e.what() + "; StackTrace: ");
    }
}

void ConnectionChecker::OnEvent(std::uint8_t code, const NetValue& payload, int senderActor) {
    if (code != eventResumeGame && code != eventGameStatus && code != eventPlayerQuitGame &&
        code != eventPlayerSavedGame) {
        return;
    }
    GolfManager* gm = GolfManager::instance();
    TurnManager* tm = TurnManager::instance();
    if (gm == nullptr || gm->IsMainMenu() || tm == nullptr) {
        return;
    }
    if (code == eventPlayerQuitGame || code == eventPlayerSavedGame) {
        if (const std::optional<int> seat = SenderSeat(payload, senderActor)) {
            if (code == eventPlayerQuitGame) {
                OnPlayerQuit(*seat);
            } else {
                OnPlayerSaved(*seat);
            }
        }
        return;
    }
    // The resume request is the master's to send.
    if (code == eventResumeGame) {
        const engine::RealtimeRoom* room = engine::RealtimeClient::Of(world()).CurrentRoom();
        if (room == nullptr || room->masterActor != senderActor) {
            engine::Log::Warning("Resume request from actor " + std::to_string(senderActor) +
                                 " dropped: not the master");
            return;
        }
    }
    const NetValue::Array* status = payload.TryArray();
    const int senderSeat = tm->GetPlayerTurn(senderActor);
    if (status == nullptr || !DeserializeGameStatus(*status, senderSeat)) {
        return;
    }
    // Only a game that waited for somebody resumes: a snapshot in a running game changes the
    // sender's state and nothing more.
    const bool waiting = !IsGameStateValid();
    // The waiting flag was read before this call, because the call may make the round valid and
    // hide that it had been waiting. With seats 1 and 2 missing, the snapshot of seat 1 leaves
    // valid false; that of seat 2 makes it true and resumes the game.
    const bool valid = UpdateValidGameState(senderSeat);
    // The answer goes out even when other seats are still missing here, since the master needs
    // this device's state to complete its own set.
    if (code == eventResumeGame) {
        SendGameStatus();
    }
    if (waiting && valid) {
        ResumeGameOnline();
    }
}

}  // namespace Tarsel
