#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include <LinearMath/btVector3.h>

namespace engine {

// The cells of a grid of unit cells that a line crosses, nearest first: the line is at cell
// position (gx, gz), in cell (ix, iz), at parameter t and moves (dx, dz) cells per unit of it.
struct CellWalk {
    CellWalk(float t, float gx, float gz, float dx, float dz, int cellX, int cellZ)
        : ix(cellX),
          iz(cellZ),
          stepX(dx > 0.0f ? 1 : -1),
          stepZ(dz > 0.0f ? 1 : -1),
          nextX(Crossing(t, gx, dx, cellX)),
          nextZ(Crossing(t, gz, dz, cellZ)),
          deltaX(std::fabs(dx) > kStill ? std::fabs(1.0f / dx) : kNever),
          deltaZ(std::fabs(dz) > kStill ? std::fabs(1.0f / dz) : kNever) {}

    // Where the line leaves the current cell.
    float Leave() const { return std::min(nextX, nextZ); }
    // Into the next cell.
    void Step() {
        if (nextX < nextZ) {
            ix += stepX;
            nextX += deltaX;
        } else {
            iz += stepZ;
            nextZ += deltaZ;
        }
    }

    int ix;
    int iz;

private:
    static constexpr float kStill = 1e-12f;
    static constexpr float kNever = std::numeric_limits<float>::infinity();
    static float Crossing(float t, float g, float d, int cell) {
        if (!(std::fabs(d) > kStill)) {
            return kNever;
        }
        return t + (static_cast<float>(cell + (d > 0.0f ? 1 : 0)) - g) / d;
    }

    int stepX;
    int stepZ;
    float nextX;
    float nextZ;
    float deltaX;
    float deltaZ;
};

// A flat grid over a terrain-like mesh's triangles in the mesh's own x-z plane, for the queries
// the ball asks every step: the triangles in a small box, and a ray that is mostly vertical.
// Each cell lists the triangles whose bounds (grown a little, so that points on a cell's border
// and hits on a triangle's edge stay inside) reach into it. Immutable once built.
class MeshGrid {
public:
    // Cells that would hold more triangles than this say the mesh is not terrain-like (a cup
    // cut in a green puts about 70 in the cell around it).
    static constexpr int kMaxPerCell = 192;
    // Nor is one whose triangles reach into more cells than this many each on average, or whose
    // cells that hold any hold more than this many on average.
    static constexpr int kMaxCellsPerTriangle = 16;
    static constexpr int kMaxMeanPerCell = 12;

    // Null when the mesh does not lie flat enough for a grid in x-z to pay (a wall, a trunk):
    // the bounding-volume tree serves it then.
    static std::unique_ptr<MeshGrid> Build(const std::vector<btVector3>& vertices,
                                           const std::vector<int>& triangles);

    int cellsX() const { return cellsX_; }
    int cellsZ() const { return cellsZ_; }
    float cellSize() const { return cell_; }
    // Where cell (0, 0) starts in x and z.
    float originX() const { return originX_; }
    float originZ() const { return originZ_; }
    // Triangle references over all cells.
    std::size_t entries() const { return items_.size(); }

    // Calls visit(triangle) once for every triangle whose bounds overlap [lo, hi] (mesh frame,
    // unscaled, bounds closed).
    template <typename Visit>
    void ForEachOverlapping(const btVector3& lo, const btVector3& hi, Visit&& visit) const;

    // Walks the cells the segment from -> to crosses in x-z, nearest first, handing each cell's
    // triangles to visit(first, last) (a range of triangle indices, a triangle may come again in
    // a later cell); visit returns the nearest hit's fraction along the segment so far (above 1
    // for none). Stops once that hit lies before the next cell.
    template <typename Visit>
    void WalkSegment(const btVector3& from, const btVector3& to, Visit&& visit) const;

    // Whether a triangle's bounds, grown as they are for the cells, reach into [lo, hi]: a
    // triangle that does not cannot be met by a segment inside that box.
    bool Reaches(int triangle, const btVector3& lo, const btVector3& hi) const {
        const Bounds& b = bounds_[triangle];
        return b.lo[0] - b.grow <= hi.x() && b.hi[0] + b.grow >= lo.x() &&
               b.lo[1] - b.grow <= hi.y() && b.hi[1] + b.grow >= lo.y() &&
               b.lo[2] - b.grow <= hi.z() && b.hi[2] + b.grow >= lo.z();
    }

private:
    // One cache line each: a cell's triangles are read from all over the mesh.
    struct alignas(32) Bounds {
        float lo[3];
        float hi[3];
        float grow;           // how far past them the cells take it
        std::int16_t firstX;  // the first cell its grown bounds reach into (under 4,200 a side)
        std::int16_t firstZ;
    };

