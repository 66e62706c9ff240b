/*
 * Decides whose turn it is and translates between turns, places in the order, nicks, bots and
 * scene objects. turnData holds the state of play, and sortedPlayers tells which room player sits
 * at a turn online. NextTurn moves on from the current seat and UpdateTurn chooses again from the
 * start of the order; both run PreUpdateTurn before the choice and PostUpdateTurn after it, which
 * informs the score logic and starts the turn through InvokeTurn. Online, UpdateTurnData must have
 * filled the seats before turns can be matched to room players.
 */
#include "round/TurnManager.h"

#include <algorithm>
#include <cstddef>
#include <stdexcept>

#include "account/PlayerData.h"
#include "account/PlayerManager.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "online/AvatarBalls.h"
#include "online/AvatarManager.h"
#include "online/BotManager.h"
#include "online/BotNoAvatar.h"
#include "online/OnlineManager.h"
#include "round/GameInfo.h"
#include "round/GolfManager.h"
#include "round/ScoreLogicBase.h"
#include "shot/BallState.h"
#include "shot/BallStateBase.h"
#include "shot/PhysicsManager.h"
#include "shot/PlayerSetter.h"

namespace Tarsel {

namespace {

std::string LocalNick() {
    PlayerManager* pm = PlayerManager::instance();
    return pm != nullptr ? pm->GetPlayerData().Nick : std::string();
}

// Null stands for a missing bot manager as well as an index out of range, so callers can pass a
// computed index without testing it first.
BotNoAvatar* BotAt(int index) {
    BotManager* bots = BotManager::instance();
    if (bots == nullptr || index < 0 || index >= bots->GetNumBots()) {
        return nullptr;
    }
    return &bots->GetBot(index);
}

}  // namespace

bool TurnManager::GameIsOnline() const {
    GolfManager* gm = GolfManager::instance();
    return gm != nullptr && gm->IsOnline();
}

// Without a game the answer is one player, and NumBots gives 0, which leaves a single human seat.
int TurnManager::NumPlayers() const {
    GolfManager* gm = GolfManager::instance();
    const GameInfo* info = gm != nullptr ? gm->GetGameInfo() : nullptr;
    return info != nullptr ? info->numPlayers : 1;
}

int TurnManager::NumBots() const {
    GolfManager* gm = GolfManager::instance();
    const GameInfo* info = gm != nullptr ? gm->GetGameInfo() : nullptr;
    return info != nullptr ? info->numBots : 0;
}

// ---- queries ----

bool TurnManager::SetTurnData(const TurnData& td) {
    if (auto error = td.Check()) {
        engine::Log::Error("Turn record refused: " + *error);
        return false;
    }
    // Reached only after the check, so a refused record leaves the current turns as they were.
    turnData = td;
    return true;
}

bool TurnManager::IsOnlineOpponentTurn() const {
    return GameIsOnline() && turnData.nLocalPlayer != turnData.nCurrentPlayer;
}

bool TurnManager::IsBot(int turn) const {
    const int bots = NumBots();
    // numPlayers includes the bots, and they take the last seats: with 4 players of whom 2 are
    // bots, turns 2 and 3 are bots.
    return bots != 0 && turn >= NumPlayers() - bots;
}

int TurnManager::GetBotIdByTurn(int turn) const {
    const int players = NumPlayers();
    if (turn >= players) {
        return -1;
    }
    if (GameIsOnline()) {
        // Online the bots follow the people: with 4 players and 2 bots, turn 3 is bot 1, and a
        // person's turn gives a negative id.
        return turn - (players - NumBots());
    }
    // Offline the bots start at turn 1, so turn 0 gives -1.
    return turn - 1;
}

int TurnManager::GetTurnByBotId(int botId) const {
    const int bots = NumBots();
    if (bots > 0 && botId >= 0 && botId < bots) {
        // Reverses the online numbering of GetBotIdByTurn: bot 1 of 2 among 4 players has turn 4 -
        // 2 + 1 = 3.
        return NumPlayers() - bots + botId;
    }
    return -1;
}

bool TurnManager::HasLocalControl() const {
    if (!GameIsOnline()) {
        return true;
    }
    if (IsLocalPlayerTurn()) {
        return true;
    }
    OnlineManager* online = onlineManager ? onlineManager.get() : OnlineManager::instance();
    // A bot's turn online is controlled by the master client alone, so that the other clients do
    // not act for the same bot.
    return online != nullptr && online->IsMasterClient() && IsBotTurn();
}

int TurnManager::GetFirstTurnPlayer() const {
    GolfManager* gm = GolfManager::instance();
    if (gm == nullptr || gm->IsMainMenu()) {
        return 0;
    }
    // The order can be shorter than the number of players, for example in a loaded record, so the
    // smaller count bounds the loop. If no listed seat is still in the game the result is -1.
    const int count = std::min(NumPlayers(), static_cast<int>(turnData.turnOrder.size()));
    for (int i = 0; i < count; ++i) {
        const int turn = turnData.turnOrder[static_cast<std::size_t>(i)];
        if (gm->IsInGame(turn)) {
            return turn;
        }
    }
    return -1;
}

int TurnManager::GetLastTurnPlayer() const {
    GolfManager* gm = GolfManager::instance();
    if (gm == nullptr || gm->IsMainMenu()) {
        return 0;
    }
    const int count = std::min(NumPlayers(), static_cast<int>(turnData.turnOrder.size()));
    for (int i = count - 1; i >= 0; --i) {
        const int turn = turnData.turnOrder[static_cast<std::size_t>(i)];
        if (gm->IsInGame(turn)) {
            return turn;
        }
    }
    return -1;
}

int TurnManager::GetTurnIndex(int turn) const {
    const auto& order = turnData.turnOrder;
    auto it = std::find(order.begin(), order.end(), turn);
    return it != order.end() ? static_cast<int>(it - order.begin()) : -1;
}

int TurnManager::GetTurnOrder(int nPlayer) const {
    const int index = GetTurnIndex(nPlayer);
    // A seat missing from the order is placed by its own number: with the order 2, 0, 1, seat 2
    // gives 0, while an unlisted seat 3 gives 3. GetTurnIndex reports -1 for it instead.
    return index >= 0 ? index : nPlayer;
}

int TurnManager::GetPlayerTurnByNick(const std::string& nick) const {
    if (nick == LocalNick()) {
        return turnData.nLocalPlayer;
    }
    if (GameIsOnline()) {
        const int count = std::min(NumPlayers(), TurnData::kMaxNicks);
        for (int i = 0; i < count; ++i) {
            if (turnData.playerNicks[static_cast<std::size_t>(i)] == nick) {
                return i;
            }
        }
        return -1;
    }
    BotManager* bots = BotManager::instance();
    for (int i = 0; bots != nullptr && i < bots->GetNumBots(); ++i) {
        if (BotNoAvatar* bot = BotAt(i); bot != nullptr && bot->nick == nick) {
            // Bot i sits at turn 1 + i offline, which matches the turn - 1 used by
            // GetPlayerNickByTurn.
            return 1 + i;
        }
    }
    return -1;
}

std::string TurnManager::GetPlayerNickByTurn(int turn) const {
    if (GameIsOnline()) {
        if (turn < 0 || turn >= TurnData::kMaxNicks) {
            return "";
        }
        return turnData.playerNicks[static_cast<std::size_t>(turn)];
    }
    if (turn == turnData.nLocalPlayer) {
        return LocalNick();
    }
    BotNoAvatar* bot = BotAt(turn - 1);
    return bot != nullptr ? bot->nick : std::string();
}

engine::SceneObject* TurnManager::GetPlayerObjectByTurn(int turn) const {
    if (turn < 0) {
        return nullptr;
    }
    if (GameIsOnline()) {
        // This is the number of people in the room, not NumPlayers, which counts bots too. With 2
        // people in the room, turn 1 is looked up by actor number and turn 3 is bot 1.
        const int roomPlayers = GetNumPlayers();
        if (turn < roomPlayers) {
            const RoomPlayer* player = GetPlayerByTurn(turn);
            OnlineManager* online = onlineManager ? onlineManager.get() : OnlineManager::instance();
            if (player == nullptr || online == nullptr) {
                return nullptr;
            }
            return online->GetNetworkViewByActorId(player->actorNumber);
        }
        BotNoAvatar* bot = BotAt(turn - roomPlayers);
        return bot != nullptr ? &bot->gameObject() : nullptr;
    }
    if (turn == turnData.nLocalPlayer) {
        GolfManager* gm = GolfManager::instance();
        return gm != nullptr && gm->playerSetter ? &gm->playerSetter->gameObject() : nullptr;
    }
    BotNoAvatar* bot = BotAt(turn - 1);
    return bot != nullptr ? &bot->gameObject() : nullptr;
}

int TurnManager::GetPlayerTurn(int playerIdInRoom) const {
    for (std::size_t i = 0; i < sortedPlayers.size(); ++i) {
        if (sortedPlayers[i] && sortedPlayers[i]->actorNumber == playerIdInRoom) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// The pointer refers to the entry inside sortedPlayers, so it must not be kept across
// UpdateTurnData, OnRejoin or Restart, which overwrite those entries.
const RoomPlayer* TurnManager::GetPlayerByTurn(int turn) const {
    if (turn < 0 || turn >= static_cast<int>(sortedPlayers.size()) ||
        !sortedPlayers[static_cast<std::size_t>(turn)]) {
        return nullptr;
    }
    return &*sortedPlayers[static_cast<std::size_t>(turn)];
}

std::vector<RoomPlayer> TurnManager::GetSortedPlayers() const {
    OnlineManager* online = onlineManager ? onlineManager.get() : OnlineManager::instance();
    if (online == nullptr) {
        return {};
    }
    std::vector<RoomPlayer> players = online->GetRoomPlayers();
    // Sorting by actor number makes a player's seat independent of the sequence in which the room
    // lists its players.
    std::stable_sort(players.begin(), players.end(), [](const RoomPlayer& a, const RoomPlayer& b) {
        return a.actorNumber < b.actorNumber;
    });
    return players;
}

int TurnManager::GetNumPlayers() const {
    OnlineManager* online = onlineManager ? onlineManager.get() : OnlineManager::instance();
    return online != nullptr ? online->GetNumPlayers() : 1;
}

// ---- commands ----

void TurnManager::Initialize() {
    GolfManager* gm = GolfManager::instance();
    // Loaded data keeps its own order, flags and current turn; only the views and the balls are
    // set up for it.
    if (!turnData.isLoadedData && gm != nullptr) {
        GameInfo* info = gm->GetGameInfo();
        // The order has to be stored before GetFirstTurnPlayer is called below, because that walks
        // turnOrder.
        turnData.turnOrder = gm->GetTurnOrder();
        turnData.played.assign(static_cast<std::size_t>(std::max(NumPlayers(), 0)), false);
        if (info != nullptr && info->firstTurn >= 0) {
            if (info->firstTurn < NumPlayers()) {
                turnData.nCurrentPlayer = info->firstTurn;
            } else {
                engine::Log::Warning("First turn " + std::to_string(info->firstTurn) +
                                     " is not a seat of this game; the turn order decides");
                turnData.nCurrentPlayer = GetFirstTurnPlayer();
            }
            // The requested first turn is used up here, valid or not, so a later Initialize goes
            // by the turn order unless a new one is set.
            info->firstTurn = -1;
        } else {
            turnData.nCurrentPlayer = GetFirstTurnPlayer();
        }
        turnData.firstTurn = true;
    }
    if (onlineManager) {
        onlineManager->UpdateViews();
    }
    if (avatarBalls) {
        avatarBalls->Initialize();
    }
}

void TurnManager::Restart() {
    turnData.isLoadedData = false;
    sortedPlayers = {};
    // This also leaves isLoadedData false, so the next Initialize builds a new order.
    turnData = TurnData{};
}

void TurnManager::UpdateTurnData(bool forceOnline) {
    if (!forceOnline && !GameIsOnline()) {
        turnData.nLocalPlayer = 0;
        return;
    }
    const std::vector<RoomPlayer> players = GetSortedPlayers();
    if (players.size() > sortedPlayers.size()) {
        engine::Log::Warning("Room has " + std::to_string(players.size()) + " players; only " +
                             std::to_string(sortedPlayers.size()) + " get a turn");
    }
    // Entries of people who have left are cleared, but playerNicks is overwritten only for those
    // present; the nicks of higher seats stay.
    sortedPlayers = {};
    for (std::size_t i = 0; i < players.size() && i < sortedPlayers.size(); ++i) {
        // The place in the sorted list is the turn: actor numbers 7, 3 and 5 get turns 2, 0 and 1.
        sortedPlayers[i] = players[i];
        turnData.playerNicks[i] = players[i].nick;
        if (players[i].isLocal) {
            turnData.nLocalPlayer = static_cast<int>(i);
        }
    }
    GolfManager* gm = GolfManager::instance();
    if (gm != nullptr && gm->avatarManager) {
        gm->avatarManager->SetId(turnData.nLocalPlayer);
    }
}

void TurnManager::OnRejoin() {
    for (const RoomPlayer& player : GetSortedPlayers()) {
        // The seat is found by nick and not by sorting again, since a changed actor number could
        // otherwise move a player to another seat.
        const int turn = GetPlayerTurnByNick(player.nick);
        if (turn < 0 || turn >= static_cast<int>(sortedPlayers.size())) {
            engine::Log::Warning("Rejoined player " + player.nick + " has no turn");
            continue;
        }
        sortedPlayers[static_cast<std::size_t>(turn)] = player;
    }
}

// Must run before the new seat is chosen, because it keeps the old one as nPrevPlayer. Only
// NextTurn passes true; UpdateTurn chooses again without counting the current seat as having
// played.
void TurnManager::PreUpdateTurn(bool goingNext) {
    turnData.nPrevPlayer = turnData.nCurrentPlayer;
    const int current = turnData.nCurrentPlayer;
    // The seats bound the flags, whatever was written into the record.
    if (goingNext && current >= 0 && current < GameInfo::kMaxPlayers) {
        if (static_cast<std::size_t>(current) >= turnData.played.size()) {
            turnData.played.resize(static_cast<std::size_t>(current) + 1, false);
        }
        turnData.played[static_cast<std::size_t>(current)] = true;
    }
}

void TurnManager::NextTurn() {
    PreUpdateTurn(true);
    GolfManager* gm = GolfManager::instance();
    const int players = NumPlayers();
    const auto& order = turnData.turnOrder;
    int position = GetTurnIndex(turnData.nCurrentPlayer);
    // The search goes once round the order and tries the current seat last. With the order 2, 0, 1
    // and seat 0 current, it asks 1, then 2, then 0. If none can play, the current seat stays. A
    // seat that is not in the order has position -1, so the search starts at the front.
    for (int step = 0; gm != nullptr && step < players; ++step) {
        position = position + 1 >= players ? 0 : position + 1;
        if (position < static_cast<int>(order.size()) &&
            gm->CanPlay(order[static_cast<std::size_t>(position)])) {
            turnData.nCurrentPlayer = order[static_cast<std::size_t>(position)];
            break;
        }
    }
    PostUpdateTurn();
}

void TurnManager::UpdateTurn() {
    PreUpdateTurn(false);
    // The fallback is the first seat still in the game, or -1; the loop below replaces it with the
    // first seat that can play, unless the target is already finished.
    turnData.nCurrentPlayer = GetFirstTurnPlayer();
    GolfManager* gm = GolfManager::instance();
    ScoreLogicBase* score = gm != nullptr ? gm->GetScoreLogic() : nullptr;
    if (score != nullptr && !score->IsFinishedTarget()) {
        const int count = std::min(NumPlayers(), static_cast<int>(turnData.turnOrder.size()));
        for (int i = 0; i < count; ++i) {
            const int turn = turnData.turnOrder[static_cast<std::size_t>(i)];
            if (gm->CanPlay(turn)) {
                turnData.nCurrentPlayer = turn;
                break;
            }
        }
    }
    PostUpdateTurn();
}

void TurnManager::PostUpdateTurn() {
    GolfManager* gm = GolfManager::instance();
    if (ScoreLogicBase* score = gm != nullptr ? gm->GetScoreLogic() : nullptr) {
        // The score logic gets the new seat before InvokeTurn starts the turn, so that it does not
        // work with the previous player.
        score->SetCurrentPlayer(turnData.nCurrentPlayer);
    }
    const int current = turnData.nCurrentPlayer;
    // The first round ends when a seat that has already played comes up again: with the order 0,
    // 1, 2 that is the second turn of seat 0.
    if (current >= 0 && static_cast<std::size_t>(current) < turnData.played.size() &&
        turnData.played[static_cast<std::size_t>(current)]) {
        turnData.firstTurn = false;
    }
    InvokeTurn();
}

void TurnManager::InvokeTurn() {
    // Simulation and time scale are restored ahead of the early return, so each turn starts at
    // normal speed whatever was set before.
    engine::Physics::SetAutoSimulation(true);
    engine::Time::SetTimeScale(1.0f);
    GolfManager* gm = GolfManager::instance();
    if (gm == nullptr) {
        return;
    }
    const int current = turnData.nCurrentPlayer;
    if (gm->CanPlay(current)) {
        if (avatarBalls) {
            avatarBalls->Activate(current);
        }
        BallStateBase* seatBall = avatarBalls ? avatarBalls->GetBall(current) : nullptr;
        if (IsLocalPlayerTurn()) {
            PhysicsManager* physics = PhysicsManager::instance();
            // A local turn uses the physics manager's version and a bot's turn version 0, set on
            // the seat's ball and the main ball alike. For an online opponent's turn no version is
            // set here.
            const int version = physics != nullptr ? physics->GetPhysicsVersion() : 0;
            if (seatBall != nullptr) {
                seatBall->SetPhysicsVersion(version);
            }
            if (gm->ball) {
                gm->ball->SetPhysicsVersion(version);
            }
            if (gm->avatarManager) {
                gm->avatarManager->SetPhysicsVersion(version);
            }
        } else if (IsBotTurn()) {
            if (seatBall != nullptr) {
                seatBall->SetPhysicsVersion(0);
            }
            if (gm->ball) {
                gm->ball->SetPhysicsVersion(0);
            }
        }
        // Comes after the versions are set, so that the turn begins with the right physics.
        gm->OnNextTurn();
    } else if (IsBotTurn()) {
        if (BotNoAvatar* bot = BotAt(GetBotIdByTurn(current))) {
            bot->OnBlockedTurn();
        } else {
            engine::Log::Warning("No computer opponent for turn " + std::to_string(current));
        }
    }
}

}  // namespace Tarsel
