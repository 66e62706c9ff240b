#pragma once

#include <string>
#include <vector>

#include "competition/GolfCourseType.h"
#include "course/HolesInfo.h"
#include "round/ScoreLogicStrokes.h"
#include "round/ScorePlayerDataGC.h"

namespace Tarsel {

// Course play scoring: the stroke scoring with the course's par and stroke indexes.
class ScoreLogicGC : public ScoreLogicStrokes<ScorePlayerDataGC> {
public:
    static constexpr int handicapVeltro = 40;
    static constexpr int handicapQuorvel = 20;

    std::vector<int> parPerHole;
    std::vector<int> handicapPerHole;
    std::vector<std::string> holeNames;
    GolfCourseType gcType = GolfCourseType::RoundV;
    bool preparingNextHole = false;

    void SetCourseInfo(const std::vector<HolesInfo>& holesInfo);
    void SetGolfCourseType(GolfCourseType t) { gcType = t; }
    int GetHolePar(int hole) const;
    int GetHoleHandicap(int hole) const;
    int GetHoleAdvantage(int hole) { return GetHoleAdvantage(hole, currentPlayer); }
    int GetHoleAdvantage(int hole, int player);

    // Net to par: gross less par less the strokes received.
    int GetHoleNet(int hole) override { return GetHoleNet(hole, currentPlayer); }
    int GetHoleNet(int hole, int player) override;
    std::vector<int> GetNetScore(int player) override;
};

}  // namespace Tarsel
