/*
 * Turns one record row into eight texts, where the order of the values must match the order of the
 * texts set in the scene.
 */
#include "competition/TopPlayersRow.h"

#include <cmath>
#include <string>

#include "core/UnitSystem.h"
#include "engine/core/Format.h"
#include "engine/ui/RichText.h"

namespace Tarsel {

void TopPlayersRow::SetValues(int position, const RecordsRowData& data) {
    // Converted first and rounded after, halves away from zero, so the text shows whole units.
    const long distance =
        std::lround(UnitSystem::FromSystemDistanceUnits(static_cast<float>(data.distance)));
    const std::array<std::string, kFields> values = {
        std::to_string(position),         data.nick,
        std::to_string(data.eagle),       std::to_string(data.albatross),
        std::to_string(data.condor),      std::to_string(data.wins),
        std::to_string(distance) + " yd", engine::Format("{0:0.0}", data.handicap)};
    for (std::size_t i = 0; i < kFields; ++i) {
        // A text that is not set is skipped without shifting the others.
        if (texts[i]) {
            texts[i]->SetText(values[i]);
        }
    }
}

}  // namespace Tarsel
