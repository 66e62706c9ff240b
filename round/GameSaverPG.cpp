#include "round/GameSaverPG.h"

#include "course/ProceduralTerrain.h"
#include "engine/core/Find.h"
#include "engine/core/SceneObject.h"
#include "round/GolfManager.h"
#include "round/SavedGameScores.h"
#include "round/ScoreLogicPG.h"

namespace Tarsel {

void GameSaverPG::RetrieveData(SavedGamePG& sg) {
    GameSaverBase::RetrieveData(sg);
    GolfManager* gm = GolfManager::instance();
    if (gm == nullptr) {
        return;
    }
    if (auto* logic = dynamic_cast<ScoreLogicPG*>(gm->GetScoreLogic())) {
        sg.currentHole = logic->currentHole;
    }
    if (const ProceduralTerrain* terrain = gm->proceduralTerrain.get()) {
        sg.origin = terrain->origin;
        sg.holesPos = terrain->holesPositions;
        sg.orography = terrain->preset;
        sg.greenSpeed = terrain->greenSpeed;
    }
    SavedGameScores::Retrieve<ScoreLogicPG>(sg.gameInfo, sg.score, sg.scoreBot, sg.scoreBots);
}

std::optional<SavedGamePG> GameSaverPG::ParseData(const std::string& data) {
    std::optional<SavedGamePG> sg = GameSaverBase::ParseData(data);
    if (sg) {
        sg->gameInfo.initialTarget = sg->currentHole;
    }
    return sg;
}

void GameSaverPG::SetupGame(SavedGamePG& sg) {
    GameSaverBase::SetupGame(sg);
    // The same green is generated again instead of a random one.
    engine::SceneObject* config = engine::SceneObject::Find("ProceduralTerrainConfig");
    ProceduralTerrain* terrain =
        config != nullptr ? config->GetComponent<ProceduralTerrain>() : nullptr;
    if (terrain == nullptr) {
        engine::Log::Error("No green generator to set up for the saved game");
        return;
    }
    terrain->randomOrigin = false;
    terrain->randomHoles = false;
    terrain->maxHoles = static_cast<std::int32_t>(sg.holesPos.size());
    terrain->origin = sg.origin;
    terrain->holesPositions = sg.holesPos;
    terrain->preset = sg.orography;
    terrain->greenSpeed = sg.greenSpeed;
}

void GameSaverPG::ApplyData(SavedGamePG& sg) {
    GameSaverBase::ApplyData(sg);
    // The obstacle clearer's check of the view comes with the clearer.
    GolfManager* gm = GolfManager::instance();
    if (auto* logic = gm != nullptr ? dynamic_cast<ScoreLogicPG*>(gm->GetScoreLogic()) : nullptr) {
        logic->currentHole = sg.currentHole;
    }
    SavedGameScores::Apply<ScoreLogicPG>(sg.gameInfo, sg.score, sg.scoreBot, sg.scoreBots);
}

}  // namespace Tarsel
