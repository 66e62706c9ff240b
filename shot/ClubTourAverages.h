#pragma once

#include <array>

#include "shot/ClubId.h"

namespace Tarsel {

// Tour players' average club delivery and launch, as launch monitors publish them: what a
// tour-average swing of each club must give in the aerodynamic model.
struct ClubTourAverage {
    ClubId club;
    const char* name;
    float clubMph;
    float attackDeg;
    float ballMph;
    float launchDeg;
    float spinRpm;
    float carryYd;
};

inline constexpr std::array<ClubTourAverage, 8> kClubTourAverages{{
    {ClubId::Drive, "Driver", 113.0f, -1.3f, 167.0f, 10.9f, 2686.0f, 275.0f},
    {ClubId::Wood3, "3-wood", 107.0f, -2.9f, 158.0f, 9.2f, 3655.0f, 243.0f},
    {ClubId::Wood5, "5-wood", 103.0f, -3.3f, 152.0f, 9.4f, 4350.0f, 230.0f},
    {ClubId::Iron3, "3-iron", 98.0f, -3.1f, 142.0f, 10.4f, 4630.0f, 212.0f},
    {ClubId::Iron5, "5-iron", 94.0f, -3.7f, 132.0f, 12.1f, 5361.0f, 194.0f},
    {ClubId::Iron7, "7-iron", 90.0f, -4.3f, 120.0f, 16.3f, 7097.0f, 172.0f},
    {ClubId::Iron9, "9-iron", 85.0f, -4.7f, 109.0f, 20.4f, 8647.0f, 148.0f},
    {ClubId::PitchWedge, "PW", 83.0f, -5.0f, 102.0f, 24.2f, 9304.0f, 136.0f},
}};

inline constexpr float kMetresPerYard = 0.9144f;

}  // namespace Tarsel
