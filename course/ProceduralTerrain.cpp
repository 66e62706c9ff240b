/*
 * Builds a putting green as one mesh: a flat grid of cells, cups cut into some of them, and relief
 * read from a noise image. Generate runs the steps, and their order matters because they share the
 * vertices, triangles and pix arrays. Its refusals all come before the grid is rebuilt, so a
 * refused call keeps the previous mesh. Cups are cut while the plane is flat, and the relief then
 * moves them with the ground around them. Only after the collider has the new mesh are the holes
 * dropped onto it and the overlay texture made.
 */
#include "course/ProceduralTerrain.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "course/ConformBase.h"
#include "course/GreenMesh.h"
#include "course/HeightArrows.h"
#include "course/PGHoleManager.h"
#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "round/GolfManager.h"

namespace Tarsel {

namespace {

// A cup has 8 rim vertices, 8 floor vertices below them and 1 floor centre. Its triangles are 12
// for the collar, 16 for the wall and 8 for the floor: 36, or 108 entries.
constexpr int kCupVertices = 17;
constexpr int kCupEntries = 108;
constexpr int kMaxHoleList = 18;

std::shared_ptr<engine::Texture> ToTexture(const std::string& name, int width, int height,
                                           const std::vector<engine::Color>& colors) {
    // The buffer starts at zero with four bytes per pixel. Missing colors leave zero pixels and
    // surplus ones are dropped. Channels are clamped and rounded, so 0.25 is stored as 64.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(width) *
                                    static_cast<std::size_t>(height) * 4);
    for (std::size_t i = 0; i < colors.size() && i * 4 + 3 < bytes.size(); ++i) {
        const engine::Color& c = colors[i];
        const float channels[4] = {c.r, c.g, c.b, c.a};
        for (std::size_t k = 0; k < 4; ++k) {
            bytes[i * 4 + k] = static_cast<std::uint8_t>(
                std::lround(engine::Mathf::Clamp01(channels[k]) * 255.0f));
        }
    }
    return std::make_shared<engine::Texture>(name, width, height, std::move(bytes));
}

bool Finite(float v) {
    return std::isfinite(v);
}

}  // namespace

void ProceduralTerrain::OnCreate() {
    if (debugPlane) {
        debugPlane->SetActive(false);
    }
}

void ProceduralTerrain::Start() {
    engine::Log::Info("start procedural terrain");
    GolfManager* gm = GolfManager::instance();
    if (gm != nullptr && gm->IsMiniGolf()) {
        gameObject().SetActive(false);
    }
    // Without randomize the seed is always 0, so the same sequence of draws gives the same greens
    // on each run.
    std::int32_t seed = 0;
    if (randomize) {
        const auto ticks = static_cast<std::uint64_t>(engine::DateTime::Now().Ticks());
        // Only the low 32 bits of the tick count are kept, which is the part that changes fastest.
        seed = static_cast<std::int32_t>(static_cast<std::uint32_t>(ticks & 0xffffffffu));
    }
    world().random().InitState(seed);
}

