#include "round/ScoreLogicDR.h"

#include <cstddef>

namespace Tarsel {

void ScoreLogicDR::Initialize() {
    ScoreLogicBase::Initialize();
    scoreData.assign(static_cast<std::size_t>(numPlayers > 0 ? numPlayers : 0), ScoreDataDR{});
}

void ScoreLogicDR::OnClubHit() {
    if (ScoreDataDR* record = GetCurrentPlayerScore()) {
        ++record->shotNum;
    }
}

void ScoreLogicDR::UpdateScore() {
    currentShot = EvaluateShot();
    currentShot.outOfGreen = false;
}

}  // namespace Tarsel
