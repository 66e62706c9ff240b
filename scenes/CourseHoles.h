#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "course/HolesInfo.h"
#include "engine/math/Vector3.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace Tarsel::Scenes {

// A pond's splash: particles where the ball goes in, after which the ball stops in the water.
void AddSplash(engine::SceneObject& pond);

// The course holes of the game, generated from their hole records: a tee, a fairway between
// bands of first cut and rough, a green with its cup and flag, bunkers, a pond and rows of trees,
// on the surface tags and layers of the course scenes. The same record on the same course and
// hole always gives the same hole.
class CourseHoles {
public:
    // One course and the hole numbers it has as scenes.
    struct CourseScenes {
        std::string courseId;
        int firstHole;
        int lastHole;
    };
    // Every course the services describe: Quenby, Forest and Tropical 1 to 18, Dubai 16 to 18.
    static const std::vector<CourseScenes>& Courses();

    // What the generator made of a record, for the scene's other parts and for tests.
    struct Layout {
        engine::Vector3 tee;
        engine::Vector3 cup;
        float length = 0.0f;
        float fairwayHalfWidth = 0.0f;
        float greenHalfSize = 0.0f;
    };

    // The record of the hole in the game being played, when it is a game of this course; else
    // the hole's own default (par 4 of 360 m, stroke index by hole number).
    static HolesInfo RecordFor(const std::string& courseId, int hole);
    // A seed from the course and the hole.
    static std::uint64_t Seed(const std::string& courseId, int hole);
    // Builds the hole into `scene` and returns its layout. A target range has a player position
    // at the tee for every start-up index of the target-shot challenge.
    static Layout Build(engine::Scene& scene, const std::string& courseId, int hole,
                        const HolesInfo& record, bool targetRange = false);
};

}  // namespace Tarsel::Scenes