// Returns an empty text when the configuration can be built. The values come from config, but the
// presets, the grid size and the hole pool are this object's own, so another green's configuration
// is judged by what this one can build.
std::string ProceduralTerrain::ConfigError(const ProceduralTerrain& config) const {
    if (config.preset < 0 || config.preset >= static_cast<std::int32_t>(presets.size())) {
        return "preset " + std::to_string(config.preset) + " is not 0, 1 or 2";
    }
    if (config.greenSpeed < kMinGreenSpeed || config.greenSpeed > kMaxGreenSpeed) {
        return "green speed " + std::to_string(config.greenSpeed) + " is outside " +
               std::to_string(kMinGreenSpeed) + " to " + std::to_string(kMaxGreenSpeed);
    }
    // With a pool of 9 holes the limit is 9; without a manager it is 18.
    const int pool = holeManager ? static_cast<int>(holeManager->holes.size()) : kMaxHoleList;
    const int holeLimit = std::min(pool, kMaxHoleList);
    if (config.maxHoles < 0 || config.maxHoles > holeLimit) {
        return "hole count " + std::to_string(config.maxHoles) + " is outside 0 to " +
               std::to_string(holeLimit);
    }
    // Comparisons with NaN are false, so the range tests alone would let it through.
    if (!Finite(config.origin.x) || !Finite(config.origin.y) || config.origin.x < 0.0f ||
        config.origin.y < 0.0f || config.origin.x > kMaxOrigin || config.origin.y > kMaxOrigin) {
        return "noise origin is not within 0 to 10000";
    }
    if (!Finite(config.scale) || !Finite(config.maxHeight)) {
        return "relief values are not finite";
    }
    if (config.terrainMargin < 0 || 2 * config.terrainMargin >= std::max(size.x, size.y)) {
        return "margin " + std::to_string(config.terrainMargin) + " leaves no cell";
    }
    // Fixed cells matter only when they will be used; with randomHoles set, Generate replaces
    // them.
    if (!config.randomHoles) {
        if (static_cast<int>(config.holesPositions.size()) > holeLimit) {
            return std::to_string(config.holesPositions.size()) + " hole cells for " +
                   std::to_string(holeLimit) + " holes";
        }
        for (const TerrainCell& cell : config.holesPositions) {
            if (cell.x < 0 || cell.y < 0 || cell.x >= size.x || cell.y >= size.y) {
                return "hole cell (" + std::to_string(cell.x) + ", " + std::to_string(cell.y) +
                       ") is outside the grid";
            }
        }
    }
    return {};
}

bool ProceduralTerrain::CopyConfig(const ProceduralTerrain& other) {
    // Checked before the first assignment, so a refused configuration leaves this green as it was,
    // with no mix of old and new values.
    if (const std::string error = ConfigError(other); !error.empty()) {
        engine::Log::Error("Green configuration refused: " + error);
        return false;
    }
    scale = other.scale;
    maxHeight = other.maxHeight;
    origin = other.origin;
    greenSpeed = other.greenSpeed;
    terrainMargin = other.terrainMargin;
    randomOrigin = other.randomOrigin;
    randomHoles = other.randomHoles;
    maxHoles = other.maxHoles;
    preset = other.preset;
    holesPositions = other.holesPositions;
    return true;
}

// The draws survive into Generate only while randomOrigin and randomHoles are off; otherwise it
// draws again over them.
void ProceduralTerrain::CreateRandomConfig() {
    engine::Random& random = world().random();
    origin.x = static_cast<float>(random.Range(0, 10000));
    origin.y = static_cast<float>(random.Range(0, 10000));
    CreateRandomHolesPositions();
}

void ProceduralTerrain::EnableHeightLines(bool enable) {
    if (TopographyLines) {
        TopographyLines->SetActive(enable && !fullPlain);
    }
}

void ProceduralTerrain::ApplyConforms() {
    for (const auto& conform : conforms) {
        if (conform) {
            conform->Conform();
        }
    }
}

