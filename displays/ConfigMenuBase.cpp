/*
 * Gives the quick menus their heading, resets the tournament fields of their record and hands a
 * finished record to the game manager; without a manager nothing starts.
 */
#include "displays/ConfigMenuBase.h"

#include "displays/ConfigText.h"
#include "round/GolfManager.h"

namespace Tarsel {

void ConfigMenuBase::ShowHeading(engine::RichText* text) {
    if (text != nullptr) {
        text->SetText(ConfigText::PlayerNick() + " vs. CPU");
    }
}

void ConfigMenuBase::ClearTournament() {
    gameInfo->tournamentId = 0;
    gameInfo->tournamentFee = 0;
    gameInfo->distance = 0.0f;
}

void ConfigMenuBase::StartPlaying(const std::shared_ptr<GameInfo>& game) {
    if (GolfManager* gm = GolfManager::instance()) {
        gm->GoPlay(game);
    }
}

}  // namespace Tarsel
