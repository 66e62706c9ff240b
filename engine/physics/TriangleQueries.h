#pragma once

#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

class btTriangleCallback;

// Queries on the triangles of concave shapes that the step asks many times per frame, answered
// here rather than through Bullet's generic paths: a height field's triangles come straight from
// its grid, a ray walks its cells, and a sphere sweeps against triangles in closed form.
namespace engine {

class CollisionShape;
class HeightFieldGeometry;
class TriangleMeshGeometry;

namespace triangles {

// Every triangle of a mesh or height field that may overlap [lo, hi], given in the frame the
// shape's Bullet form is centred in (the collider's frame times bulletOffset()).
void ForEachIn(const CollisionShape& shape, const btVector3& lo, const btVector3& hi,
               btTriangleCallback* callback);

// A height field's triangles over [lo, hi] in the collider's frame (first sample at the origin):
// each cell (x, z) is split along its diagonal from (x, z + 1) to (x + 1, z), as Bullet splits it.
void HeightFieldTriangles(const HeightFieldGeometry& field, const btVector3& scale,
                          const btVector3& lo, const btVector3& hi, btTriangleCallback* callback);

// The nearest front-face hit of a ray (unit dir, collider frame) on a height field within
// maxDistance: walks the cells under the ray, so a ray costs what the cells it crosses cost.
bool RayHeightField(const HeightFieldGeometry& field, const btVector3& scale,
                    const btVector3& origin, const btVector3& dir, float maxDistance,
                    float* distance, btVector3* normal);

// Whether a mesh shape's box and ray queries walk its geometry's grid rather than Bullet's tree.
bool MeshGridServes(const CollisionShape& shape);

// The nearest front-face hit of the segment from -> to (world) on a mesh shape whose grid serves
// it, placed at `frame`: exactly the hit Bullet's ray test against the scaled tree reports (found
// in the unscaled mesh, so the normal is the unscaled triangle's turned into the world), with the
// fraction along the segment and the triangle's index. Walks the cells under the segment.
bool RayMesh(const CollisionShape& shape, const btTransform& frame, const btVector3& from,
             const btVector3& to, float* fraction, btVector3* normal, int* triangle);

// The first time t in [0, 1] at which a sphere of `radius` moving from `from` by `motion` touches
// triangle (a, b, c), with the normal at that contact (from the triangle towards the centre).
// A sphere already overlapping the triangle and moving into it touches it at 0; one moving away
// from it, or grazing, does not. Returns false when nothing is touched within the motion.
bool SweepSphereTriangle(const btVector3& from, const btVector3& motion, float radius,
                         const btVector3& a, const btVector3& b, const btVector3& c, float* t,
                         btVector3* normal);

}  // namespace triangles
}  // namespace engine