bool ProceduralTerrain::Generate() {
    engine::Log::Info("Generating procedural terrain. Preset: " + std::to_string(preset) +
                      " maxHoles: " + std::to_string(maxHoles));
    // The grid and the noise come from the scene; a square noise grid keeps the overlay in range.
    if (size.x < 1 || size.y < 1 || size.x > kMaxGridCells || size.y > kMaxGridCells ||
        noise.x < 1 || noise.x != noise.y || noise.x > kMaxNoisePixels) {
        engine::Log::Error("ProceduralTerrain: the grid or the noise size cannot make a green");
        return false;
    }
    // A cup wider than its cell would fold the collar over the neighbouring cells.
    const engine::Vector3 cellSize = transform().localScale();
    // Written as a negated comparison so that NaN is refused as well. The radius is in world
    // units: with cells scaled to 0.5 it must stay below 0.25.
    if (!(holeRadius > 0.0f) || !(holeDepth > 0.0f) ||
        holeRadius >= 0.5f * std::min(std::fabs(cellSize.x), std::fabs(cellSize.z))) {
        engine::Log::Error("ProceduralTerrain: the cup must be smaller than half a cell");
        return false;
    }
    // Needed although CopyConfig checks too, because the fields also change by other ways, such as
    // CreateRandomConfig.
    if (const std::string error = ConfigError(*this); !error.empty()) {
        engine::Log::Error("Green configuration refused: " + error);
        return false;
    }
    if (randomOrigin) {
        engine::Random& random = world().random();
        origin.x = static_cast<float>(random.Range(0, 10000));
        origin.y = static_cast<float>(random.Range(0, 10000));
    }
    // ConfigError has already bounded preset. The preset's scale and height replace any that
    // CopyConfig brought in.
    const TerrainPreset& chosen = presets[static_cast<std::size_t>(preset)];
    fullPlain = chosen.plain;
    scale = chosen.scale;
    maxHeight = chosen.maxHeight;
    auto* filter = GetComponent<engine::MeshFilter>();
    if (filter == nullptr) {
        engine::Log::Error("ProceduralTerrain requires a MeshFilter to be attached");
        return false;
    }
    CreatePlane();
    if (randomHoles) {
        CreateRandomHolesPositions();
    }
    // The holes must be known and the plane complete by now, since each cup looks up the two
    // triangles of its cell. The next step removes the triangles flagged here.
    InstantiateHoles();
    CleanPatches();
    CreateNoise();
    // The flattening has to come before the heights are read from pix.
    if (plainBorders) {
        LimitNoiseToRadius();
    }
    ApplyHeights();

    mesh_ = std::make_shared<engine::Mesh>("ProceduralGreen");
    mesh_->SetVertices(vertices);
    mesh_->SetUV(uv);
    mesh_->SetTriangles(triangles);
    mesh_->RecalculateBounds();
    mesh_->RecalculateNormals();
    mesh_->Optimize();
    filter->SetSharedMesh(mesh_);
    if (auto* collider = GetComponent<engine::MeshCollider>()) {
        SetColliderMesh(*collider, *mesh_);
        auto material = collider->sharedMaterial();
        // The material is made once and kept; later calls only set its friction again for the
        // current green speed.
        if (!material) {
            material = std::make_shared<engine::PhysicMaterial>("green");
            collider->SetSharedMaterial(material);
        }
        material->staticFriction = FrictionForSpeed(greenSpeed);
        material->dynamicFriction = FrictionForSpeed(greenSpeed);
    }
    if (holeManager) {
        // The holes are dropped by rays, so the collider must already hold the new mesh. The flags
        // were initialized when each hole was created, hence the false.
        holeManager->SetupHoles(true, false);
    }
    CreateHeightTexture();
    EnableHeightLines(showHeightLines);
    ApplyConforms();
    if (heightArrows) {
        heightArrows->GenerateArrows();
    }
    if (TopographyLines) {
        auto& lines = TopographyLines->GetComponent<engine::MeshFilter>() != nullptr
                          ? *TopographyLines->GetComponent<engine::MeshFilter>()
                          : TopographyLines->AddComponent<engine::MeshFilter>();
        lines.SetSharedMesh(std::make_shared<engine::Mesh>(*mesh_));
        TopographyLines->SetActive(false);
    }
    return true;
}

// Resets the arrays to the bare grid, which also discards the cups appended for the previous
// green. A grid of 2 by 2 cells gives 9 vertices and 24 triangle entries. Vertices are one local
// unit apart, and the object's scale gives the cells their real size.
void ProceduralTerrain::CreatePlane() {
    const int columns = size.x + 1;
    const int rows = size.y + 1;
    vertices.assign(static_cast<std::size_t>(columns * rows), engine::Vector3::zero());
    uv.assign(vertices.size(), engine::Vector2());
    triangles.assign(static_cast<std::size_t>(size.x * size.y * 6), 0);
    for (int j = 0; j < rows; ++j) {
        for (int i = 0; i < columns; ++i) {
            const auto k = static_cast<std::size_t>(j * columns + i);
            vertices[k] = engine::Vector3(static_cast<float>(i), 0.0f, static_cast<float>(j));
            uv[k] = engine::Vector2(static_cast<float>(i) / static_cast<float>(size.x),
                                    static_cast<float>(j) / static_cast<float>(size.y));
        }
    }
    const int w = size.x;
    std::size_t t = 0;
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) {
            const int b = y * columns + x;
            // CreateHole picks the cell's corners out of these six entries by position, so their
            // order must not change. In a grid two cells wide, cell (0, 0) gives 0, 3, 1, 1, 3, 4.
            for (int entry : {b, b + w + 1, b + 1, b + 1, b + w + 1, b + w + 2}) {
                triangles[t++] = entry;
            }
        }
    }
}

