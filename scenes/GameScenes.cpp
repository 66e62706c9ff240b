#include "scenes/GameScenes.h"

#include <string>

#include "course/CourseUtils.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "round/GolfLoader.h"
#include "scenes/CourseHoles.h"
#include "scenes/ForestScenes.h"
#include "scenes/GameLogicScene.h"
#include "scenes/SplashScene.h"

namespace Tarsel::Scenes {

namespace {
// Each scene is also found under its path, as the loader asks for it.
void Add(engine::SceneManager& scenes, const std::string& name,
         engine::SceneManager::Builder builder) {
    scenes.Register(name, std::move(builder), GolfLoader::GetPathForSceneName(name, false));
}
}  // namespace

void RegisterGameScenes(engine::SceneManager& scenes) {
    Add(scenes, "GameLogic", &BuildGameLogic);
    Add(scenes, "Splash", &BuildSplash);
    Add(scenes, "Forest", &BuildForest);
    Add(scenes, "Tropical", &BuildForest);
    for (const CourseHoles::CourseScenes& course : CourseHoles::Courses()) {
        const std::string base = CourseUtils::CourseIdToSceneName(course.courseId);
        for (int hole = course.firstHole; hole <= course.lastHole; ++hole) {
            // Dubai's 17th is also the driving range and the target range: it has a player
            // position for every club type of the challenge.
            const bool targetRange = base == "DubaiClassic" && hole == 17;
            Add(scenes, base + std::to_string(hole),
                [id = course.courseId, hole, targetRange](engine::Scene& s) {
                    CourseHoles::Build(s, id, hole, CourseHoles::RecordFor(id, hole), targetRange);
                });
        }
        // The course's name alone is its first hole.
        Add(scenes, base, [id = course.courseId, hole = course.firstHole](engine::Scene& s) {
            CourseHoles::Build(s, id, hole, CourseHoles::RecordFor(id, hole));
        });
    }
    Add(scenes, "ForestDR", &BuildForestDR);
    Add(scenes, "ForestPG", &BuildForestPG);
    Add(scenes, "PGProcedural", &BuildForestPG);
    Add(scenes, "ForestMG", &BuildForestMG);
    Add(scenes, "ForestZELK", &BuildForestZELK);
    Add(scenes, "TropicalZELK", &BuildForestZELK);
    Add(scenes, "Learning", &BuildLearning);
}

}  // namespace Tarsel::Scenes
