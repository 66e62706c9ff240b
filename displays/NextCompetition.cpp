/*
 * Asks the challenge's game logic for the next club event and writes its translated name to the
 * panel.
 */
#include "displays/NextCompetition.h"

#include <string>

#include "displays/ConfigText.h"
#include "engine/core/EnumNames.h"
#include "engine/core/SceneObject.h"
#include "round/GameLogicZELK.h"
#include "round/GolfManager.h"
#include "shot/ClubType.h"

namespace Tarsel {

void NextCompetition::UpdatePanel() {
    // Stays -1 outside the challenge or with another kind of game logic, and the check below then
    // leaves the panel untouched.
    int next = -1;
    if (GolfManager* gm = GolfManager::instance(); gm != nullptr && gm->IsZELK()) {
        if (const auto* logic = dynamic_cast<const GameLogicZELK*>(gm->gameLogic.get())) {
            next = logic->GetNextEvent();
        }
    }
    // The number is checked before it is cast, so the name lookup gets only defined club types.
    if (next < 0 || !engine::EnumIsDefined<ClubType>(next)) {
        return;
    }
    if (nextOptions) {
        nextOptions->SetActive(true);
    }
    ConfigText::ShowTranslated(txtTitle.get(), "Next competition event");
    // The word's second meaning in the translation table.
    const std::string key = engine::EnumName(static_cast<ClubType>(next)) + "\\.2";
    ConfigText::ShowTranslated(txtNextEvent.get(), key);
    ConfigText::ShowTranslated(txtButton.get(), key);
}

}  // namespace Tarsel