// Reads the mask at the cell's centre and accepts only a full red channel. Without a usable mask
// every cell is allowed. With 16 cells across a mask 64 pixels wide, cell 3 reads pixel 3.5 / 16 *
// 64 = 14.
bool ProceduralTerrain::MaskAllows(const TerrainCell& cell) const {
    if (!holeMask || holeMask->width() <= 0 || holeMask->height() <= 0) {
        return true;
    }
    const int px =
        static_cast<int>((static_cast<float>(cell.x) + 0.5f) / static_cast<float>(size.x) *
                         static_cast<float>(holeMask->width()));
    const int py =
        static_cast<int>((static_cast<float>(cell.y) + 0.5f) / static_cast<float>(size.y) *
                         static_cast<float>(holeMask->height()));
    if (px < 0 || py < 0 || px >= holeMask->width() || py >= holeMask->height()) {
        return false;
    }
    return holeMask->GetPixel(px, py).r == 255;
}

// Makes one pass at a given separation and adds up to wanted cells. Candidates are rebuilt from
// the whole grid each time, so cells ruled out by a wider separation become available again. A
// pass may end early with fewer holes when the candidates run out.
void ProceduralTerrain::CreateRandomHolesIteration(int separation, int wanted,
                                                   std::vector<TerrainCell>& assigned) {
    const auto distance = [](const TerrainCell& a, const TerrainCell& b) {
        const float dx = static_cast<float>(a.x - b.x);
        const float dy = static_cast<float>(a.y - b.y);
        return std::sqrt(dx * dx + dy * dy);
    };
    const auto s = static_cast<float>(separation);
    std::vector<TerrainCell> candidates;
    for (int y = terrainMargin; y < size.y - terrainMargin - 1; ++y) {
        for (int x = terrainMargin; x < size.x - terrainMargin - 1; ++x) {
            if (MaskAllows({x, y})) {
                candidates.push_back({x, y});
            }
        }
    }
    const auto removeNear = [&](const TerrainCell& from, float limit) {
        // The limit itself is allowed: with a separation of 3, a cell exactly 3 away stays.
        std::erase_if(candidates, [&](const TerrainCell& c) { return distance(c, from) < limit; });
    };
    for (const TerrainCell& cell : assigned) {
        removeNear(cell, s);
    }
    // Removes the player's cell and its eight neighbours, the diagonal ones being about 1.41 away;
    // a cell two steps off remains.
    removeNear(playerPosition, 2.0f);
    engine::Random& random = world().random();
    for (int n = 0; n < wanted && !candidates.empty(); ++n) {
        const int pick = random.Range(0, static_cast<int>(candidates.size()));
        const TerrainCell cell = candidates[static_cast<std::size_t>(pick)];
        assigned.push_back(cell);
        holesPositions.list().push_back(cell);
        // Must come before removeNear, which shifts the indexes. It is also what removes the
        // picked cell at separation 0, where a distance of 0 is not below the limit.
        candidates.erase(candidates.begin() + pick);
        removeNear(cell, s);
    }
}

void ProceduralTerrain::CreateRandomHolesPositions() {
    holesPositions = std::vector<TerrainCell>{};
    if (maxHoles == 1) {
        holesPositions.list().push_back(oneHolePosition);
        return;
    }
    std::vector<TerrainCell> assigned;
    int s = minHoleSeparation;
    CreateRandomHolesIteration(s, maxHoles, assigned);
    // Relaxes the separation one step at a time until all holes are placed. If 9 are wanted and
    // the first pass at 4 places 6, the next pass looks for 3 more at separation 3. At 0 it gives
    // up, leaving fewer holes than asked for.
    while (true) {
        --s;
        if (s <= 0) {
            break;
        }
        const int shortfall = maxHoles - static_cast<int>(assigned.size());
        if (shortfall <= 0) {
            break;
        }
        CreateRandomHolesIteration(s, shortfall, assigned);
    }
}

void ProceduralTerrain::InstantiateHoles() {
    if (!holeManager) {
        return;
    }
    // Sized before any cup is added, so the flags cover the plane's entries and none of the cups'.
    deleteTriangles.assign(triangles.size(), false);
    // The whole pool is put away first; holes this green does not use then stay out of play.
    holeManager->DeleteAllHoles();
    int id = 0;
    for (const TerrainCell& cell : holesPositions) {
        CreateHole(cell);
        holeManager->CreateHole(id, cell, transform());
        ++id;
    }
}

