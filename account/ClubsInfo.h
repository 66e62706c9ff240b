#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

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

    // From the scratch value at handicap 0 to the initial handicap's value at 48 and above.
    float GetDistanceForHandicap(int handicap) const;
    float GetBounceDistanceForHandicap(int handicap) const;
};

// The club catalogue: what ties club types, levels and clubs together.
class ClubsInfo {
public:
    // The half-width, as a fraction, of the distance range shown for a club.
    static constexpr float rangeVariation = 0.05f;

    static const ClubInfo& GetClub(ClubId clubId);
    static float GetAverageDistance(ClubId clubId, int handicap);
    static float GetAverageDistance(ClubType clubType, std::string_view level, int handicap);
    // The shortest club (lob wedge down to 5-wood) that carries `distance`; else the driver.
    static ClubId GetClubForDistance(float distance, int handicap);
    static ClubId GetClubForBounceDistance(float distance, int handicap);
    static std::pair<float, float> GetMinMaxClubDistance(ClubId clubId);
    static std::pair<float, float> GetMinMaxClubBounceDistance(ClubId clubId);
    // The player rig's distance from the ball at address with this club.
    static float GetSetBallDistance(ClubId club);
    // The club that stands for a target-shot club type.
    static ClubId GetClubIdForZELK(ClubType clubType);
    // A course club by its type and level names; every other type is the putter.
    static ClubId GetClubId(std::string_view type, std::string_view level);
    static ClubId GetClubId(ClubType clubType, std::string_view level);
    static ClubType GetClubTypeFromClubId(ClubId id);
    static ClubType GetClassicClubTypeFromClubId(ClubId id);
    static int GetNumClubsForClubType(ClubType clubType);
    // Degrees; 12 for an id beyond the table. The club set does not change the loft.
    static float GetLoft(ClubId clubId, int clubSet);
    // "DRIVER" for an id beyond the table.
    static std::string GetNameToShow(ClubId id);
    // "Basic" for a value beyond the table.
    static std::string GetClubSetNameToShow(int clubSet);
    // Four flags, Wood to Putt: whether `clubs` holds that target-shot type.
    static std::vector<bool> ClubListToBoolList(const std::vector<ClubType>& clubs);
};

}  // namespace Tarsel
