/*
 * Stores the values that describe the generated green beside the hole and scores of the stroke
 * saver, and hands them back to the generator before play. Saving reads the terrain held by the
 * manager, while set-up finds the generator in the scene by its object's name.
 */
#include "round/GameSaverPG.h"

#include "course/ProceduralTerrain.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "round/GolfManager.h"

namespace Tarsel {

void GameSaverPG::RetrieveData(SavedGamePG& sg) {
    GameSaverStrokes::RetrieveData(sg);
    GolfManager* gm = GolfManager::instance();
    if (const ProceduralTerrain* terrain = gm != nullptr ? gm->proceduralTerrain.get() : nullptr) {
        sg.origin = terrain->origin;
        sg.holesPos = terrain->holesPositions;
        sg.orography = terrain->preset;
        sg.greenSpeed = terrain->greenSpeed;
    }
}

void GameSaverPG::SetupGame(SavedGamePG& sg) {
    GameSaverStrokes::SetupGame(sg);
    engine::SceneObject* config = engine::SceneObject::Find("ProceduralTerrainConfig");
    ProceduralTerrain* terrain =
        config != nullptr ? config->GetComponent<ProceduralTerrain>() : nullptr;
    // The stroke saver's set-up has already run here; only the green's own values are left out.
    if (terrain == nullptr) {
        engine::Log::Error("No green generator to set up for the saved game");
        return;
    }
    terrain->randomOrigin = false;
    terrain->randomHoles = false;
    // The hole count follows from the saved list: nine saved positions give maxHoles 9.
    terrain->maxHoles = static_cast<std::int32_t>(sg.holesPos.size());
    terrain->origin = sg.origin;
    terrain->holesPositions = sg.holesPos;
    terrain->preset = sg.orography;
    terrain->greenSpeed = sg.greenSpeed;
}

}  // namespace Tarsel
