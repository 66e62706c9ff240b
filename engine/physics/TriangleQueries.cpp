/*
 * Answers box, ray and moving-sphere queries against the triangles of height fields and mesh
 * colliders. For a box, ForEachIn takes triangles from the height field's cells, from the mesh's
 * grid when MeshGridServes agrees, or else from Bullet's processAllTriangles. RayHeightField clips
 * its ray to the field's bounds and tests two triangles per cell; RayMesh moves its segment into
 * the unscaled mesh and tests what the grid walk hands over. Both carry a nearest hit that shrinks
 * as they go, which lets the walks end early. RayMesh dereferences the mesh and its grid
 * unchecked, so MeshGridServes must hold before it is called. SweepSphereTriangle stands apart and
 * works on one bare triangle.
 */
#include "engine/physics/TriangleQueries.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <BulletCollision/CollisionShapes/btConcaveShape.h>
#include <BulletCollision/CollisionShapes/btTriangleCallback.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "engine/physics/CollisionShape.h"
#include "engine/physics/HeightFieldGeometry.h"
#include "engine/physics/MeshGrid.h"
#include "engine/physics/PrimitiveQueries.h"
#include "engine/physics/TriangleMeshGeometry.h"

namespace engine::triangles {

namespace {

// An absolute threshold, compared with lengths, squared lengths and dot products alike, so its
// effect depends on the size of the units passed in.
constexpr float kTiny = 1e-7f;
// Slack on barycentric weights. A ray or sphere aimed at the edge two triangles share then hits at
// least one of them instead of slipping between through rounding.
constexpr float kEdgeSlack = 1e-5f;

// A height field's triangles moved from the collider's frame into Bullet's centred one.
class Shifted : public btTriangleCallback {
public:
    // The wrapped callback is borrowed, so it has to outlive this object; ForEachIn keeps both
    // within one call.
    Shifted(const btVector3& shift, btTriangleCallback* out) : shift_(shift), out_(out) {}
    void processTriangle(btVector3* t, int part, int index) override {
        // The corners go into a fresh array, so the caller's triangle stays as it was. Part and
        // index pass through unchanged.
        btVector3 moved[3] = {t[0] - shift_, t[1] - shift_, t[2] - shift_};
        out_->processTriangle(moved, part, index);
    }

private:
    btVector3 shift_;
    btTriangleCallback* out_;
};

// Cells [first, last] along one axis of `count` samples spaced `spacing` that [lo, hi] covers;
// false when it covers none.
bool CellRange(float lo, float hi, float spacing, int count, int* first, int* last) {
    // A zero scale on this axis would divide by zero below, so it counts as covering nothing.
    if (spacing == 0.0f) {
        return false;
    }
    float a = lo / spacing;
    float b = hi / spacing;
    // A negative spacing reverses the order: lo = -6, hi = -2 with spacing -2 gives a = 3, b = 1,
    // swapped to 1..3.
    if (a > b) {
        std::swap(a, b);
    }
    // There is one cell fewer than samples, and the last sample starts none. With count = 5 the
    // cells are 0..3, so a range ending exactly at 4.0 floors to 4 and is pulled back to 3. The
    // count has to be at least 2.
    const float cells = static_cast<float>(count - 1);
    // Written as negated comparisons so that NaN fails them too and never reaches the casts to
    // int. Infinite ends are clamped before the cast.
    if (!(b >= 0.0f) || !(a <= cells)) {
        return false;
    }
    *first = static_cast<int>(std::floor(std::max(a, 0.0f)));
    *last = static_cast<int>(std::floor(std::min(b, cells)));
    *first = std::min(*first, count - 2);
    *last = std::min(*last, count - 2);
    return true;
}

// Scaled corners of one cell in the collider's frame. The first digit is the step in x, the second
// the step in z, so v01 to v10 is the diagonal both triangles share.
struct Cell {
    btVector3 v00, v01, v10, v11;
};

// Reads samples x + 1 and z + 1, so x and z may go no higher than the sample count less 2.
// Positions are multiplied out from the index rather than accumulated, so neighbouring cells get
// identical shared corners and leave no cracks.
Cell CellAt(const HeightFieldGeometry& field, const btVector3& s, int x, int z) {
    const float x0 = static_cast<float>(x) * s.x();
    const float x1 = static_cast<float>(x + 1) * s.x();
    const float z0 = static_cast<float>(z) * s.z();
    const float z1 = static_cast<float>(z + 1) * s.z();
    return {btVector3(x0, field.Height(x, z) * s.y(), z0),
            btVector3(x0, field.Height(x, z + 1) * s.y(), z1),
            btVector3(x1, field.Height(x + 1, z) * s.y(), z0),
            btVector3(x1, field.Height(x + 1, z + 1) * s.y(), z1)};
}

// Moller-Trumbore, both faces; the distance along the ray on a hit.
bool RayTriangle(const btVector3& o, const btVector3& d, const btVector3& a, const btVector3& b,
                 const btVector3& c, float* t) {
    // Solves o + t d = a + u e1 + v e2. With o = (0.25, 1, 0.25), d = (0, -1, 0) and corners
    // (0,0,0), (0,0,1), (1,0,0), det is 1, u and v are 0.25 and t is 1. A t behind the origin
    // comes out negative and still returns true; RayCell filters it with its lower bound.
    const btVector3 e1 = b - a;
    const btVector3 e2 = c - a;
    const btVector3 p = d.cross(e2);
    const float det = e1.dot(p);
    // Near zero means the ray runs parallel to the plane or the triangle has collapsed. Taking the
    // absolute value is what admits both faces.
    if (std::fabs(det) < 1e-12f) {
        return false;
    }
    const float inv = 1.0f / det;
    const btVector3 s = o - a;
    const float u = s.dot(p) * inv;
    if (u < -kEdgeSlack || u > 1.0f + kEdgeSlack) {
        return false;
    }
    const btVector3 q = s.cross(e1);
    const float v = d.dot(q) * inv;
    if (v < -kEdgeSlack || u + v > 1.0f + kEdgeSlack) {
        return false;
    }
    *t = e2.dot(q) * inv;
    return true;
}

// The field's upward face normal of a triangle (towards +y for a positive height scale).
btVector3 UpNormal(const btVector3& a, const btVector3& b, const btVector3& c, float heightScale) {
    // The winding can't be relied on, since mirroring x or z reverses it, so the sign is set from
    // the height scale instead. The result is not unit length; RayCell first needs its sign alone
    // and normalizes it on a hit.
    btVector3 n = (b - a).cross(c - a);
    if ((n.y() < 0.0f) == (heightScale >= 0.0f)) {
        n = -n;
    }
    return n;
}

// The nearest front-face hit on one cell's two triangles, nearer than *best.
bool RayCell(const HeightFieldGeometry& field, const btVector3& s, int x, int z, const btVector3& o,
             const btVector3& d, float lo, float* best, btVector3* normal) {
    const Cell cell = CellAt(field, s, x, z);
    // The same split and order as in HeightFieldTriangles, so that rays and box queries meet the
    // same surface.
    const btVector3* tris[2][3] = {{&cell.v00, &cell.v01, &cell.v10},
                                   {&cell.v10, &cell.v01, &cell.v11}};
    bool found = false;
    for (const auto& t : tris) {
        float at = 0.0f;
        // *best is both the cutoff coming in and the result going out, carried from cell to cell.
        // On equal distances the earlier triangle stays.
        if (!RayTriangle(o, d, *t[0], *t[1], *t[2], &at) || at < lo || at >= *best) {
            continue;
        }
        const btVector3 n = UpNormal(*t[0], *t[1], *t[2], s.y());
        // Skipped before *best is touched, so a back face can't hide a front face behind it.
        if (n.dot(d) >= 0.0f) {
            continue;  // the back of the ground
        }
        *best = at;
        *normal = n.normalized();
        found = true;
    }
    return found;
}

// Bullet's own ray-triangle test (the same arithmetic, tolerances and back-face rule as its ray
// against the tree), keeping the nearest hit.
class NearestMeshHit : public btTriangleRaycastCallback {
public:
    NearestMeshHit(const btVector3& from, const btVector3& to)
        : btTriangleRaycastCallback(from, to, kF_FilterBackfaces) {}
    // The base class stores the returned fraction as m_hitFraction and afterwards reports nearer
    // hits alone, so overwriting the previous hit is enough to keep the nearest.
    btScalar reportHit(const btVector3& normal, btScalar fraction, int, int index) override {
        hitNormal = normal;
        triangle = index;
        return fraction;
    }
    btVector3 hitNormal{0, 1, 0};
    // Stays -1 until something is hit; RayMesh tests this rather than the fraction, which starts
    // at 1.
    int triangle = -1;
};

// Smallest t in [0, 1] with |w + m t| = r, for |w| > r.
bool SphereTime(const btVector3& w, const btVector3& m, float r, float* t) {
    // Squaring gives a t² + 2 b t + c = 0, with b already halved. For w = (0, 3, 0), m = (0, -4,
    // 0), r = 1: a = 16, b = -12, c = 8, disc = 16 and t = (12 - 4) / 16 = 0.5, where the centre
    // is 1 away.
    const float a = m.dot(m);
    const float b = w.dot(m);
    const float c = w.dot(w) - r * r;
    // No movement, or movement that doesn't approach the point, can't bring a centre that starts
    // outside r into contact.
    if (a < kTiny || b >= 0.0f) {
        return false;
    }
    const float disc = b * b - a * c;
    if (disc < 0.0f) {
        return false;
    }
    // The smaller root is where the sphere first touches; the larger is where it leaves.
    const float at = (-b - std::sqrt(disc)) / a;
    if (at < 0.0f || at > 1.0f) {
        return false;
    }
    *t = at;
    return true;
}

}  // namespace

void HeightFieldTriangles(const HeightFieldGeometry& field, const btVector3& s, const btVector3& lo,
                          const btVector3& hi, btTriangleCallback* callback) {
    int x0 = 0;
    int x1 = 0;
    int z0 = 0;
    int z1 = 0;
    if (!CellRange(lo.x(), hi.x(), s.x(), field.samplesX(), &x0, &x1) ||
        !CellRange(lo.z(), hi.z(), s.z(), field.samplesZ(), &z0, &z1)) {
        return;
    }
    const float below = std::min(lo.y(), hi.y());
    const float above = std::max(lo.y(), hi.y());
    // Triangles are numbered by rows of cells, not of samples. With 5 samples in x, cell (1, 2)
    // owns triangles 2 * (2 * 4 + 1) = 18 and 19.
    const int rowCells = field.samplesX() - 1;
    for (int z = z0; z <= z1; ++z) {
        for (int x = x0; x <= x1; ++x) {
            Cell cell = CellAt(field, s, x, z);
            const float low = std::min({cell.v00.y(), cell.v01.y(), cell.v10.y(), cell.v11.y()});
            const float high = std::max({cell.v00.y(), cell.v01.y(), cell.v10.y(), cell.v11.y()});
            // Culls by the cell's whole height range, so a cell that passes sends both triangles
            // even if one misses the box. Merely touching the box counts as overlap.
            if (low > above || high < below) {
                continue;
            }
            const int index = 2 * (z * rowCells + x);
            btVector3 first[3] = {cell.v00, cell.v01, cell.v10};
            callback->processTriangle(first, 0, index);
            btVector3 second[3] = {cell.v10, cell.v01, cell.v11};
            callback->processTriangle(second, 0, index + 1);
        }
    }
}

void ForEachIn(const CollisionShape& shape, const btVector3& lo, const btVector3& hi,
               btTriangleCallback* callback) {
    if (shape.kind() == ShapeKind::HeightField && shape.heightField() != nullptr) {
        // The box arrives in Bullet's centred frame and the cells lie in the collider's, so the
        // shift is added going in and Shifted subtracts it coming out. With a shift of 8 in x, a
        // box over -1..1 searches 7..9, and a corner at 8 is reported at 0.
        const btVector3& shift = shape.bulletOffset().getOrigin();
        Shifted shifted(shift, callback);
        HeightFieldTriangles(*shape.heightField(), shape.scale(), lo + shift, hi + shift, &shifted);
        return;
    }
    if (MeshGridServes(shape)) {
        // As Bullet's scaled tree does it: the box into the unscaled mesh (a negative scale swaps
        // its ends), the triangles out scaled.
        const btVector3& s = shape.scale();
        // MeshGridServes has ruled out zero and non-finite scales, so these divisions are defined.
        const btVector3 inverse(1.0f / s.x(), 1.0f / s.y(), 1.0f / s.z());
        btVector3 from;
        btVector3 to;
        for (int i = 0; i < 3; ++i) {
            // With s = -2, lo = 2 and hi = 6, from becomes 6 * -0.5 = -3 and to becomes 2 * -0.5 =
            // -1, still in ascending order.
            from[i] = (s[i] >= 0.0f ? lo[i] : hi[i]) * inverse[i];
            to[i] = (s[i] <= 0.0f ? lo[i] : hi[i]) * inverse[i];
        }
        const TriangleMeshGeometry& mesh = *shape.mesh();
        const std::vector<btVector3>& vertices = mesh.vertices();
        const int* corners = mesh.triangles().data();
        mesh.grid()->ForEachOverlapping(from, to, [&](int index) {
            const int* k = corners + 3 * index;
            btVector3 t[3] = {vertices[k[0]] * s, vertices[k[1]] * s, vertices[k[2]] * s};
            callback->processTriangle(t, 0, index);
        });
        return;
    }
    // An unchecked cast: a shape that gets here must have a concave Bullet form. The box goes in
    // as it came, since Bullet works in its own centred frame.
    static_cast<const btConcaveShape*>(shape.bullet())->processAllTriangles(callback, lo, hi);
}

// Both grid queries divide by the scale, hence the demand for finite, non-zero components.
// Negative ones are allowed.
bool MeshGridServes(const CollisionShape& shape) {
    const btVector3& s = shape.scale();
    return shape.kind() == ShapeKind::TriangleMesh && shape.mesh() != nullptr &&
           shape.mesh()->grid() != nullptr && s.x() != 0.0f && s.y() != 0.0f && s.z() != 0.0f &&
           std::isfinite(s.x()) && std::isfinite(s.y()) && std::isfinite(s.z());
}

bool RayMesh(const CollisionShape& shape, const btTransform& frame, const btVector3& from,
             const btVector3& to, float* fraction, btVector3* normal, int* triangle) {
    // The segment into the unscaled mesh, with Bullet's own operations.
    const btTransform toLocal = frame.inverse();
    const btVector3& s = shape.scale();
    // A transform and a per-axis division keep ratios along a line, so a fraction found between a
    // and b holds unchanged between from and to.
    const btVector3 a = (toLocal * from) / s;
    const btVector3 b = (toLocal * to) / s;
    const TriangleMeshGeometry& mesh = *shape.mesh();
    const std::vector<btVector3>& vertices = mesh.vertices();
    const int* corners = mesh.triangles().data();
    // The segment's bounds, used to turn away triangles cheaply before the full ray test.
    btVector3 lo = a;
    lo.setMin(b);
    btVector3 hi = a;
    hi.setMax(b);
    const MeshGrid& grid = *mesh.grid();
    NearestMeshHit nearest(a, b);
    grid.WalkSegment(a, b, [&](const std::int32_t* first, const std::int32_t* last) {
        for (const std::int32_t* it = first; it != last; ++it) {
            if (!grid.Reaches(*it, lo, hi)) {
                continue;  // most of a cell's triangles, for a ray straight down
            }
            const int* k = corners + 3 * *it;
            btVector3 t[3] = {vertices[k[0]], vertices[k[1]], vertices[k[2]]};
            nearest.processTriangle(t, 0, *it);
        }
        // Tells the walk how far the nearest hit is so far. The 2 lies past the segment's end at
        // 1, so it can't be taken for a hit.
        return nearest.triangle >= 0 ? nearest.m_hitFraction : 2.0f;
    });
    if (nearest.triangle < 0) {
        return false;
    }
    *fraction = nearest.m_hitFraction;
    *normal = frame.getBasis() * nearest.hitNormal;
    *triangle = nearest.triangle;
    return true;
}

bool RayHeightField(const HeightFieldGeometry& field, const btVector3& s, const btVector3& o,
                    const btVector3& d, float maxDistance, float* distance, btVector3* normal) {
    if (!std::isfinite(o.x()) || !std::isfinite(o.y()) || !std::isfinite(o.z()) ||
        !std::isfinite(d.x()) || !std::isfinite(d.y()) || !std::isfinite(d.z())) {
        return false;  // the cell walk needs a place to start and a way to go
    }
    // The far corner of the grid, negative on a mirrored axis, which is why the bounds below sort
    // it against 0.
    const float xEnd = static_cast<float>(field.samplesX() - 1) * s.x();
    const float zEnd = static_cast<float>(field.samplesZ() - 1) * s.z();
    const float yA = field.minHeight() * s.y();
    const float yB = field.maxHeight() * s.y();
    // A flat field would give a box of no height; this margin gives it some and keeps rays along
    // the border from being clipped away by rounding. It also loosens the distance comparisons
    // below.
    const float slack = 1e-3f;
    const btVector3 lo(std::min(0.0f, xEnd) - slack, std::min(yA, yB) - slack,
                       std::min(0.0f, zEnd) - slack);
    const btVector3 hi(std::max(0.0f, xEnd) + slack, std::max(yA, yB) + slack,
                       std::max(0.0f, zEnd) + slack);
    float t0 = 0.0f;
    float t1 = 0.0f;
    const bool vertical = d.x() == 0.0f && d.z() == 0.0f && std::fabs(d.y()) >= 1e-12f;
    if (!primitive::ClipRayToBox(o, d, lo, hi, maxDistance, &t0, &t1)) {
        return false;
    }
    // The cutoff reaches slightly past the clipped exit, so a hit right on the boundary still
    // counts, but never past maxDistance. RayCell lowers best, while limit keeps the starting
    // value for the walk's end test.
    float best = std::min(maxDistance, t1 + slack);
    const float limit = best;
    bool found = false;
    // The negated form also sends zero and NaN scales this way, where CellRange rejects them.
    if (!(s.x() > 0.0f) || !(s.z() > 0.0f)) {
        // A mirrored grid: every cell under the clipped ray.
        const btVector3 a = o + d * t0;
        const btVector3 b = o + d * t1;
        int x0 = 0;
        int x1 = 0;
        int z0 = 0;
        int z1 = 0;
        if (!CellRange(std::min(a.x(), b.x()), std::max(a.x(), b.x()), s.x(), field.samplesX(), &x0,
                       &x1) ||
            !CellRange(std::min(a.z(), b.z()), std::max(a.z(), b.z()), s.z(), field.samplesZ(), &z0,
                       &z1)) {
            return false;
        }
        for (int z = z0; z <= z1; ++z) {
            for (int x = x0; x <= x1; ++x) {
                // RayCell stands before the || so that it runs even after a hit. Cells come in no
                // useful order here, so none may be skipped.
                found = RayCell(field, s, x, z, o, d, 0.0f, &best, normal) || found;
            }
        }
    } else {
        // Walk the cells the ray's shadow on the grid crosses, nearest first.
        const int lastX = field.samplesX() - 2;
        const int lastZ = field.samplesZ() - 2;
        const btVector3 start = o + d * t0;
        // Grid coordinates, one unit per cell: x = 7 with a spacing of 2 gives 3.5, which is cell
        // 3.
        const float gx = start.x() / s.x();
        const float gz = start.z() / s.z();
        if (vertical) {
            // Straight up or down: the one cell under the ray, where the walk would stop.
            const int x = std::clamp(static_cast<int>(std::floor(gx)), 0, lastX);
            // The bounds are widened by the slack, so the start can lie just outside the grid or
            // on its last sample; clamping picks the border cell.
            const int z = std::clamp(static_cast<int>(std::floor(gz)), 0, lastZ);
            if (RayCell(field, s, x, z, o, d, 0.0f, &best, normal)) {
                *distance = best;
                return true;
            }
            return false;
        }
        // The direction is divided by the spacing as well, so the walk steps in cells while its
        // parameter remains the distance along the ray, comparable with best and limit.
        CellWalk walk(t0, gx, gz, d.x() / s.x(), d.z() / s.z(),
                      std::clamp(static_cast<int>(std::floor(gx)), 0, lastX),
                      std::clamp(static_cast<int>(std::floor(gz)), 0, lastZ));
        for (;;) {
            const float leave = std::min(walk.Leave(), limit);
            found = RayCell(field, s, walk.ix, walk.iz, o, d, 0.0f, &best, normal) || found;
            // A hit no farther than this cell's exit can't be beaten by cells entered later. One
            // found beyond the exit, which the edge slack permits, is kept while the walk goes on
            // to the next cell.
            if ((found && best <= leave + slack) || leave >= limit) {
                break;
            }
            walk.Step();
            if (walk.ix < 0 || walk.ix > lastX || walk.iz < 0 || walk.iz > lastZ) {
                break;
            }
        }
    }
    if (found) {
        *distance = best;
    }
    return found;
}

bool SweepSphereTriangle(const btVector3& from, const btVector3& motion, float r,
                         const btVector3& a, const btVector3& b, const btVector3& c, float* t,
                         btVector3* normal) {
    btVector3 n = (b - a).cross(c - a);
    const float area = n.length();
    // The cross product's length is twice the area. A collapsed triangle has no usable normal, so
    // it is skipped along with its edges and corners.
    if (area <= kTiny) {
        return false;
    }
    n /= area;
    primitive::TriangleFeature feature;
    const btVector3 closest = primitive::ClosestPointOnTriangle(from, a, b, c, &feature);
    const btVector3 away = from - closest;
    const float gap = away.length();
    // With the centre practically on the triangle there is no direction away from the closest
    // point, so the face normal opposing the motion stands in.
    if (gap < r) {
        // Already overlapping: a hit at once only when moving further in.
        const btVector3 out = gap > kTiny ? away / gap : (n.dot(motion) <= 0.0f ? n : -n);
        if (out.dot(motion) >= 0.0f) {
            return false;
        }
        *t = 0.0f;
        *normal = out;
        return true;
    }
    // The face first: where the sphere meets the plane inside the triangle nothing else is met
    // earlier.
    float side = (from - a).dot(n);
    // Turns the normal towards the centre's side, so the triangle is solid from both faces.
    if (side < 0.0f) {
        n = -n;
        side = -side;
    }
    const float into = -motion.dot(n);
    // When the centre is nearer the plane than r, the sphere already cuts the plane outside the
    // triangle, so first contact can only be on the border.
    if (side >= r) {
        if (into <= kTiny) {
            return false;  // clear of the plane and not closing on it
        }
        // Starting 3 from the plane with r = 1 and closing by 4 over the motion, contact comes at
        // (3 - 1) / 4 = 0.5.
        const float at = (side - r) / into;
        if (at > 1.0f) {
            return false;
        }
        // The sphere's point nearest the plane at that moment; its barycentric weights tell
        // whether it lands inside the triangle.
        const btVector3 touch = from + motion * at - n * r;
        const btVector3 w = primitive::Barycentric(touch, a, b, c);
        if (w.x() >= -kEdgeSlack && w.y() >= -kEdgeSlack && w.z() >= -kEdgeSlack) {
            *t = at;
            *normal = n;
            return true;
        }
    }
    // Otherwise an edge or a corner.
    float best = 2.0f;
    btVector3 bestNormal(0, 0, 0);
    const btVector3* corners[3] = {&a, &b, &c};
    // Taking each corner as the start of one edge covers three edges and three corners in a single
    // loop.
    for (int i = 0; i < 3; ++i) {
        const btVector3& p = *corners[i];
        const btVector3& q = *corners[(i + 1) % 3];
        const btVector3 e = q - p;
        const float length = e.length();
        const btVector3 w = from - p;
        if (length > kTiny) {
            // Across the edge's line, where the sphere's centre comes within r of it. Taken
            // across first, so that a long edge loses no precision to products of its length.
            const btVector3 d = e / length;
            const float wd = w.dot(d);
            const float md = motion.dot(d);
            const btVector3 wAcross = w - d * wd;
            const btVector3 mAcross = motion - d * md;
            const float qa = mAcross.dot(mAcross);
            const float qb = wAcross.dot(mAcross);
            const float qc = wAcross.dot(wAcross) - r * r;
            // Motion along the edge meets nothing but its ends, which the corner test handles. If
            // the sphere already overlaps the edge's endless line beyond its ends, qc is negative,
            // the root falls below 0 and is refused.
            if (qa > kTiny && qb < 0.0f) {
                const float disc = qb * qb - qa * qc;
                if (disc >= 0.0f) {
                    const float at = (-qb - std::sqrt(disc)) / qa;
                    // Position of the contact as a fraction of the edge; outside 0..1 the line is
                    // touched beyond the edge and a corner must decide.
                    const float along = (wd + md * at) / length;
                    if (at >= 0.0f && at < best && along >= 0.0f && along <= 1.0f) {
                        best = at;
                        bestNormal = (wAcross + mAcross * at) / r;
                    }
                }
            }
        }
        float at = 0.0f;
        // SphereTime wants a start outside r. The overlap branch has already returned for gap < r,
        // and no corner is nearer than the closest point.
        if (SphereTime(w, motion, r, &at) && at < best) {
            best = at;
            bestNormal = (w + motion * at) / r;
        }
    }
    // Covers both the untouched 2 and edge times past the end of the motion, which the loop does
    // not cap.
    if (best > 1.0f) {
        return false;
    }
    *t = best;
    *normal = bestNormal.normalized();
    return true;
}

}  // namespace engine::triangles
