/*
 * Each handler writes its field only once the text has parsed, and stores the number as read,
 * without clamping it.
 */
#include "course/PGConfigUI.h"

#include "engine/core/NumberParse.h"

namespace Tarsel {

void PGConfigUI::OnHolesUpdated(std::string_view selectorText) {
    if (auto parsed = engine::ParseInt(selectorText); parsed) {
        numHoles = *parsed;
    }
}

void PGConfigUI::OnGreenSpeedUpdated(std::string_view selectorText) {
    if (auto parsed = engine::ParseInt(selectorText); parsed) {
        greenSpeed = *parsed;
    }
}

}  // namespace Tarsel
