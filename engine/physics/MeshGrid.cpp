#include "engine/physics/MeshGrid.h"

namespace engine {

namespace {

// How far a triangle's bounds are grown, as a share of a cell and of the triangle's own size:
// well above the rounding of a cell walk and the edge tolerance of the ray test (a ten-thousandth
// of the triangle's height).
constexpr float kCellSlack = 1e-3f;
constexpr float kTriangleSlack = 1e-3f;
// Grids with more cells than this many per triangle are not worth their memory.
constexpr std::size_t kMaxCellsPerTriangleCount = 4;
// Cells along the longer side at most (their numbers are kept in 16 bits).
constexpr float kMaxCellsPerSide = 4096.0f;

}  // namespace

std::unique_ptr<MeshGrid> MeshGrid::Build(const std::vector<btVector3>& vertices,
                                          const std::vector<int>& triangles) {
    const std::size_t count = triangles.size() / 3;
    if (count == 0 || vertices.empty()) {
        return nullptr;
    }
    std::unique_ptr<MeshGrid> grid(new MeshGrid());
    grid->bounds_.resize(count);
    float minX = std::numeric_limits<float>::max();
    float minZ = minX;
    float maxX = -minX;
    float maxZ = -minX;
    float largest = 0.0f;
    for (std::size_t t = 0; t < count; ++t) {
        Bounds& b = grid->bounds_[t];
        const btVector3& a = vertices[triangles[3 * t]];
        for (int k = 0; k < 3; ++k) {
            b.lo[k] = a[k];
            b.hi[k] = a[k];
        }
        for (int j = 1; j < 3; ++j) {
            const btVector3& v = vertices[triangles[3 * t + j]];
            for (int k = 0; k < 3; ++k) {
                b.lo[k] = std::min(b.lo[k], v[k]);
                b.hi[k] = std::max(b.hi[k], v[k]);
            }
        }
        minX = std::min(minX, b.lo[0]);
        maxX = std::max(maxX, b.hi[0]);
        minZ = std::min(minZ, b.lo[2]);
        maxZ = std::max(maxZ, b.hi[2]);
        largest = std::max({largest, b.hi[0] - b.lo[0], b.hi[1] - b.lo[1], b.hi[2] - b.lo[2]});
    }
    const float extentX = maxX - minX;
    const float extentZ = maxZ - minZ;
    if (!std::isfinite(extentX) || !std::isfinite(extentZ) || !std::isfinite(largest)) {
        return nullptr;  // spans past what a float holds: no cell size fits
    }
    const float longest = std::max({extentX, extentZ, 1e-3f});
    // About one triangle per cell over the footprint; never so fine that a thin footprint gets
    // more cells along it than the mesh has triangles.
    const float footprint = std::max(extentX, 1e-6f) * std::max(extentZ, 1e-6f);
    float cell = std::sqrt(footprint / static_cast<float>(count));
    cell = std::max({cell, longest / static_cast<float>(count), longest / kMaxCellsPerSide, 1e-4f});
    const float slack = kCellSlack * cell + kTriangleSlack * largest;
    grid->cell_ = cell;
    grid->inverse_ = 1.0f / cell;
    grid->originX_ = minX - 2.0f * slack;
    grid->originZ_ = minZ - 2.0f * slack;
    const float spanX = extentX + 4.0f * slack;
    const float spanZ = extentZ + 4.0f * slack;
    const float alongX = spanX * grid->inverse_;
    const float alongZ = spanZ * grid->inverse_;
    constexpr auto kMost = static_cast<float>(std::numeric_limits<std::int16_t>::max() - 1);
    if (!(alongX < kMost && alongZ < kMost)) {
        return nullptr;
    }
    grid->cellsX_ = static_cast<int>(alongX) + 1;
    grid->cellsZ_ = static_cast<int>(alongZ) + 1;
    const std::size_t cells = static_cast<std::size_t>(grid->cellsX_) * grid->cellsZ_;
    if (cells > kMaxCellsPerTriangleCount * count + 64) {
        return nullptr;
    }

    // Count, then fill: one flat list, each cell's triangles in triangle order.
    std::vector<std::uint32_t> counts(cells + 1, 0);
    std::size_t total = 0;
    const std::size_t limit = static_cast<std::size_t>(kMaxCellsPerTriangle) * count;
    auto range = [&grid](const Bounds& b, int* x0, int* x1, int* z0, int* z1) {
        *x0 = grid->CellX(b.lo[0] - b.grow);
        *x1 = grid->CellX(b.hi[0] + b.grow);
        *z0 = grid->CellZ(b.lo[2] - b.grow);
        *z1 = grid->CellZ(b.hi[2] + b.grow);
    };
    for (std::size_t t = 0; t < count; ++t) {
        Bounds& b = grid->bounds_[t];
        const float size = std::max({b.hi[0] - b.lo[0], b.hi[1] - b.lo[1], b.hi[2] - b.lo[2]});
        b.grow = kCellSlack * cell + kTriangleSlack * size;
        int x0 = 0;
        int x1 = 0;
        int z0 = 0;
        int z1 = 0;
        range(b, &x0, &x1, &z0, &z1);
        b.firstX = static_cast<std::int16_t>(x0);
        b.firstZ = static_cast<std::int16_t>(z0);
        total += static_cast<std::size_t>(x1 - x0 + 1) * static_cast<std::size_t>(z1 - z0 + 1);
        if (total > limit) {
            return nullptr;
        }
        for (int z = z0; z <= z1; ++z) {
            for (int x = x0; x <= x1; ++x) {
                const std::size_t at = static_cast<std::size_t>(z) * grid->cellsX_ + x;
                if (++counts[at] > static_cast<std::uint32_t>(kMaxPerCell)) {
                    return nullptr;
                }
            }
        }
    }
    const auto occupied = static_cast<std::size_t>(
        std::count_if(counts.begin(), counts.end(), [](std::uint32_t n) { return n > 0; }));
    if (total > static_cast<std::size_t>(kMaxMeanPerCell) * occupied) {
        return nullptr;  // layered: columns of triangles over each other
    }
    grid->offsets_.assign(cells + 1, 0);
    for (std::size_t c = 0; c < cells; ++c) {
        grid->offsets_[c + 1] = grid->offsets_[c] + counts[c];
    }
    grid->items_.resize(total);
    std::vector<std::uint32_t> fill(grid->offsets_.begin(), grid->offsets_.end() - 1);
    for (std::size_t t = 0; t < count; ++t) {
        const Bounds& b = grid->bounds_[t];
        int x0 = 0;
        int x1 = 0;
        int z0 = 0;
        int z1 = 0;
        range(b, &x0, &x1, &z0, &z1);
        for (int z = z0; z <= z1; ++z) {
            for (int x = x0; x <= x1; ++x) {
                const std::size_t at = static_cast<std::size_t>(z) * grid->cellsX_ + x;
                grid->items_[fill[at]++] = static_cast<std::int32_t>(t);
            }
        }
    }
    return grid;
}

}  // namespace engine
