#include "account/ClubsInfo.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace Tarsel {

namespace {

// The handicap at which a club reaches only its "min" values.
constexpr float kInitialHandicap = 48.0f;

const std::array<ClubInfo, 14>& Clubs() {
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

constexpr std::array<float, 14> kLofts{12, 14, 17, 20, 23, 26, 30, 34, 38, 42, 48, 54, 60, 2};
constexpr std::array<const char*, 14> kNames{
    "DRIVER", "3 WOOD", "5 WOOD", "3 IRON",      "4 IRON",     "5 IRON",    "6 IRON",
    "7 IRON", "8 IRON", "9 IRON", "PITCH WEDGE", "SAND WEDGE", "LOB WEDGE", "PUTT"};
constexpr std::array<const char*, 6> kSetNames{"Basic",   "Veltro", "Quorvel",
                                               "Skellan", "Orvind", "Marlock"};

float Interpolate(float atScratch, float atInitial, int handicap) {
    const float t = std::clamp(static_cast<float>(handicap) / kInitialHandicap, 0.0f, 1.0f);
    return atScratch + (atInitial - atScratch) * t;
}

// The level's position in its type's table plus the type's first club; a level that names no
// club of the type is taken as its first club.
template <class Level>
ClubId ByLevel(std::string_view level, int first) {
    const auto found = EnumByExactName<Level>(level);
    return static_cast<ClubId>((found ? static_cast<int>(*found) : 0) + first);
}

template <class Reach>
ClubId ShortestThatReaches(float distance, Reach reach) {
    // The 3-wood is never suggested: beyond the 5-wood the driver is.
    for (int id = static_cast<int>(ClubId::LobWedge); id >= static_cast<int>(ClubId::Wood5); --id) {
        if (reach(ClubsInfo::GetClub(static_cast<ClubId>(id))) >= distance) {
            return static_cast<ClubId>(id);
        }
    }
    return ClubId::Drive;
}

}  // namespace

float ClubInfo::GetDistanceForHandicap(int handicap) const {
    return Interpolate(maxDistance, minDistance, handicap);
}

float ClubInfo::GetBounceDistanceForHandicap(int handicap) const {
    return Interpolate(maxBounceDistance, minBounceDistance, handicap);
}

const ClubInfo& ClubsInfo::GetClub(ClubId clubId) {
    const auto index = static_cast<std::size_t>(clubId);
    return Clubs()[index < Clubs().size() ? index : 0];
}

float ClubsInfo::GetAverageDistance(ClubId clubId, int handicap) {
    return GetClub(clubId).GetDistanceForHandicap(handicap);
}

float ClubsInfo::GetAverageDistance(ClubType clubType, std::string_view level, int handicap) {
    return GetAverageDistance(GetClubId(clubType, level), handicap);
}

ClubId ClubsInfo::GetClubForDistance(float distance, int handicap) {
    return ShortestThatReaches(
        distance, [handicap](const ClubInfo& c) { return c.GetDistanceForHandicap(handicap); });
}

ClubId ClubsInfo::GetClubForBounceDistance(float distance, int handicap) {
    return ShortestThatReaches(distance, [handicap](const ClubInfo& c) {
        return c.GetBounceDistanceForHandicap(handicap);
    });
}

std::pair<float, float> ClubsInfo::GetMinMaxClubDistance(ClubId clubId) {
    const ClubInfo& club = GetClub(clubId);
    return {club.minDistance, club.maxDistance};
}

std::pair<float, float> ClubsInfo::GetMinMaxClubBounceDistance(ClubId clubId) {
    const ClubInfo& club = GetClub(clubId);
    return {club.minBounceDistance, club.maxBounceDistance};
}

float ClubsInfo::GetSetBallDistance(ClubId club) {
    return GetClub(club).setBallDistance;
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

ClubId ClubsInfo::GetClubId(std::string_view type, std::string_view level) {
    const auto clubType = EnumByExactName<ClubType>(type);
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

ClubType ClubsInfo::GetClubTypeFromClubId(ClubId id) {
    const int i = static_cast<int>(id);
    if (i <= 2) {
        return ClubType::Wood;
    }
    if (i <= 9) {
        return ClubType::Iron;
    }
    return i <= 12 ? ClubType::Pitch : ClubType::Putt;
}

ClubType ClubsInfo::GetClassicClubTypeFromClubId(ClubId id) {
    return static_cast<ClubType>(static_cast<int>(GetClubTypeFromClubId(id)) + 4);
}

int ClubsInfo::GetNumClubsForClubType(ClubType clubType) {
    switch (clubType) {
        case ClubType::Wood:
        case ClubType::ClassicWood:
        case ClubType::Pitch:
        case ClubType::ClassicPitch:
            return 3;
        case ClubType::Iron:
        case ClubType::ClassicIron:
            return 7;
        default:
            return 1;
    }
}

float ClubsInfo::GetLoft(ClubId clubId, int) {
    const auto index = static_cast<std::size_t>(clubId);
    return index < kLofts.size() ? kLofts[index] : 12.0f;
}

std::string ClubsInfo::GetNameToShow(ClubId id) {
    const auto index = static_cast<std::size_t>(id);
    return index < kNames.size() ? kNames[index] : kNames[0];
}

std::string ClubsInfo::GetClubSetNameToShow(int clubSet) {
    return clubSet >= 0 && static_cast<std::size_t>(clubSet) < kSetNames.size()
               ? kSetNames[static_cast<std::size_t>(clubSet)]
               : kSetNames[0];
}

std::vector<bool> ClubsInfo::ClubListToBoolList(const std::vector<ClubType>& clubs) {
    std::vector<bool> flags(4, false);
    for (const ClubType type : clubs) {
        const int i = static_cast<int>(type);
        if (i >= 0 && i < 4) {
            flags[static_cast<std::size_t>(i)] = true;
        }
    }
    return flags;
}

}  // namespace Tarsel
