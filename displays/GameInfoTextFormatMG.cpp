/*
 * Extends the stroke text with the hole count, such as "9 Holes" before translation.
 */
#include "displays/GameInfoTextFormatMG.h"

#include "round/GameInfo.h"

namespace Tarsel {

std::string GameInfoTextFormatMG::GetGameInfoText(const GameInfo& gi) const {
    return GameInfoTextFormatBase::GetGameInfoText(gi) + " " + std::to_string(gi.numHoles) + " " +
           Tr("Holes");
}

}  // namespace Tarsel
