#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class Mesh;
class SceneObject;
class Transform;
}  // namespace engine

namespace Tarsel {

// Cuts a cup into a green's mesh, or fills an old one, in the render mesh and the collision mesh
// together. The green is found by rays straight down on the given layers; its triangles under a
// disc are replaced by a rim ring stitched to their outer boundary, a wall and a floor. A job
// that cannot finish on the green (a centre or rim point off it, a triangle outside the edited
// list) leaves the mesh as it was and says so in the log.
class HoleMaker {
public:
    std::int32_t _holeNumVertices = 24;
    float _holeDepth = 0.17f;
    int _layerMask = -1;
    engine::Vector3 _center;
    float _radius = 0.0f;
    engine::Vector3 _holePosition;
    std::shared_ptr<engine::Mesh> _mesh;
    // -1: the whole triangle list is edited; otherwise that sub-mesh's list.
    std::int32_t _subMesh = -1;
    engine::Transform* _transform = nullptr;
    bool _has2uvChannels = false;
    std::vector<engine::Vector3> _vertices;
    std::vector<int> _triangles;
    std::vector<engine::Vector2> _uvs;
    std::vector<engine::Vector2> _uvs2;

    // Cuts a cup of `vertexCount` rim vertices; false when nothing was changed.
    bool MakeHole(int layerMask, const engine::Vector3& center, float radius, float depth,
                  int vertexCount);
    // Whether a cup of that size at `center` lies wholly on one green mesh (asked before an old
    // cup is filled, so that a pin off the green leaves the old cup playable).
    bool CanMakeHole(int layerMask, const engine::Vector3& center, float radius, int vertexCount);
    // Removes the triangles of an old cup around `center` and closes the gap with a fan; false
    // when nothing was changed.
    bool PlugHole(int layerMask, const engine::Vector3& center, float radius);
    engine::Vector3 GetHolePosition() const { return _holePosition; }
    // Whether segment p1-p2 comes within `radius` of `center` (logged).
    bool TestLineCircle(const engine::Vector3& center, float radius, const engine::Vector3& p1,
                        const engine::Vector3& p2);
    // Removes triangle n of the object's mesh and gives the mesh to its collider.
    static void DeleteTriangle(engine::SceneObject& object, int n);
    // Writes the object's mesh back unchanged and refreshes its collider.
    static void CleanMesh(engine::SceneObject& object);
    // Triangles of the edited mesh whose corners hold the centre in the horizontal plane.
    std::vector<int> GetTrianglesInsideCircle() const;
    std::array<engine::Vector3, 3> GetTriangle(int n) const;
    static bool PointInAABB(const engine::Vector3& point, const engine::Vector3& min,
                            const engine::Vector3& max);
    static void DebugTriangleIds(const std::vector<int>& ids);

    // Steps of the jobs, public for the tests that look at one of them.
    bool StablishHolePosition();
    // The triangle number under the point, or -1 (off the green or on another mesh).
    int GetTriangleAtPosition(const engine::Vector3& point);
    struct SurfacePoint {
        bool hit = false;
        float height = 0.0f;
        engine::Vector2 uv;
        engine::Vector2 uv2;
    };
    SurfacePoint GetUVandYCoordAtPosition(const engine::Vector3& point);
    std::vector<int> GetTrianglesBruteForce(int samples);
    std::vector<int> GetPotTrianglesBruteForce(int rays);
    bool SegmentHoleIntersect(const engine::Vector3& p1, const engine::Vector3& p2) const;
    // Segments as start, end pairs into a loop of vertex indices (first not repeated).
    static std::vector<int> JoinSegments(std::vector<int> segments);
    // Empty when a rim point is off the green.
    std::vector<int> CreateInnerLoop();
    std::vector<int> CreateOuterLoop(const std::vector<int>& hit);
    void CreateLoopBridge(const std::vector<int>& inner, const std::vector<int>& outer);
    bool CreateHoleGeometry(const std::vector<int>& inner);
    void DeleteTriangles(std::vector<int> ids);
    void FinishMesh();

    // Starts a job: the arguments stored, no mesh found yet.
    void Begin(int layerMask, const engine::Vector3& center, float radius);
    // Working copies of the found mesh; false when its texture coordinates are out of step.
    bool LoadMesh();

private:
    bool InEditedList(const std::vector<int>& ids) const;
    engine::Vector3 World(int vertex) const;
    engine::Vector3 Local(const engine::Vector3& world) const;
    int AddVertex(const engine::Vector3& local, const engine::Vector2& uv,
                  const engine::Vector2& uv2);
    void AddTriangle(int a, int b, int c);
    void DropDegenerate(std::size_t from);
};

}  // namespace Tarsel
