/*
 * Turns the configuration panel's hole count and green speed into a putting-green or mini-golf
 * game. The opening methods fix the title and game mode, Open copies the panel's values into the
 * selectors, and CreatePreset or PlayMiniGolf prepares the shared settings before Play builds the
 * GameInfo and hands it to the game manager.
 */
#include "displays/MenuPGFreePractice.h"

#include <memory>
#include <string>

#include "course/PGConfigUI.h"
#include "course/ProceduralTerrain.h"
#include "displays/MenuPractice.h"
#include "engine/ui/RichText.h"
#include "platform/MenuManager.h"
#include "platform/OptionSelector.h"
#include "round/GameInfo.h"
#include "round/GolfManager.h"

namespace Tarsel {

MenuPGFreePractice::MenuPGFreePractice() {
    MenuPractice::SetPracticeFlags(*this);
}

void MenuPGFreePractice::OpenAs(const char* title, GameMode mode) {
    if (txtTitle) {
        txtTitle->SetText(title);
    }
    // Kept in the member until the next OpenAs, because Play runs later, from a button, and reads
    // it there.
    gameMode = mode;
    if (MenuManager* menus = MenuManager::main()) {
        menus->Open(*this, true, false);
    }
}

void MenuPGFreePractice::OpenFreePractice() {
    OpenAs("PRACTICE: FREE MODE", GameMode::Practice);
}

void MenuPGFreePractice::OpenIndividual() {
    OpenAs("INDIVIDUAL GAME", GameMode::Individual);
}

void MenuPGFreePractice::Open() {
    MenuBase::Open();
    UpdateInterface();
}

void MenuPGFreePractice::UpdateInterface() {
    // Without the panel there is no source for the values, so the selectors keep what they show.
    if (!pgConfig) {
        return;
    }
    if (osNumHoles) {
        osNumHoles->SetValue(std::to_string(pgConfig->numHoles), true);
    }
    if (osGreenSpeed) {
        osGreenSpeed->SetValue(std::to_string(pgConfig->greenSpeed), true);
    }
}

void MenuPGFreePractice::Play(ScoreType type, const char* scene) {
    // The ball setter's hit mark is switched off for these games once the setter carries it.
    auto gi = std::make_shared<GameInfo>();
    gi->scene = scene;
    gi->scoreType = type;
    gi->clubTypes.clear();
    gi->tournamentId = 0;
    gi->tournamentFee = 0;
    gi->gameMode = gameMode;
    gi->maxShots = 0;
    gi->distance = 0.0f;
    // The panel is the single source of the hole count, so callers that want another count must
    // write it there before calling Play.
    gi->numHoles = pgConfig ? pgConfig->numHoles : 0;
    if (GolfManager* gm = GolfManager::instance()) {
        gm->GoPlay(std::move(gi));
    }
}

void MenuPGFreePractice::CreatePreset(std::int32_t preset) {
    if (terrain && pgConfig) {
        // The terrain gets its settings before Play asks for the scene. If either object is
        // missing, it keeps its earlier settings and the game is still requested.
        terrain->maxHoles = pgConfig->numHoles;
        terrain->greenSpeed = pgConfig->greenSpeed;
        terrain->preset = preset;
        terrain->randomOrigin = true;
        terrain->randomHoles = true;
    }
    Play(ScoreType::PuttingGreen, "ForestPG");
}

void MenuPGFreePractice::PlayMiniGolf(std::int32_t numHoles) {
    if (pgConfig) {
        // Play has no hole parameter, so the count travels through the panel: PlayMiniGolf(9)
        // stores 9 here and Play copies it to the game. It also stays as the panel's value
        // afterwards.
        pgConfig->numHoles = numHoles;
    }
    Play(ScoreType::Minigolf, "ForestMG");
}

}  // namespace Tarsel
