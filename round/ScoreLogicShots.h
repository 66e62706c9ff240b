#pragma once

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
#include "round/ScoreLogicBase.h"

namespace Tarsel {

// Shot-count scoring: the driving range and the target-shot challenge. T is the per-player record
// (a ScorePlayerDataShots); the modes create the records in their Initialize.
template <class T>
class ScoreLogicShots : public ScoreLogicBase, public IScoreLogicShots {
public:
    std::vector<T> scoreData;

    T* GetPlayerScore(int player) {
        if (player < 0 || player >= static_cast<int>(scoreData.size())) {
            return nullptr;
        }
        return &scoreData[static_cast<std::size_t>(player)];
    }
    T* GetCurrentPlayerScore() { return GetPlayerScore(currentPlayer); }
    T* GetLocalPlayerScore() { return GetPlayerScore(localPlayer); }
    void SetPlayerScore(int player, const T& record) {
        if (T* slot = GetPlayerScore(player)) {
            *slot = record;
        }
    }
    void SetLocalPlayerScore(const T& record) { SetPlayerScore(localPlayer, record); }

    int GetShotNum() override { return GetShotNum(currentPlayer); }
    int GetShotNum(int playerId) override {
        const T* record = GetPlayerScore(playerId);
        return record != nullptr ? record->shotNum : 0;
    }
    void SetShotNum(int playerId, int shot) override {
        if (T* record = GetPlayerScore(playerId)) {
            record->shotNum = shot;
        }
    }
    int GetShotNumHole(int, int playerId) override { return GetShotNum(playerId); }
    void SetShotNumHole(int, int playerId, int shot) override { SetShotNum(playerId, shot); }
    int GetCurrentHole() override { return -1; }
    void SetCurrentHole(int) override {}
    void SaveSegmentedRanking() override {}

    bool IsFinishedTarget(int player) override {
        GolfManager* gm = GolfManager::instance();
        const GameInfo* game = gm != nullptr ? gm->GetGameInfo() : nullptr;
        if (gm == nullptr || game == nullptr || gm->IsPractice()) {
            return false;
        }
        return GetShotNum(player) >= game->maxShots;
    }
    virtual bool IsFinishedEvent() {
        GolfManager* gm = GolfManager::instance();
        const GameInfo* game = gm != nullptr ? gm->GetGameInfo() : nullptr;
        if (gm == nullptr || game == nullptr || gm->IsPractice() || scoreData.empty()) {
            return false;
        }
        for (int p = 0; p < static_cast<int>(scoreData.size()); ++p) {
            if (gm->IsInGame(p) &&
                scoreData[static_cast<std::size_t>(p)].shotNum < game->maxShots) {
                return false;
            }
        }
        return true;
    }
    bool IsFinished() override { return IsFinishedEvent(); }
    bool IsFinishedTarget() override { return IsFinishedEvent(); }
    virtual RankingData GetCurrentGameRankingData(int) { return RankingData{}; }

    // Only tournament games send their ranking record.
    void SaveRanking() override {
        GolfManager* gm = GolfManager::instance();
        PlayerManager* players = PlayerManager::instance();
        if (gm == nullptr || players == nullptr || !gm->IsTournament()) {
            return;
        }
        ClassificationDB::UpdateRankingData(players->GetPlayerData().Userid, gm->GetTournamentId(),
                                            GetCurrentGameRankingData(localPlayer));
    }

    std::string SerializeScore(int nPlayer) override {
        const T* record = GetPlayerScore(nPlayer);
        return record != nullptr ? engine::ToJsonText(*record) : std::string();
    }
    void DeserializeScore(int nPlayer, const std::string& score) override {
        T* slot = GetPlayerScore(nPlayer);
        if (slot == nullptr) {
            engine::Log::Error("Score of unknown player " + std::to_string(nPlayer) + " ignored");
            return;
        }
        T read;
        if (auto error = engine::FromJsonText(score, read)) {
            engine::Log::Error("Score of player " + std::to_string(nPlayer) +
                               " not read: " + *error);
            return;
        }
        if (auto error = read.Check()) {
            engine::Log::Error("Score of player " + std::to_string(nPlayer) +
                               " refused: " + *error);
            return;
        }
        *slot = std::move(read);
    }
};

}  // namespace Tarsel
