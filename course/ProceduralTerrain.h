#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/net/Record.h"

namespace Tarsel {

// A cell of the generated green's grid.
struct TerrainCell {
    std::int32_t x = 0;
    std::int32_t y = 0;
    bool operator==(const TerrainCell&) const = default;
};
ENGINE_RECORD(TerrainCell, x, y);

// The generated putting green. Its settings come from the menus through the scene object named
// "ProceduralTerrainConfig".
class ProceduralTerrain : public engine::Component {
public:
    float scale = 1.0f;
    float maxHeight = 1.0f;
    engine::Vector2 origin;
    std::int32_t greenSpeed = 0;
    float margin = 0.0f;
    bool randomOrigin = true;
    bool randomHoles = true;
    std::int32_t maxHoles = 9;
    std::int32_t preset = 0;  // an OrographyType
    std::vector<TerrainCell> holesPositions;
    std::int32_t gridSize = 32;

    void CopyConfig(const ProceduralTerrain& other);
    // Builds the green from its preset; a random origin (0 to 10000) and random hole cells when
    // asked for.
    void Generate();

    int generations() const { return generations_; }

private:
    int generations_ = 0;
};

}  // namespace Tarsel
