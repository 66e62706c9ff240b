#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "engine/core/EnumNames.h"

namespace Tarsel {

// The fourteen clubs of a bag.
ENGINE_ENUM(ClubId, "Tarsel.ClubId", Drive, Wood3, Wood5, Iron3, Iron4, Iron5, Iron6, Iron7, Iron8,
            Iron9, PitchWedge, SandWedge, LobWedge, Putt)

// The quality level of a target-shot challenge club.
ENGINE_ENUM(ClubLevel, "Tarsel.ClubLevel", Basic, Special, Xtra, Pro)

// The club set of a course club.
ENGINE_ENUM(ClubLevel2, "Tarsel.ClubLevel2", Basic, Veltro, Quorvel, Skellan, Orvind, Marlock)

// The clubs of each course club type, in the order of the club grids' rows.
ENGINE_ENUM(ClassicWoodLevel, "Tarsel.ClassicWoodLevel", Drive, Wood3, Wood5)
ENGINE_ENUM(ClassicIronLevel, "Tarsel.ClassicIronLevel", Iron3, Iron4, Iron5, Iron6, Iron7, Iron8,
            Iron9)
ENGINE_ENUM(ClassicPitchLevel, "Tarsel.ClassicPitchLevel", PW, SW, LW)
ENGINE_ENUM(ClassicPuttLevel, "Tarsel.ClassicPuttLevel", BasicPutt)

// The member whose name is exactly `text`. Inventory items store these names; numbers and other
// spellings name nothing.
template <engine::NamedEnum E>
std::optional<E> EnumByExactName(std::string_view text) {
    const auto& table = engine::EnumInfo<E>();
    for (std::size_t i = 0; i < table.names.size(); ++i) {
        if (table.names[i] == text) {
            return static_cast<E>(table.values[i]);
        }
    }
    return std::nullopt;
}

}  // namespace Tarsel
