/*
 * Lets callers ask for net scores, points and winners, by hole or by player, without knowing the
 * scoring class behind them. The interface holds no state of its own.
 */
#pragma once

#include <vector>

namespace Tarsel {

// The hole-by-hole questions of stroke scoring.
class IScoreLogicHoles {
public:
    virtual ~IScoreLogicHoles() = default;

    virtual int GetNumHoles() = 0;
    virtual int GetCurrentHole() = 0;
    virtual std::vector<int> GetNetScore(int player) = 0;
    virtual int GetNetTotal(int player) = 0;
    virtual int GetHoleWinner(int hole) = 0;
    virtual int GetHolesWon(int player) = 0;
    virtual std::vector<int> GetPlayersByRankForHole(int hole) = 0;
    virtual int GetHolePoints(int hole, int player) = 0;
    virtual int GetTotalPoints(int player) = 0;
    virtual bool IsHoleInOne(int hole) = 0;
};

}  // namespace Tarsel
