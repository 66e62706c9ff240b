#include "round/ScoreLogicGC.h"

#include <cstddef>
#include <cstdint>

namespace Tarsel {

namespace {

int At(const std::vector<std::int32_t>& values, int index) {
    if (index < 0 || index >= static_cast<int>(values.size())) {
        return 0;
    }
    return values[static_cast<std::size_t>(index)];
}

}  // namespace

void ScoreLogicGC::SetCourseInfo(const std::vector<HolesInfo>& holesInfo) {
    const GameInfo* game = CurrentGameInfo();
    numHoles = game != nullptr && game->numHoles != 0 ? game->numHoles
                                                      : static_cast<int>(holesInfo.size());
    parPerHole.clear();
    handicapPerHole.clear();
    holeNames.clear();
    for (const HolesInfo& hole : holesInfo) {
        parPerHole.push_back(hole.par);
        handicapPerHole.push_back(hole.handicap);
        holeNames.push_back(hole.name);
    }
}

int ScoreLogicGC::GetHolePar(int hole) const {
    return At(parPerHole, hole);
}

int ScoreLogicGC::GetHoleHandicap(int hole) const {
    return At(handicapPerHole, hole);
}

int ScoreLogicGC::GetHoleAdvantage(int hole, int player) {
    const ScorePlayerDataGC* record = GetPlayerScore(player);
    return record != nullptr ? At(record->advantagePerHole, hole) : 0;
}

int ScoreLogicGC::GetHoleNet(int hole, int player) {
    return GetHoleGross(hole, player) - GetHolePar(hole) - GetHoleAdvantage(hole, player);
}

std::vector<int> ScoreLogicGC::GetNetScore(int player) {
    const int p = player < 0 ? currentPlayer : player;
    std::vector<int> net;
    for (int h = 0; h < numHoles; ++h) {
        net.push_back(GetHoleNet(h, p));
    }
    return net;
}

}  // namespace Tarsel
