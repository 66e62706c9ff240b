/*
 * Appends the relief of the green to the minigolf text.
 */
#include "displays/GameInfoTextFormatPG.h"

#include "course/ProceduralTerrain.h"
#include "round/GameInfo.h"
#include "round/GolfManager.h"

namespace Tarsel {

std::string GameInfoTextFormatPG::GetGameInfoText(const GameInfo& gi) const {
    std::string relief;
    // The relief comes from the green in the running scene, not from gi. Without a green, or with
    // a preset outside 0 to 2, the word stays empty.
    const GolfManager* gm = GolfManager::instance();
    if (gm != nullptr && gm->proceduralTerrain) {
        switch (gm->proceduralTerrain->preset) {
            case 0:
                relief = Tr("Easy");
                break;
            case 1:
                relief = Tr("Medium");
                break;
            case 2:
                relief = Tr("Hard");
                break;
            default:
                break;
        }
    }
    return GameInfoTextFormatMG::GetGameInfoText(gi) + " " + relief;
}

}  // namespace Tarsel
