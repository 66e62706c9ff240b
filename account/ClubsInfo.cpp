/*
 * Answers club queries from one constant table whose row index is the ClubId. Type and level names
 * are first turned into an id, so the row order, the enumerator values and the offsets 0, 3 and 10
 * for woods, irons and wedges have to agree. Distance queries read a row through GetClub and blend
 * its two carries by handicap.
 */
#include "account/ClubsInfo.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace Tarsel {

namespace {

const std::array<ClubInfo, 14>& Clubs() {
    // Both carry columns fall from each row to the next, and GetClubForDistance relies on that
    // order at every handicap.
    static const std::array<ClubInfo, 14> clubs{{
        {258.6f, 170.1f, 192.0f, 117.0f, 0.8f},
        {226.8f, 149.2f, 165.0f, 103.3f, 0.8f},
        {210.6f, 138.6f, 146.0f, 97.8f, 0.8f},
        {206.7f, 131.9f, 202.1f, 95.0f, 0.686f},
        {196.5f, 125.4f, 196.1f, 92.2f, 0.686f},
        {185.1f, 118.1f, 182.4f, 85.7f, 0.686f},
        {173.1f, 110.4f, 173.3f, 81.4f, 0.686f},
        {160.6f, 102.5f, 157.7f, 74.1f, 0.686f},
        {144.8f, 95.3f, 150.0f, 70.5f, 0.686f},
        {128.7f, 82.2f, 130.8f, 61.5f, 0.686f},
        {121.6f, 80.0f, 61.3f, 28.8f, 0.67f},
        {96.6f, 61.7f, 45.7f, 21.5f, 0.67f},
        {79.4f, 50.6f, 34.7f, 16.3f, 0.67f},
        {39.5f, 33.5f, 0.0f, 0.0f, 0.3f},
    }};
    return clubs;
}

// The level's position in its type's table plus the type's first club; a level that names no
// club of the type is taken as its first club.
template <class Level>
ClubId ByLevel(std::string_view level, int first) {
    // The third iron level has position 2 and gives 2 + 3 = 5, the third iron row.
    const auto found = EnumByExactName<Level>(level);
    return static_cast<ClubId>((found ? static_cast<int>(*found) : 0) + first);
}

}  // namespace

const ClubInfo& ClubsInfo::GetClub(ClubId clubId) {
    // A negative id wraps to a huge unsigned index, so the one comparison below catches both ends
    // and falls back to the first row.
    const auto index = static_cast<std::size_t>(clubId);
    return Clubs()[index < Clubs().size() ? index : 0];
}

float ClubsInfo::GetAverageDistance(ClubId clubId, int handicap) {
    constexpr float kInitialHandicap = 48.0f;
    const ClubInfo& club = GetClub(clubId);
    // Handicap 24 gives t = 0.5, so the first row yields 258.6 - 88.5 * 0.5 = 214.35.
    const float t = std::clamp(static_cast<float>(handicap) / kInitialHandicap, 0.0f, 1.0f);
    return club.maxDistance + (club.minDistance - club.maxDistance) * t;
}

ClubId ClubsInfo::GetClubForDistance(float distance, int handicap) {
    // Carries grow as the id falls, so the first hit is also the shortest club that reaches. For
    // 100 m at handicap 0 the wedges of 79.4 and 96.6 are passed over and the one of 121.6 is
    // taken.
    for (int id = static_cast<int>(ClubId::LobWedge); id >= static_cast<int>(ClubId::Wood5); --id) {
        if (GetAverageDistance(static_cast<ClubId>(id), handicap) >= distance) {
            return static_cast<ClubId>(id);
        }
    }
    return ClubId::Drive;
}

ClubId ClubsInfo::GetClubIdForZELK(ClubType clubType) {
    switch (clubType) {
        case ClubType::Wood:
            return ClubId::Drive;
        case ClubType::Iron:
            return ClubId::Iron7;
        case ClubType::Pitch:
            return ClubId::PitchWedge;
        default:
            return ClubId::Putt;
    }
}

float ClubsInfo::GetSetBallDistance(ClubId club) {
    return GetClub(club).setBallDistance;
}

ClubId ClubsInfo::GetClubId(std::string_view type, std::string_view level) {
    const auto clubType = EnumByExactName<ClubType>(type);
    // An unknown type name ends at the putter, whereas an unknown level of a known course type
    // ends at that type's first club.
    return clubType ? GetClubId(*clubType, level) : ClubId::Putt;
}

ClubId ClubsInfo::GetClubId(ClubType clubType, std::string_view level) {
    switch (clubType) {
        case ClubType::ClassicWood:
            return ByLevel<ClassicWoodLevel>(level, 0);
        case ClubType::ClassicIron:
            return ByLevel<ClassicIronLevel>(level, 3);
        case ClubType::ClassicPitch:
            return ByLevel<ClassicPitchLevel>(level, 10);
        default:
            return ClubId::Putt;
    }
}

}  // namespace Tarsel
