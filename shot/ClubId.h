#pragma once

// The individual club of a set, the index of every per-club table, is the bag's own ClubId:
// one definition, so that shot and equipment code can meet in one file.
#include "account/ClubLevels.h"

namespace Tarsel {

inline constexpr int kClubIdCount = 14;
static_assert(static_cast<int>(ClubId::Putt) + 1 == kClubIdCount);

}  // namespace Tarsel