    MeshGrid() = default;

    // The cell a coordinate falls in, clamped to the grid (the value must not be NaN).
    int CellX(float x) const { return Cell(x - originX_, cellsX_); }
    int CellZ(float z) const { return Cell(z - originZ_, cellsZ_); }
    int Cell(float offset, int count) const {
        const float at = std::clamp(offset * inverse_, 0.0f, static_cast<float>(count - 1));
        return static_cast<int>(at);
    }

    float originX_ = 0.0f;
    float originZ_ = 0.0f;
    float cell_ = 1.0f;
    float inverse_ = 1.0f;
    int cellsX_ = 0;
    int cellsZ_ = 0;
    std::vector<std::uint32_t> offsets_;  // cellsX * cellsZ + 1, row by row along x
    std::vector<std::int32_t> items_;
    std::vector<Bounds> bounds_;
};

template <typename Visit>
void MeshGrid::ForEachOverlapping(const btVector3& lo, const btVector3& hi, Visit&& visit) const {
    // Written so that a NaN bound fails it.
    if (!(lo.x() <= hi.x() && lo.y() <= hi.y() && lo.z() <= hi.z())) {
        return;
    }
    const float endX = originX_ + cell_ * static_cast<float>(cellsX_);
    const float endZ = originZ_ + cell_ * static_cast<float>(cellsZ_);
    if (hi.x() < originX_ || lo.x() > endX || hi.z() < originZ_ || lo.z() > endZ) {
        return;
    }
    const int x0 = CellX(lo.x());
    const int x1 = CellX(hi.x());
    const int z0 = CellZ(lo.z());
    const int z1 = CellZ(hi.z());
    for (int z = z0; z <= z1; ++z) {
        for (int x = x0; x <= x1; ++x) {
            const std::size_t cell = static_cast<std::size_t>(z) * cellsX_ + x;
            for (std::uint32_t i = offsets_[cell]; i < offsets_[cell + 1]; ++i) {
                const int triangle = items_[i];
                const Bounds& b = bounds_[triangle];
                // Once each: only from the first cell both ranges share.
                if (x != std::max<int>(b.firstX, x0) || z != std::max<int>(b.firstZ, z0)) {
                    continue;
                }
                if (b.lo[0] <= hi.x() && b.hi[0] >= lo.x() && b.lo[1] <= hi.y() &&
                    b.hi[1] >= lo.y() && b.lo[2] <= hi.z() && b.hi[2] >= lo.z()) {
                    visit(triangle);
                }
            }
        }
    }
}

template <typename Visit>
void MeshGrid::WalkSegment(const btVector3& from, const btVector3& to, Visit&& visit) const {
    if (!std::isfinite(from.x()) || !std::isfinite(from.z()) || !std::isfinite(to.x()) ||
        !std::isfinite(to.z())) {
        return;
    }
    // Clip the segment's shadow to the grid.
    const float dx = to.x() - from.x();
    const float dz = to.z() - from.z();
    float s0 = 0.0f;
    float s1 = 1.0f;
    auto clip = [&s0, &s1](float start, float delta, float lo, float hi) {
        if (delta == 0.0f) {
            return start >= lo && start <= hi;
        }
        float a = (lo - start) / delta;
        float b = (hi - start) / delta;
        if (a > b) {
            std::swap(a, b);
        }
        s0 = std::max(s0, a);
        s1 = std::min(s1, b);
        return s0 <= s1;
    };
    if (!clip(from.x(), dx, originX_, originX_ + cell_ * static_cast<float>(cellsX_)) ||
        !clip(from.z(), dz, originZ_, originZ_ + cell_ * static_cast<float>(cellsZ_))) {
        return;
    }
    const float gx = (from.x() + dx * s0 - originX_) * inverse_;
    const float gz = (from.z() + dz * s0 - originZ_) * inverse_;
    CellWalk walk(s0, gx, gz, dx * inverse_, dz * inverse_, CellX(from.x() + dx * s0),
                  CellZ(from.z() + dz * s0));
    for (;;) {
        const float leave = std::min(walk.Leave(), s1);
        const std::size_t cell = static_cast<std::size_t>(walk.iz) * cellsX_ + walk.ix;
        const std::int32_t* items = items_.data();
        const float best = visit(items + offsets_[cell], items + offsets_[cell + 1]);
        if (best <= leave || leave >= s1) {
            return;
        }
        walk.Step();
        if (walk.ix < 0 || walk.ix >= cellsX_ || walk.iz < 0 || walk.iz >= cellsZ_) {
            return;
        }
    }
}

}  // namespace engine
