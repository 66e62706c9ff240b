/*
 * Cuts a simple polygon into triangles by repeatedly clipping an ear, a convex corner whose
 * triangle holds no other remaining point. The signed area first settles the walking direction, so
 * the corner and inside tests can both assume counter-clockwise order. The result holds indices
 * into the caller's polygon.
 */
#include "platform/PolygonTriangulator.h"

#include <cmath>

namespace Tarsel::PolygonTriangulator {

namespace {

// Positive when the path o, a, b turns left: (0,0), (1,0), (0,1) gives 1.
float Cross(const engine::Vector2& o, const engine::Vector2& a, const engine::Vector2& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Shoelace sum, positive for counter-clockwise order. The first j is the last point, which closes
// the outline; the list must not be empty.
float SignedArea(const std::vector<engine::Vector2>& p) {
    float area = 0.0f;
    for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
        area += p[j].x * p[i].y - p[i].x * p[j].y;
    }
    return area * 0.5f;
}

// Expects a, b, c counter-clockwise. Points on an edge count as inside, so they block an ear.
bool Inside(const engine::Vector2& p, const engine::Vector2& a, const engine::Vector2& b,
            const engine::Vector2& c) {
    return Cross(a, b, p) >= 0.0f && Cross(b, c, p) >= 0.0f && Cross(c, a, p) >= 0.0f;
}

}  // namespace

std::vector<int> Triangulate(const std::vector<engine::Vector2>& polygon) {
    std::vector<int> triangles;
    const std::size_t n = polygon.size();
    if (n < 3) {
        return triangles;
    }
    const float area = SignedArea(polygon);
    if (area == 0.0f || !std::isfinite(area)) {
        return triangles;
    }
    // Walk the polygon counter-clockwise whatever its own order.
    std::vector<int> v(n);
    for (std::size_t i = 0; i < n; ++i) {
        v[i] = static_cast<int>(area > 0.0f ? i : n - 1 - i);
    }
    std::size_t guard = 2 * n;  // a polygon that is not simple would never run out of ears
    while (v.size() > 2 && guard-- > 0) {
        bool clipped = false;
        for (std::size_t i = 0; i < v.size(); ++i) {
            const int ia = v[(i + v.size() - 1) % v.size()];
            const int ib = v[i];
            const int ic = v[(i + 1) % v.size()];
            const auto& a = polygon[static_cast<std::size_t>(ia)];
            const auto& b = polygon[static_cast<std::size_t>(ib)];
            const auto& c = polygon[static_cast<std::size_t>(ic)];
            if (Cross(a, b, c) <= 0.0f) {
                continue;  // a reflex or flat corner is no ear
            }
            bool empty = true;
            for (int other : v) {
                if (other != ia && other != ib && other != ic &&
                    Inside(polygon[static_cast<std::size_t>(other)], a, b, c)) {
                    empty = false;
                    break;
                }
            }
            if (!empty) {
                continue;
            }
            // A counter-clockwise square 0, 1, 2, 3 gives {3, 0, 1}, loses corner 0, then gives
            // {3, 1, 2}.
            triangles.insert(triangles.end(), {ia, ib, ic});
            v.erase(v.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
            break;
        }
        // A full pass without an ear would repeat unchanged, so the triangles found so far are
        // returned.
        if (!clipped) {
            break;
        }
    }
    return triangles;
}

}  // namespace Tarsel::PolygonTriangulator
