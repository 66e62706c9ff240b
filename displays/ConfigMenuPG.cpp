/*
 * Edits two objects at once: relief and green speed go into the terrain, hole count and scoring
 * into the game record. GoPlay readies the terrain, then StartGame fills and sends the record.
 */
#include "displays/ConfigMenuPG.h"

#include <algorithm>
#include <string>

#include "course/ProceduralTerrain.h"
#include "platform/OptionSelector.h"
#include "round/GolfManager.h"

namespace Tarsel {

void ConfigMenuPG::Open() {
    MenuBase::Open();
    ShowHeading(txtPlayers.get());
    gameInfo->numHoles = std::max(kMinHoles, gameInfo->numHoles);
    if (osNumHoles) {
        osNumHoles->SetValue(std::to_string(gameInfo->numHoles), false);
    }
    if (osGreenSpeed && terrain) {
        osGreenSpeed->SetValue(std::to_string(terrain->greenSpeed), false);
    }
    if (osScoring) {
        osScoring->SetValue(std::to_string(gameInfo->scoringVariant), false);
    }
    if (osOrography && terrain) {
        osOrography->SetValue(std::to_string(terrain->preset), false);
    }
}

void ConfigMenuPG::OnOrographyUpdated(OptionSelector& os) {
    if (terrain) {
        terrain->preset = os.GetInt();
    }
}

void ConfigMenuPG::OnGreenSpeedUpdated(OptionSelector& os) {
    if (terrain) {
        terrain->greenSpeed = os.GetInt();
    }
}

void ConfigMenuPG::OnHolesUpdated(OptionSelector& os) {
    gameInfo->numHoles = os.GetInt();
}

void ConfigMenuPG::OnScoringUpdated(OptionSelector& os) {
    gameInfo->scoringVariant = os.GetInt();
}

void ConfigMenuPG::GoPlay() {
    if (terrain) {
        // The hole count must reach the terrain first, because StartGame reads it back from there.
        terrain->maxHoles = gameInfo->numHoles;
        const GolfManager* gm = GolfManager::instance();
        if (gm != nullptr && gm->IsMiniGolf()) {
            terrain->preset = 0;
        } else {
            // The two flags are cleared after this call, so they end up false whatever it leaves
            // in them.
            terrain->CreateRandomConfig();
            terrain->randomOrigin = false;
            terrain->randomHoles = false;
        }
    }
    StartGame();
}

void ConfigMenuPG::StartGame() {
    gameInfo->scene = "ForestPG";
    gameInfo->gameMode = GameMode::Individual;
    // A green game is the putting green's mode, as the full putting-green menu starts it.
    gameInfo->scoreType = ScoreType::PuttingGreen;
    ClearTournament();
    // The terrain's count wins over the record's, so the game has as many holes as the green was
    // set up for. Without a terrain the record keeps the selector's number.
    if (terrain) {
        gameInfo->numHoles = terrain->maxHoles;
    }
    StartPlaying(gameInfo);
}

}  // namespace Tarsel
