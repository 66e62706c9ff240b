/*
 * Keeps score for modes that count shots per player instead of strokes per hole. Each player has
 * one record in scoreData, reached through GetPlayerScore, which turns an unknown player into null
 * so that the other methods can fall back or do nothing. The game's shot limit decides when a
 * player or the whole event is finished. Records travel as JSON text, and a received one is parsed
 * and checked before it replaces the stored one.
 */
#include "round/ScoreLogicShots.h"

#include <cstddef>
#include <string>
#include <vector>

#include "account/PlayerData.h"
#include "account/PlayerManager.h"
#include "competition/ClassificationDB.h"
#include "competition/RankingData.h"
#include "engine/core/Log.h"
#include "engine/net/Record.h"
#include "round/GameInfo.h"
#include "round/GolfManager.h"
#include "round/IScoreLogicShots.h"
#include "round/ScoreDataDR.h"
#include "round/ScoreDataZELK.h"
#include "round/ScoreLogicBase.h"

namespace Tarsel {

template <class T>
T* ScoreLogicShots<T>::GetPlayerScore(int player) {
    if (player < 0 || player >= static_cast<int>(scoreData.size())) {
        return nullptr;
    }
    // The pointer refers into scoreData and must not be kept across a change of its size.
    return &scoreData[static_cast<std::size_t>(player)];
}

template <class T>
T* ScoreLogicShots<T>::GetCurrentPlayerScore() {
    return GetPlayerScore(currentPlayer);
}

template <class T>
T* ScoreLogicShots<T>::GetLocalPlayerScore() {
    return GetPlayerScore(localPlayer);
}

template <class T>
void ScoreLogicShots<T>::SetPlayerScore(int player, const T& record) {
    if (T* slot = GetPlayerScore(player)) {
        *slot = record;
    }
}

template <class T>
void ScoreLogicShots<T>::SetLocalPlayerScore(const T& record) {
    SetPlayerScore(localPlayer, record);
}

template <class T>
int ScoreLogicShots<T>::GetShotNum() {
    return GetShotNum(currentPlayer);
}

template <class T>
int ScoreLogicShots<T>::GetShotNum(int playerId) {
    const T* record = GetPlayerScore(playerId);
    // An unknown player has 0 shots, the same as one who has not started.
    return record != nullptr ? record->shotNum : 0;
}

template <class T>
void ScoreLogicShots<T>::SetShotNum(int playerId, int shot) {
    if (T* record = GetPlayerScore(playerId)) {
        record->shotNum = shot;
    }
}

template <class T>
int ScoreLogicShots<T>::GetShotNumHole(int, int playerId) {
    // There is one running count per player, so the hole number is ignored here and in
    // SetShotNumHole.
    return GetShotNum(playerId);
}

template <class T>
void ScoreLogicShots<T>::SetShotNumHole(int, int playerId, int shot) {
    SetShotNum(playerId, shot);
}

template <class T>
int ScoreLogicShots<T>::GetCurrentHole() {
    // These modes have no holes; -1 is not a usable index.
    return -1;
}

template <class T>
bool ScoreLogicShots<T>::IsFinishedTarget(int player) {
    GolfManager* gm = GolfManager::instance();
    const GameInfo* game = gm != nullptr ? gm->GetGameInfo() : nullptr;
    if (gm == nullptr || game == nullptr || gm->IsPractice()) {
        return false;
    }
    // Looks at one player only, while the overload without a player waits for everybody in the
    // game. Practice has no end, so it returned false above.
    return GetShotNum(player) >= game->maxShots;
}

template <class T>
bool ScoreLogicShots<T>::IsFinishedEvent() {
    GolfManager* gm = GolfManager::instance();
    const GameInfo* game = gm != nullptr ? gm->GetGameInfo() : nullptr;
    // Without the empty test the loop would find nobody unfinished and report an event with no
    // players as over.
    if (gm == nullptr || game == nullptr || gm->IsPractice() || scoreData.empty()) {
        return false;
    }
    for (int p = 0; p < static_cast<int>(scoreData.size()); ++p) {
        // Players no longer in the game do not hold up the end. With a limit of 5 and counts 5, 3,
        // 5, the event is finished only if the second player is out of the game.
        if (gm->IsInGame(p) && scoreData[static_cast<std::size_t>(p)].shotNum < game->maxShots) {
            return false;
        }
    }
    return true;
}

template <class T>
bool ScoreLogicShots<T>::IsFinished() {
    return IsFinishedEvent();
}

template <class T>
bool ScoreLogicShots<T>::IsFinishedTarget() {
    return IsFinishedEvent();
}

template <class T>
RankingData ScoreLogicShots<T>::GetCurrentGameRankingData(int) {
    // The player number is ignored and a default record is returned.
    return RankingData{};
}

template <class T>
void ScoreLogicShots<T>::SaveRanking() {
    GolfManager* gm = GolfManager::instance();
    PlayerManager* players = PlayerManager::instance();
    if (gm == nullptr || players == nullptr || !gm->IsTournament()) {
        return;
    }
    // Only the local player's result is sent, under the local user's id.
    ClassificationDB::UpdateRankingData(players->GetPlayerData().Userid, gm->GetTournamentId(),
                                        GetCurrentGameRankingData(localPlayer));
}

template <class T>
std::string ScoreLogicShots<T>::SerializeScore(int nPlayer) {
    const T* record = GetPlayerScore(nPlayer);
    return record != nullptr ? engine::ToJsonText(*record) : std::string();
}

template <class T>
void ScoreLogicShots<T>::DeserializeScore(int nPlayer, const std::string& score) {
    T* slot = GetPlayerScore(nPlayer);
    if (slot == nullptr) {
        engine::Log::Error("Score of unknown player " + std::to_string(nPlayer) + " ignored");
        return;
    }
    // Reading into a separate record keeps the stored score whole when the text is malformed or
    // fails its check; the slot is replaced only after both tests pass.
    T read;
    if (auto error = engine::FromJsonText(score, read)) {
        engine::Log::Error("Score of player " + std::to_string(nPlayer) + " not read: " + *error);
        return;
    }
    if (auto error = read.Check()) {
        engine::Log::Error("Score of player " + std::to_string(nPlayer) + " refused: " + *error);
        return;
    }
    *slot = std::move(read);
}

template <class T>
std::optional<std::string> ScoreLogicShots<T>::CheckScore(int nPlayer, const std::string& score) {
    if (GetPlayerScore(nPlayer) == nullptr) {
        return "no player " + std::to_string(nPlayer);
    }
    // Applies the same tests in the same order as DeserializeScore but stores nothing. An empty
    // result means the text would be accepted for this player.
    T read;
    if (auto error = engine::FromJsonText(score, read)) {
        return error;
    }
    return read.Check();
}

// The shot-count modes' player records.
template class ScoreLogicShots<ScoreDataDR>;
// The member bodies live in this source file, so a new record type needs its own instantiation
// here or its uses will not link.
template class ScoreLogicShots<ScoreDataZELK>;

}  // namespace Tarsel
