/*
 * Builds the kind of game, the club letters in brackets and, outside a practice round, the number
 * of attempts.
 */
#include "displays/GameInfoTextFormatZELK.h"

#include "round/GameInfo.h"
#include "round/GolfManager.h"
#include "shot/ClubType.h"

namespace Tarsel {

std::string GameInfoTextFormatZELK::GetGameInfoText(const GameInfo& gi) const {
    std::string letters;
    // Letters follow the order of clubTypes: wood then putt gives "Wp" before translation. Capital
    // P is pitch, small p is putt.
    for (ClubType type : gi.clubTypes) {
        switch (type) {
            case ClubType::Wood:
                letters += Tr("W");
                break;
            case ClubType::Iron:
                letters += Tr("I");
                break;
            case ClubType::Pitch:
                letters += Tr("P");
                break;
            case ClubType::Putt:
                letters += Tr("p");
                break;
            default:
                break;
        }
    }
    std::string attempts;
    const GolfManager* gm = GolfManager::instance();
    // Attempts are left out only when a manager exists, is in practice and is not in the main
    // menu.
    if (gm == nullptr || gm->IsMainMenu() || !gm->IsPractice()) {
        attempts = " " + std::to_string(gi.maxShots) + " " + Tr("Attempts");
    }
    return GameInfoTextFormat::GetGameInfoText(gi) + " (" + letters + ")" + attempts;
}

}  // namespace Tarsel
