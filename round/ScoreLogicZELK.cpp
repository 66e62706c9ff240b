#include "round/ScoreLogicZELK.h"

#include <cstddef>

namespace Tarsel {

void ScoreLogicZELK::Initialize() {
    ScoreLogicBase::Initialize();
    scoreData.assign(static_cast<std::size_t>(numPlayers > 0 ? numPlayers : 0), ScoreDataZELK{});
    reattempting = false;
}

void ScoreLogicZELK::OnClubHit() {
    ScoreDataZELK* record = GetCurrentPlayerScore();
    if (record == nullptr) {
        return;
    }
    if (reattempting) {
        ++record->attemptNum;
    } else {
        ++record->shotNum;
    }
}

void ScoreLogicZELK::UpdateScore() {
    currentShot = EvaluateShot();
}

void ScoreLogicZELK::InitializeNextEvent() {
    for (ScoreDataZELK& record : scoreData) {
        record.shotNum = 0;
        record.attemptNum = 0;
        record.holes = 0;
    }
    reattempting = false;
}

}  // namespace Tarsel