void ProceduralTerrain::CreateHole(const TerrainCell& cell) {
    CreateHole(cell, transform().localScale());
}

// Replaces one cell with a cup: a flat collar from the square's corners to an eight-sided rim, a
// wall going down and a floor. The cell's own triangles are flagged rather than erased, because
// erasing them would shift the entries that the next cup looks up.
void ProceduralTerrain::CreateHole(const TerrainCell& cell, const engine::Vector3& localScale) {
    if (cell.x < 0 || cell.y < 0 || cell.x >= size.x || cell.y >= size.y) {
        engine::Log::Error("ProceduralTerrain: no cup outside the grid");
        return;
    }
    const int L = static_cast<int>(vertices.size());
    const float a = static_cast<float>(cell.x) + 0.5f;
    const float b = static_cast<float>(cell.y) + 0.5f;
    const float r = holeRadius;
    const float d = holeDepth;
    // Each cell owns six consecutive entries: with 10 cells per row, cell (3, 2) is number 23 and
    // starts at entry 138.
    const auto first = static_cast<std::size_t>(6 * (cell.y * size.x + cell.x));
    std::array<int, 6> c{};
    for (std::size_t k = 0; k < 6; ++k) {
        c[k] = triangles[first + k];
        if (first + k < deleteTriangles.size()) {
            deleteTriangles[first + k] = true;
        }
    }
    // Dividing the radius by the scale keeps the cup round when cells are stretched: 0.05 at scale
    // 0.5 is 0.1 in local units. A zero scale counts as 1 to avoid dividing by zero.
    const float sx = localScale.x != 0.0f ? localScale.x : 1.0f;
    const float sz = localScale.z != 0.0f ? localScale.z : 1.0f;
    vertices.resize(static_cast<std::size_t>(L + kCupVertices));
    uv.resize(vertices.size());
    const auto uvAt = [&](float x, float z) {
        return engine::Vector2(x / static_cast<float>(size.x), z / static_cast<float>(size.y));
    };
    for (int k = 0; k < 8; ++k) {
        // Eight steps of 0.7853982 radians close the circle, starting on the +x side and turning
        // towards +z.
        const float angle = static_cast<float>(k) * 0.7853982f;
        const float x = a + std::cos(angle) * r / sx;
        const float z = b + std::sin(angle) * r / sz;
        vertices[static_cast<std::size_t>(L + k)] = engine::Vector3(x, 0.0f, z);
        // The floor vertex shares x and z with its rim vertex, so ApplyHeights shifts both equally
        // and the wall keeps its depth.
        vertices[static_cast<std::size_t>(L + 8 + k)] = engine::Vector3(x, -d, z);
        uv[static_cast<std::size_t>(L + k)] = uvAt(x, z);
        uv[static_cast<std::size_t>(L + 8 + k)] = uvAt(x, z);
    }
    vertices[static_cast<std::size_t>(L + 16)] = engine::Vector3(a, -d, b);
    uv[static_cast<std::size_t>(L + 16)] = uvAt(a, b);

    triangles.reserve(triangles.size() + kCupEntries);
    const auto add = [&](int p, int q, int s) {
        triangles.push_back(p);
        triangles.push_back(q);
        triangles.push_back(s);
    };
    // The remainder brings the last corner back to the start: rim point 8 is point 0.
    const auto top = [&](int m) { return L + (m % 8); };
    // Positions of the corners among the cell's six entries, going round in the same direction as
    // the rim: (+x, +z), (-x, +z), (-x, -z), (+x, -z), then the first again to close the loop.
    constexpr std::array<int, 5> kOrder{5, 1, 0, 2, 5};
    for (int l = 0; l < 4; ++l) {
        const int P = c[static_cast<std::size_t>(kOrder[static_cast<std::size_t>(l)])];
        const int Q = c[static_cast<std::size_t>(kOrder[static_cast<std::size_t>(l + 1)])];
        // Each corner fans out to the three rim points nearest it. The third triangle fills the
        // gap along the cell's edge to the next corner, so the collar meets the neighbouring cells
        // without a hole.
        add(P, top(2 * l), top(2 * l + 1));
        add(P, top(2 * l + 1), top(2 * l + 2));
        add(P, top(2 * l + 2), Q);
    }
    // Two triangles per side, wound so that the wall faces the cup's axis. The floor below is
    // wound to face up, like the plane.
    for (int k = 0; k < 8; ++k) {
        const int next = (k + 1) % 8;
        add(L + k, L + 8 + k, L + next);
        add(L + next, L + 8 + k, L + 8 + next);
    }
    for (int k = 0; k < 8; ++k) {
        add(L + 8 + k, L + 16, L + 8 + (k + 1) % 8);
    }
}

