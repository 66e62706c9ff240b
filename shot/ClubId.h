#pragma once

#include "engine/core/EnumNames.h"

namespace Tarsel {

// The individual club of a set; the index of every per-club table.
ENGINE_ENUM(ClubId, "Tarsel.ClubId", Drive, Wood3, Wood5, Iron3, Iron4, Iron5, Iron6, Iron7, Iron8,
            Iron9, PitchWedge, SandWedge, LobWedge, Putt)

inline constexpr int kClubIdCount = 14;

}  // namespace Tarsel
