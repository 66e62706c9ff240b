#pragma once

#include "round/ScoreDataDR.h"
#include "round/ScoreLogicShots.h"

namespace Tarsel {

// Driving-range scoring: each player's best ball. An open range (no hole) keeps the longest
// shot in whole metres; a target range keeps the nearest to its hole in millimetres.
class ScoreLogicDR : public ScoreLogicShots<ScoreDataDR> {
public:
    // No shot yet on a target range: any shot is nearer.
    static constexpr std::int32_t kNoShotYet = 2147483647;

    void Initialize() override;
    void OnPlaceBall() override {}
    void OnClubHit() override;
    void OnNextAttempt() override {}
    void UpdateScore() override;
    ShotInfo EvaluateShot() override;
    bool IsFirstShot(int player) override { return GetShotNum(player) == 0; }
    RankingData GetCurrentGameRankingData(int playerId) override;

    bool IsBetterOrEqual(std::int32_t pointsA, std::int32_t pointsB) const;
    // To the hole on a target range, from the hit position on an open one; in the display unit
    // when `convert`, in metres otherwise.
    float GetDistance(bool convert) const;
    float GetTotal(int playerId);
    float GetCurrentTotal(int playerId);

private:
    static bool IsTargetRange();
};

}  // namespace Tarsel
