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
};

}  // namespace Tarsel
