#include "course/ProceduralTerrain.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/core/World.h"

namespace Tarsel {

void ProceduralTerrain::CopyConfig(const ProceduralTerrain& other) {
    scale = other.scale;
    maxHeight = other.maxHeight;
    origin = other.origin;
    greenSpeed = other.greenSpeed;
    margin = other.margin;
    randomOrigin = other.randomOrigin;
    randomHoles = other.randomHoles;
    maxHoles = other.maxHoles;
    preset = other.preset;
    holesPositions = other.holesPositions;
}

void ProceduralTerrain::Generate() {
    engine::Random& random = world().random();
    if (randomOrigin) {
        origin = engine::Vector2(random.Range(0.0f, 10000.0f), random.Range(0.0f, 10000.0f));
    }
    if (randomHoles) {
        holesPositions.clear();
        const int size = std::max(gridSize, 1);
        while (static_cast<int>(holesPositions.size()) < std::max(maxHoles, 0)) {
            TerrainCell cell{random.Range(0, size), random.Range(0, size)};
            if (std::find(holesPositions.begin(), holesPositions.end(), cell) ==
                holesPositions.end()) {
                holesPositions.push_back(cell);
            } else if (static_cast<int>(holesPositions.size()) >= size * size) {
                break;
            }
        }
    }
    ++generations_;
}

}  // namespace Tarsel
