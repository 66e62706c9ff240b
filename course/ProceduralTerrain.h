#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "course/ConformBase.h"
#include "course/HeightArrows.h"
#include "course/PGHoleManager.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Gradient.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/net/Record.h"

namespace engine {
class Mesh;
class SceneObject;
class Texture;
}  // namespace engine

namespace Tarsel {

// A cell of the generated green's grid (x = column, y = row), also used for grid sizes.
struct TerrainCell {
    std::int32_t x = 0;
    std::int32_t y = 0;
    bool operator==(const TerrainCell&) const = default;
};
ENGINE_RECORD(TerrainCell, x, y);

// The hole cells of a green, in hole order. Copies share one list (the generator and its
// configuration object hold the same one after a copy); assigning cells puts a new list in.
class HoleCells {
public:
    HoleCells() = default;
    HoleCells& operator=(std::initializer_list<TerrainCell> cells) {
        list_ = std::make_shared<std::vector<TerrainCell>>(cells);
        return *this;
    }
    HoleCells& operator=(std::vector<TerrainCell> cells) {
        list_ = std::make_shared<std::vector<TerrainCell>>(std::move(cells));
        return *this;
    }
    std::vector<TerrainCell>& list() { return *list_; }
    const std::vector<TerrainCell>& list() const { return *list_; }
    std::size_t size() const { return list_->size(); }
    bool empty() const { return list_->empty(); }
    const TerrainCell& operator[](std::size_t i) const { return (*list_)[i]; }
    auto begin() const { return list_->begin(); }
    auto end() const { return list_->end(); }
    bool SharesWith(const HoleCells& other) const { return list_ == other.list_; }
    bool operator==(const std::vector<TerrainCell>& cells) const { return *list_ == cells; }
    bool operator==(const HoleCells& other) const { return *list_ == *other.list_; }
    // Records (saved games, payloads) hold the cells as a plain list.
    operator const std::vector<TerrainCell>&() const { return *list_; }

private:
    std::shared_ptr<std::vector<TerrainCell>> list_ = std::make_shared<std::vector<TerrainCell>>();
};

// Relief of one green preset.
struct TerrainPreset {
    bool plain = false;
    float scale = 0.0f;      // noise frequency
    float maxHeight = 0.0f;  // relief amplitude
};

// The decoration of the green's overlay.
enum class TerrainLineMode : std::int32_t { HeightLines = 0, Grid = 1 };

// The generated putting green: a grid mesh raised by noise, one cup per hole, the friction of
// the chosen green speed and an overlay of height colours. A second instance on the object named
// "ProceduralTerrainConfig" only holds the settings that menus, saved games and peers write; the
// scene's generator copies from it and generates.
class ProceduralTerrain : public engine::Component {
public:
    static constexpr int kMaxGridCells = 256;
    static constexpr int kMaxNoisePixels = 2048;
    static constexpr float kMaxOrigin = 10000.0f;
    static constexpr std::int32_t kMinGreenSpeed = 1;
    static constexpr std::int32_t kMaxGreenSpeed = 20;

    std::array<TerrainPreset, 3> presets{
        {{true, 0.0f, 0.0f}, {false, 3.0f, 0.3f}, {false, 3.0f, 0.6f}}};
    TerrainCell noise{100, 100};
    engine::Vector2 origin{50.0f, 50.0f};
    float scale = 1.0f;
    TerrainCell size{10, 10};
    float maxHeight = 1.0f;
    float noiseFillRadius = 0.8f;
    bool fullPlain = false;
    bool plainBorders = true;
    bool debugNoise = false;
    bool showHeightLines = false;
    engine::Gradient heightGradient;
    std::int32_t preset = 0;  // an OrographyType
    TerrainCell oneHolePosition{10, 10};
    TerrainCell playerPosition{10, 10};
    float holeRadius = 0.054f;
    float holeDepth = 0.1f;
    std::int32_t maxHoles = 4;
    std::int32_t greenSpeed = 11;
    std::int32_t terrainMargin = 0;
    std::int32_t minHoleSeparation = 1;
    std::shared_ptr<const engine::Texture> holeMask;
    bool randomize = true;
    TerrainLineMode terrainLineMode = TerrainLineMode::HeightLines;
    engine::Ref<engine::SceneObject> debugPlane;
    engine::Ref<PGHoleManager> holeManager;
    engine::Ref<engine::SceneObject> TopographyLines;
    // Objects refitted to the finished surface, and the slope arrows laid again after each
    // generation.
    std::vector<engine::Ref<ConformBase>> conforms;
    engine::Ref<HeightArrows> heightArrows;

    std::shared_ptr<engine::Texture> noiseTex;
    std::vector<engine::Color> pix;
    std::shared_ptr<engine::Texture> heightTex;
    std::vector<engine::Color> heightColors;  // the overlay before it is written to heightTex
    std::vector<engine::Vector3> vertices;
    std::vector<engine::Vector2> uv;
    std::vector<int> triangles;
    std::vector<bool> deleteTriangles;
    bool randomOrigin = true;
    bool randomHoles = true;
    HoleCells holesPositions;

    // Noise in [0, 1] nominally; the engine's Perlin noise unless a test puts another in.
    std::function<float(float, float)> noiseFunction;

    void OnCreate() override;
    void Start() override;

    // Copies the settings a game fixes (the hole list is shared, not copied) after checking them
    // whole; a configuration that fails is refused with a log line and nothing of it is taken.
    bool CopyConfig(const ProceduralTerrain& other);
    // What is wrong with the settings in `config` for a green built by this generator; empty when
    // they can be used.
    std::string ConfigError(const ProceduralTerrain& config) const;
    // Builds the whole green; false when it was refused or could not be built.
    bool Generate();
    void CreateRandomConfig();
    void CreateRandomHolesPositions();
    void EnableHeightLines(bool enable);
    // Refits the objects that lie on the green, in order.
    void ApplyConforms();

    // Steps of Generate, public for the tools and tests that look at one of them.
    void CreatePlane();
    void InstantiateHoles();
    void CreateHole(const TerrainCell& cell);
    // The same for a grid whose cells are `localScale` big (x and z), without an object.
    void CreateHole(const TerrainCell& cell, const engine::Vector3& localScale);
    void CleanPatches();
    void CreateNoise();
    void LimitNoiseToRadius();
    void ApplyHeights();
    void CreateHeightTexture();

    // One placement pass: up to `wanted` cells at least `separation` cells from every assigned
    // cell (and 2 from the player's), appended to `assigned` and to the hole list.
    void CreateRandomHolesIteration(int separation, int wanted, std::vector<TerrainCell>& assigned);
    // The mesh of the last generation (null before the first).
    const std::shared_ptr<engine::Mesh>& mesh() const { return mesh_; }
    // Friction of the green for a green speed in feet.
    static float FrictionForSpeed(std::int32_t speed) { return 0.576f / static_cast<float>(speed); }

private:
    bool MaskAllows(const TerrainCell& cell) const;

    std::shared_ptr<engine::Mesh> mesh_;
};

}  // namespace Tarsel
