#pragma once

#include <vector>

#include <LinearMath/btTransform.h>

class btCollisionWorld;

namespace engine {

class CollisionShape;
class ContactManifold;

// Contact points between two shapes at given poses. Sphere pairs are solved in closed form, and a
// sphere against triangles takes the face normal on edges shared by two triangles, so that a ball
// rolling across the seams of a mesh sees one flat surface. Other pairs go through Bullet.
class Narrowphase {
public:
    // Points of A against B closer than maxGap; normals point from B towards A. The world lends its
    // dispatcher to the pairs without a closed form.
    static void Collide(const CollisionShape& a, const btTransform& poseA, const CollisionShape& b,
                        const btTransform& poseB, float maxGap, btCollisionWorld& world,
                        ContactManifold* out);

    static void SphereAgainst(const btVector3& center, float radius, const CollisionShape& other,
                              const btTransform& otherPose, float maxGap, btCollisionWorld& world,
                              ContactManifold* out);

private:
    static void SphereAgainstTriangles(const btVector3& center, float radius,
                                       const CollisionShape& other, const btTransform& otherPose,
                                       float maxGap, ContactManifold* out);
    static void ConvexAgainstTriangles(const CollisionShape& a, const btTransform& poseA,
                                       const CollisionShape& mesh, const btTransform& poseB,
                                       float maxGap, btCollisionWorld& world, ContactManifold* out);
    static void ConvexAgainstConvex(const CollisionShape& a, const btTransform& poseA,
                                    const CollisionShape& b, const btTransform& poseB, float maxGap,
                                    btCollisionWorld& world, ContactManifold* out);
    static bool CornersOnBoxFace(const CollisionShape& shape, const btTransform& pose,
                                 const CollisionShape& box, const btTransform& boxPose,
                                 const btVector3& hint, float maxGap, ContactManifold* out);
    static void CornersOf(const CollisionShape& shape, std::vector<btVector3>* out);
    static void Generic(const CollisionShape& a, const btTransform& poseA, const CollisionShape& b,
                        const btTransform& poseB, float maxGap, btCollisionWorld& world,
                        ContactManifold* out);
};

}  // namespace engine
