#pragma once

#include <string>
#include <vector>

#include "round/IScoreLogicShots.h"
#include "round/ScoreLogicBase.h"

namespace Tarsel {

struct RankingData;

// Shot-count scoring: the driving range and the target-shot challenge. T is the per-player record
// (a ScorePlayerDataShots); the modes create the records in their Initialize. The members are
// defined in ScoreLogicShots.cpp, instantiated there for the modes' records.
template <class T>
class ScoreLogicShots : public ScoreLogicBase, public IScoreLogicShots {
public:
    std::vector<T> scoreData;

    T* GetPlayerScore(int player);
    T* GetCurrentPlayerScore();
    T* GetLocalPlayerScore();
    void SetPlayerScore(int player, const T& record);
    void SetLocalPlayerScore(const T& record);

    int GetShotNum() override;
    int GetShotNum(int playerId) override;
    void SetShotNum(int playerId, int shot) override;
    int GetShotNumHole(int, int playerId) override;
    void SetShotNumHole(int, int playerId, int shot) override;
    int GetCurrentHole() override;
    void SetCurrentHole(int) override {}
    void SaveSegmentedRanking() override {}

    bool IsFinishedTarget(int player) override;
    virtual bool IsFinishedEvent();
    bool IsFinished() override;
    bool IsFinishedTarget() override;
    virtual RankingData GetCurrentGameRankingData(int);

    // Only tournament games send their ranking record.
    void SaveRanking() override;

    std::string SerializeScore(int nPlayer) override;
    void DeserializeScore(int nPlayer, const std::string& score) override;
    std::optional<std::string> CheckScore(int nPlayer, const std::string& score) override;
};

}  // namespace Tarsel
