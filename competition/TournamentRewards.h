#pragma once

#include "core/SingletonComponent.h"

namespace Tarsel {

// The rewards of the tournaments the player has played.
class TournamentRewards : public SingletonComponent<TournamentRewards> {
public:
    // Prepares the reward status of the player's entry for the current tournament.
    void CreateRewardStatus();

    int lastTournamentId = 0;
};

}  // namespace Tarsel
