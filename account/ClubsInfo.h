#pragma once

#include <string_view>

#include "account/ClubLevels.h"
#include "shot/ClubType.h"

namespace Tarsel {

// One club of the catalogue, in metres: the carry and bounce of a scratch player (max) and of a
// player of the initial handicap (min), and how far the player stands from the ball.
struct ClubInfo {
    float maxDistance = 0.0f;
    float minDistance = 0.0f;
    float maxBounceDistance = 0.0f;
    float minBounceDistance = 0.0f;
    float setBallDistance = 0.0f;
};

// The club catalogue: what ties club types, levels and clubs together.
class ClubsInfo {
public:
    static const ClubInfo& GetClub(ClubId clubId);
    // The player rig's distance from the ball at address with this club.
    static float GetSetBallDistance(ClubId club);
    // A course club by its type and level names; every other type is the putter.
    static ClubId GetClubId(std::string_view type, std::string_view level);
    static ClubId GetClubId(ClubType clubType, std::string_view level);
    // The carry in metres for a whole-number handicap: from the club's longest (handicap 0 or
    // less) to its shortest (the initial handicap or more), linear between.
    static float GetAverageDistance(ClubId clubId, int handicap);
    // From the lob wedge down to the 5-wood, the first club that carries `distance`; the driver
    // when none does (the 3-wood is never chosen).
    static ClubId GetClubForDistance(float distance, int handicap);
    // The club that stands for a target-shot challenge club type.
    static ClubId GetClubIdForZELK(ClubType clubType);
};

}  // namespace Tarsel
