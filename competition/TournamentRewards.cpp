#include "competition/TournamentRewards.h"

#include "round/GolfManager.h"

namespace Tarsel {

void TournamentRewards::CreateRewardStatus() {
    if (GolfManager* gm = GolfManager::instance()) {
        lastTournamentId = gm->GetTournamentId();
    }
}

}  // namespace Tarsel
