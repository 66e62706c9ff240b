/*
 * Starts a one-hole putting practice at a distance given by the caller. Open shows the
 * configuration panel's green speed, and GoPractice copies that speed to the terrain, fills a
 * GameInfo and passes it to the game manager.
 */
#include "displays/MenuPGSelectPractice.h"

#include <memory>
#include <string>

#include "core/UnitSystem.h"
#include "course/PGConfigUI.h"
#include "course/ProceduralTerrain.h"
#include "displays/MenuPractice.h"
#include "platform/OptionSelector.h"
#include "round/GameInfo.h"
#include "round/GolfManager.h"

namespace Tarsel {

MenuPGSelectPractice::MenuPGSelectPractice() {
    MenuPractice::SetPracticeFlags(*this);
}

void MenuPGSelectPractice::Open() {
    MenuBase::Open();
    UpdateInterface();
}

void MenuPGSelectPractice::UpdateInterface() {
    if (osGreenSpeed && pgConfig) {
        osGreenSpeed->SetValue(std::to_string(pgConfig->greenSpeed), true);
    }
}

void MenuPGSelectPractice::GoPractice(int feets) {
    // The ball setter's hit mark is switched on for the drill once the setter carries it.
    if (terrain) {
        // The terrain's hole count and the game's numHoles below are set separately and must both
        // stay 1.
        terrain->maxHoles = 1;
        if (pgConfig) {
            // Without a panel the terrain keeps the green speed it already had.
            terrain->greenSpeed = pgConfig->greenSpeed;
        }
        terrain->preset = 0;
        terrain->randomOrigin = true;
        terrain->randomHoles = true;
    }
    auto gi = std::make_shared<GameInfo>();
    gi->maxShots = 0;
    gi->numHoles = 1;
    gi->gameMode = GameMode::Practice;
    gi->scoreType = ScoreType::PuttingGreen;
    gi->clubTypes.clear();
    gi->tournamentId = 0;
    gi->tournamentFee = 0;
    gi->scene = "ForestPG";
    // The unit system converts the value before it is stored, so the argument must not be
    // converted by the caller as well.
    gi->distance = UnitSystem::ToSystemHeightUnits(static_cast<float>(feets));
    if (GolfManager* gm = GolfManager::instance()) {
        gm->GoPlay(std::move(gi));
    }
}

}  // namespace Tarsel
