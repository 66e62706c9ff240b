#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/net/Record.h"

namespace Tarsel {

// The reward of one tournament the player has played.
struct RewardData {
    std::int32_t tournamentId = 0;
    bool rewardClaimed = false;

    bool operator==(const RewardData&) const = default;
};
ENGINE_RECORD(RewardData, tournamentId, rewardClaimed);

// The player's tournament rewards; a new one has no list yet.
struct Rewards {
    std::optional<std::vector<RewardData>> tournamentReward;

    bool operator==(const Rewards&) const = default;
};
ENGINE_RECORD(Rewards, tournamentReward);

}  // namespace Tarsel
