/*
 * Fills one line of the reward table, switching its object on first because a reused row may have
 * been hidden, and leaving a column blank when just that reward is zero.
 */
#include "competition/TournamentRewardsRow.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/RichText.h"

namespace Tarsel {

void TournamentRewardsRow::SetData(int position, int handicap, int coins) {
    gameObject().SetActive(true);
    if (handicap == 0 && coins == 0) {
        gameObject().SetActive(false);
        return;
    }
    if (rPosition) {
        rPosition->SetText(std::to_string(position + 1));
    }
    if (rHandicap) {
        rHandicap->SetText(handicap != 0 ? "- " + std::to_string(handicap) : "");
    }
    if (rBucks) {
        rBucks->SetText(coins != 0 ? std::to_string(coins) + " <sprite=\"vcoins_\" index=0>" : "");
    }
}

}  // namespace Tarsel