// Removes the cells that cups have replaced. Flags are set six at a time, so whole triangles go.
// Vertices are left in place, which keeps the remaining indexes valid.
void ProceduralTerrain::CleanPatches() {
    if (deleteTriangles.empty()) {
        return;
    }
    std::vector<int> kept;
    kept.reserve(triangles.size());
    for (std::size_t i = 0; i < triangles.size(); ++i) {
        // Entries beyond the flags belong to the cups and are kept.
        if (i >= deleteTriangles.size() || !deleteTriangles[i]) {
            kept.push_back(triangles[i]);
        }
    }
    triangles = std::move(kept);
    // Old flags would otherwise be applied to another green's triangles.
    deleteTriangles.clear();
}

// Fills pix with gray noise, the single source for both the relief and the overlay. The scale is
// the width of noise space the image spans: at scale 4 and 256 pixels, pixel 128 samples 2 beyond
// the origin.
void ProceduralTerrain::CreateNoise() {
    const int width = noise.x;
    const int height = noise.y;
    pix.assign(static_cast<std::size_t>(width * height), engine::Color::white());
    const auto perlin = noiseFunction ? noiseFunction : [](float x, float y) {
        return engine::Mathf::PerlinNoise(x, y);
    };
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const float n =
                perlin(origin.x + static_cast<float>(x) / static_cast<float>(width) * scale,
                       origin.y + scale * (static_cast<float>(y) / static_cast<float>(height)));
            pix[static_cast<std::size_t>(x + width * y)] = engine::Color(n, n, n, 1.0f);
        }
    }
    // Made before LimitNoiseToRadius runs, so this texture shows the noise without flattened
    // borders.
    noiseTex = ToTexture("noise", width, height, pix);
    if (debugNoise) {
        if (auto* renderer = GetComponent<engine::MeshRenderer>();
            renderer != nullptr && renderer->sharedMaterial()) {
            renderer->sharedMaterial()->SetTexture("_BaseMap", noiseTex);
        }
    }
}

// Fades the noise to 0.5 towards the border, which ApplyHeights turns into height 0. With 256
// pixels and a fill radius of 0.5, noise is untouched up to 64 pixels from the centre and gone at
// 128.
void ProceduralTerrain::LimitNoiseToRadius() {
    const int R = std::min(noise.x / 2, noise.y / 2);
    const int cx = noise.x / 2;
    const int cy = noise.y / 2;
    const float inner = noiseFillRadius * static_cast<float>(R);
    const float band = static_cast<float>(R) - inner;
    for (int y = 0; y < noise.y; ++y) {
        for (int x = 0; x < noise.x; ++x) {
            const float dx = static_cast<float>(x - cx);
            const float dy = static_cast<float>(y - cy);
            const float dist = std::sqrt(dx * dx + dy * dy);
            // Corners lie beyond the outer radius and are clamped to 1. When the fill radius
            // leaves no band, the change is a hard step, which avoids dividing by zero.
            const float t = band > 0.0f ? engine::Mathf::Clamp01((dist - inner) / band)
                                        : (dist >= inner ? 1.0f : 0.0f);
            // A cosine ease from 0 to 1 that is level at both ends, so the relief has no crease
            // there: t = 0 gives 0, 0.5 gives 0.5 and 1 gives 1.
            const float w = (std::cos((t + 1.0f) * engine::Mathf::PI) + 1.0f) / 2.0f;
            engine::Color& p = pix[static_cast<std::size_t>(x + noise.x * y)];
            const float v = engine::Mathf::Lerp(p.r, 0.5f, w);
            p = engine::Color(v, v, v, 1.0f);
        }
    }
}

