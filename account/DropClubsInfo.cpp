/*
 * Turns a club type and level into the range text shown to the player. Both components go through
 * Range, so the panel and the list entries show the same numbers for the same club.
 */
#include "account/DropClubsInfo.h"

#include <cmath>

#include "core/LocalizationManager.h"
#include "core/UnitSystem.h"
#include "engine/core/Format.h"

namespace Tarsel {

namespace {

float ScratchCarry(ClubType type, const std::string& level) {
    return UnitSystem::FromSystemDistanceUnits(ClubsInfo::GetAverageDistance(type, level, 0));
}

}  // namespace

std::pair<int, int> DropClubsInfo::Range(ClubType type, const std::string& level) {
    const float d = ScratchCarry(type, level);
    const float spread = d * ClubsInfo::rangeVariation;
    // Both ends lose their fraction rather than being rounded: a carry of 258.6 with a spread of
    // 12.93 gives 245 and 271.
    return {static_cast<int>(std::trunc(d - spread)), static_cast<int>(std::trunc(d + spread))};
}

void DropClubsInfo::SetInfo(const std::string& level, const std::string& type) {
    const auto clubType = EnumByExactName<ClubType>(type);
    // An unknown type name yields 0, which shows as "-" below.
    const float d = clubType ? ScratchCarry(*clubType, level) : 0.0f;
    if (txtClubRange) {
        if (d > 0.0f) {
            const auto [lo, hi] = Range(*clubType, level);
            // The pattern is translated before the numbers go in, so the text looked up does not
            // vary with the club.
            txtClubRange->SetText(engine::Format(
                LocalizationManager::TranslateText("{0}-{1} " + UnitSystem::GetStringYdOrMShort()),
                lo, hi));
        } else {
            txtClubRange->SetText("-");
        }
    }
    if (txtClubLevel) {
        txtClubLevel->SetText(LocalizationManager::TranslateText(level));
    }
}

void DropClubsInfoRange::UpdateRange() {
    if (!txtClubRange) {
        return;
    }
    const auto [lo, hi] = DropClubsInfo::Range(clubType, level);
    txtClubRange->SetText(std::to_string(lo) + "-" + std::to_string(hi) + " " +
                          UnitSystem::GetStringYdOrMShort());
}

}  // namespace Tarsel
