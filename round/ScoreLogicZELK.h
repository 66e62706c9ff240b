#pragma once

#include <cstdint>

#include "round/ScoreDataZELK.h"
#include "round/ScoreLogicShots.h"
#include "shot/ClubType.h"

namespace Tarsel {

// Target-shot challenge scoring: 0 to 45 points a shot by its event's formula, a player's best
// shot of each event counts, achievements add bonus points and prizes pay coins.
class ScoreLogicZELK : public ScoreLogicShots<ScoreDataZELK> {
public:
    static constexpr int kEvents = 4;
    static constexpr int kMaxPoints = 45;
    static constexpr int kZelkPoints = 5;
    // All four achievements give this instead of four times kZelkPoints.
    static constexpr int kAllZelksPoints = 45;
    static constexpr int kAchievementPrize = 25;
    static constexpr int kHoledPitchPrize = 1000;

    bool reattempting = false;

    void Initialize() override;
    void OnPlaceBall() override;
    void OnWaitBall();
    void OnClubHit() override;
    void OnNextAttempt() override;
    bool IsFinished() override;
    void UpdateScore() override;
    ShotInfo EvaluateShot() override;
    bool IsFirstShot(int player) override;
    RankingData GetCurrentGameRankingData(int playerId) override;
    // The shots of the next event start again from 0.
    void InitializeNextEvent();
    bool IsLastEvent();
    void EvaluatePrize(ShotInfo& info);
    // At equal points the nearer ball in the pitch and putt events, the longer one in the wood
    // and iron events; b otherwise.
    static const ShotInfo& GetBestShot(const ShotInfo& a, const ShotInfo& b, ClubType club);

    int GetAttemptNum() { return GetAttemptNum(currentPlayer); }
    int GetAttemptNum(int player);
    int GetHoles();
    int GetZelks(int playerId);
    int GetCurrentZelks() { return GetZelks(currentPlayer); }
    int GetTotal(int playerId);
    int GetCurrentTotal(int playerId);

    // The points of a shot of that event, distances in metres.
    static int Points(ClubType club, float distance, float distanceLine, bool outOfGreen,
                      bool edition2019);

private:
    bool PuttingFromPitch() const;
    // The points of the player's best (or current) shots of every event and his bonus.
    int SumWithZelks(int playerId, bool current);
};

}  // namespace Tarsel
