#pragma once

#include <vector>

#include "engine/math/Vector2.h"

namespace Tarsel::PolygonTriangulator {

// Triangles (three indices each) covering a simple polygon, by ear clipping; either winding.
// Fewer than three points, or a polygon with no area, give none.
std::vector<int> Triangulate(const std::vector<engine::Vector2>& polygon);

}  // namespace Tarsel::PolygonTriangulator