void ProceduralTerrain::ApplyHeights() {
    if (pix.empty()) {
        return;
    }
    const int last = static_cast<int>(pix.size()) - 1;
    for (engine::Vector3& v : vertices) {
        // Dividing by size + 1 keeps the last column, at x = size.x, below noise.x; dividing by
        // size would run it into the next pixel row.
        const float u = v.x / static_cast<float>(size.x + 1) * static_cast<float>(noise.x);
        const float w = v.z / static_cast<float>(size.y + 1) * static_cast<float>(noise.y);
        const int index = std::clamp(static_cast<int>(u) + noise.x * static_cast<int>(w), 0, last);
        // Added to y rather than assigned, since cup floors already lie below zero. Noise of 0.5
        // is ground level: with maxHeight 2, a value of 0.75 raises the vertex by 0.5.
        v.y += pix[static_cast<std::size_t>(index)].r * maxHeight - maxHeight / 2.0f;
    }
}

// Paints the height overlay from the same pix values as the relief, then adds contour lines or a
// grid according to terrainLineMode.
void ProceduralTerrain::CreateHeightTexture() {
    const int W = noise.x;
    const auto count = static_cast<std::size_t>(W) * static_cast<std::size_t>(W);
    heightColors.assign(count, engine::Color::clear());
    float m = 0.0f;
    for (const engine::Color& p : pix) {
        m = std::max(m, p.r);
    }
    // A green without relief (or without noise) has one level everywhere.
    const auto level = [&](float g) { return m > 0.0f ? static_cast<int>(g / m * 256.0f) : 0; };
    const std::size_t n = std::min(pix.size(), count);
    for (std::size_t i = 0; i < n; ++i) {
        if (fullPlain) {
            heightColors[i] = engine::Color(1.0f, 1.0f, 1.0f, 0.0f);
        } else {
            heightColors[i] = heightGradient.Evaluate(static_cast<float>(level(pix[i].r)) / 256.0f)
                                  .WithAlpha(0.25f);
        }
    }
    const auto at = [&](int x, int y) -> engine::Color& {
        return heightColors[static_cast<std::size_t>(y) * static_cast<std::size_t>(W) +
                            static_cast<std::size_t>(x)];
    };
    if (terrainLineMode == TerrainLineMode::HeightLines) {
        // A flat green keeps its clear overlay: every pixel would be on the same line.
        if (!fullPlain) {
            for (std::size_t i = 0; i < n; ++i) {
                // Every sixteenth level becomes a white line, so levels 0, 16, 32 and so on up to
                // 256 are marked.
                if (level(pix[i].r) % 16 == 0) {
                    heightColors[i] = engine::Color(1.0f, 1.0f, 1.0f, 0.5f);
                }
            }
            // Averages each pixel with its neighbours to soften the lines. The outermost pixels
            // are skipped because their neighbourhood would reach outside the image.
            for (int y = 1; y < W - 1; ++y) {
                for (int x = 1; x < W - 1; ++x) {
                    engine::Color sum = engine::Color::clear();
                    for (int dy = -1; dy <= 1; ++dy) {
                        for (int dx = -1; dx <= 1; ++dx) {
                            sum += at(x + dx, y + dy);
                        }
                    }
                    at(x, y) = sum / 9.0f;
                }
            }
        }
    } else if (terrainLineMode == TerrainLineMode::Grid) {
        const engine::Color white = engine::Color::white();
        // One line every 64 pixels in both directions, three quarters white. Where two lines cross
        // the blend applies twice: a channel at 0 becomes 0.75, then 0.9375.
        for (int k = 0; k < W; k += 64) {
            for (int x = 0; x < W; ++x) {
                at(x, k) = at(x, k) * 0.25f + white * 0.75f;
            }
            for (int y = 0; y < W; ++y) {
                at(k, y) = at(k, y) * 0.25f + white * 0.75f;
            }
        }
    }
    heightTex = ToTexture("heightLines", W, W, heightColors);
    if (auto* renderer = GetComponent<engine::MeshRenderer>();
        renderer != nullptr && renderer->sharedMaterial()) {
        renderer->sharedMaterial()->SetTexture("_OverlayMap", heightTex);
    }
}

}  // namespace Tarsel
