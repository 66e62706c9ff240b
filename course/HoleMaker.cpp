/*
 * Cuts a cup into a green's mesh and closes one again. Downward physics rays find the affected
 * triangles and pick the mesh to edit; LoadMesh copies its arrays into members, the loop and
 * geometry steps append to those copies, and FinishMesh writes them back and renews the collider.
 * Until then the rays still meet the old surface, which the rim and floor heights rely on. Begin
 * has to start each cut, check or plug, because the helpers share the centre, radius, mesh and
 * transform members.
 */
#include "course/HoleMaker.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/VectorUtil.h"
#include "course/GreenMesh.h"
#include "course/Triangle2DIntersection.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"

namespace Tarsel {

namespace {

constexpr float kRayHeight = 500.0f;
// Height handed in for points on the rim and at the centre. GetUVandYCoordAtPosition adds
// kRayHeight, so those rays start at 1500.
constexpr float kRimRayHeight = 1000.0f;
// Twice the area of a triangle below this (square metres) is no triangle.
constexpr float kDegenerateArea = 1e-12f;

std::shared_ptr<engine::Mesh> MeshOf(const engine::SceneObject& object) {
    auto* filter = object.GetComponent<engine::MeshFilter>();
    return filter != nullptr ? filter->sharedMesh() : nullptr;
}

void RefreshCollider(engine::SceneObject& object, const engine::Mesh& mesh) {
    if (auto* collider = object.GetComponent<engine::MeshCollider>()) {
        SetColliderMesh(*collider, mesh);
    }
}

std::string Where(const engine::Vector3& p) {
    return "(" + std::to_string(p.x) + ", " + std::to_string(p.z) + ")";
}

}  // namespace

void HoleMaker::Begin(int layerMask, const engine::Vector3& center, float radius) {
    _layerMask = layerMask;
    _center = center;
    _radius = radius;
    _mesh = nullptr;
    _transform = nullptr;
    _subMesh = -1;
}

// Reads the working copy, so LoadMesh must have run. The index is not range-checked and must come
// from the triangle list or AddVertex. Without a transform, mesh and world coordinates are taken
// as the same.
engine::Vector3 HoleMaker::World(int vertex) const {
    const engine::Vector3& local = _vertices[static_cast<std::size_t>(vertex)];
    return _transform != nullptr ? _transform->TransformPoint(local) : local;
}

engine::Vector3 HoleMaker::Local(const engine::Vector3& world) const {
    return _transform != nullptr ? _transform->InverseTransformPoint(world) : world;
}

// Grows the vertex and coordinate arrays together so that they stay equally long, and returns the
// new vertex's index for AddTriangle. uv2 is dropped when the mesh has no second channel.
int HoleMaker::AddVertex(const engine::Vector3& local, const engine::Vector2& uv,
                         const engine::Vector2& uv2) {
    _vertices.push_back(local);
    _uvs.push_back(uv);
    if (_has2uvChannels) {
        _uvs2.push_back(uv2);
    }
    return static_cast<int>(_vertices.size()) - 1;
}

void HoleMaker::AddTriangle(int a, int b, int c) {
    _triangles.insert(_triangles.end(), {a, b, c});
}

bool HoleMaker::StablishHolePosition() {
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(_center + engine::Vector3(0.0f, kRayHeight, 0.0f),
                                  engine::Vector3::down(), hit, engine::Mathf::Infinity,
                                  _layerMask)) {
        return false;
    }
    _holePosition = hit.point;
    return true;
}

// Gives the number of the triangle under the point, or -1. The first hit that has a mesh fixes
// _mesh and _transform until the next Begin; later hits on another mesh are turned away, since
// their triangle numbers index a different list.
int HoleMaker::GetTriangleAtPosition(const engine::Vector3& point) {
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(point + engine::Vector3(0.0f, kRayHeight, 0.0f),
                                  engine::Vector3::down(), hit, engine::Mathf::Infinity,
                                  _layerMask) ||
        hit.collider == nullptr) {
        return -1;
    }
    std::shared_ptr<engine::Mesh> mesh = MeshOf(hit.collider->gameObject());
    if (!mesh || (_mesh && mesh != _mesh)) {
        return -1;
    }
    if (!_mesh) {
        _mesh = mesh;
        _transform = &hit.collider->transform();
        // With several parts only part 0 is edited. A ray can still report a triangle beyond that
        // part, which InEditedList catches later.
        if (mesh->subMeshCount() >= 2) {
            _subMesh = 0;
        }
    }
    return hit.triangleIndex;
}

// Samples height and texture coordinates under a point without choosing a mesh. When nothing
// usable is met, height is just the y passed in, so callers test hit before using the result.
HoleMaker::SurfacePoint HoleMaker::GetUVandYCoordAtPosition(const engine::Vector3& point) {
    SurfacePoint out;
    out.height = point.y;
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(point + engine::Vector3(0.0f, kRayHeight, 0.0f),
                                  engine::Vector3::down(), hit, engine::Mathf::Infinity,
                                  _layerMask) ||
        hit.collider == nullptr) {
        return out;
    }
    std::shared_ptr<engine::Mesh> mesh = MeshOf(hit.collider->gameObject());
    if (!mesh || (_mesh && mesh != _mesh)) {
        return out;
    }
    out.hit = true;
    out.height = hit.point.y;
    out.uv = hit.textureCoord;
    out.uv2 = hit.textureCoord2;
    return out;
}

// Collects the triangles under random points of the disc, each number once. Finding them is a
// matter of chance: the sample count decides how small a triangle is still likely to be met.
std::vector<int> HoleMaker::GetTrianglesBruteForce(int samples) {
    engine::Random& random = engine::World::Current().random();
    std::vector<int> found;
    for (int i = 0; i < samples; ++i) {
        const engine::Vector2 p = random.insideUnitCircle() * _radius;
        const int t = GetTriangleAtPosition(_center + engine::Vector3(p.x, 0.0f, p.y));
        if (t >= 0 && std::find(found.begin(), found.end(), t) == found.end()) {
            found.push_back(t);
        }
    }
    return found;
}

// Finds the cup's upright walls, which downward rays pass by. The rays fan out level from _center
// and reach _radius far, so they meet a wall only if the centre's height lies between rim and
// floor. With 1000 rays they stand 0.36 degrees apart.
std::vector<int> HoleMaker::GetPotTrianglesBruteForce(int rays) {
    std::vector<int> found;
    for (int i = 0; i < rays; ++i) {
        const float angle = 360.0f / static_cast<float>(rays) * static_cast<float>(i);
        const engine::Vector3 direction =
            engine::Quaternion::Euler(0.0f, angle, 0.0f) * engine::Vector3::right();
        engine::RaycastHit hit;
        if (!engine::Physics::Raycast(_center, direction, hit, _radius, _layerMask) ||
            hit.collider == nullptr) {
            continue;
        }
        // Only the edited green's triangles: a number from another mesh means nothing here.
        if (_mesh && MeshOf(hit.collider->gameObject()) != _mesh) {
            continue;
        }
        const int t = hit.triangleIndex;
        if (t >= 0 && std::find(found.begin(), found.end(), t) == found.end()) {
            found.push_back(t);
        }
    }
    return found;
}

// Tests in plan: all heights are set to 0, so a slope does not change the result. The comparison
// is strict, so an edge that just touches the circle does not count.
bool HoleMaker::SegmentHoleIntersect(const engine::Vector3& p1, const engine::Vector3& p2) const {
    const engine::Vector3 a(p1.x, 0.0f, p1.z);
    const engine::Vector3 b(p2.x, 0.0f, p2.z);
    const engine::Vector3 c(_center.x, 0.0f, _center.z);
    const engine::Vector3 nearest = Vantor::VectorUtil::ProjectPointLine(c, a, b);
    return engine::Vector3::Distance(nearest, c) < _radius;
}

// Chains edges, stored as from-to pairs in one flat list, into a loop of vertices. Each step takes
// an edge, removes it and goes on at the edge that starts where it ended. For {1,2, 3,1, 2,3} it
// takes 1, then 2, then 3; the last edge ends at 1, which is already in the loop, so the result is
// 1, 2, 3.
std::vector<int> HoleMaker::JoinSegments(std::vector<int> segments) {
    std::vector<int> loop;
    if (segments.size() < 2) {
        return loop;
    }
    std::size_t position = 0;
    const std::size_t steps = segments.size() / 2;
    for (std::size_t step = 0; step < steps; ++step) {
        loop.push_back(segments[position]);
        const int end = segments[position + 1];
        if (std::find(loop.begin(), loop.end(), end) != loop.end()) {
            break;
        }
        segments.erase(segments.begin() + static_cast<std::ptrdiff_t>(position),
                       segments.begin() + static_cast<std::ptrdiff_t>(position + 2));
        const auto next = std::find(segments.begin(), segments.end(), end);
        if (next == segments.end()) {
            break;
        }
        const auto at = static_cast<std::size_t>(next - segments.begin());
        // Starts sit at even positions and ends at odd ones, and removing whole pairs keeps it so.
        // An odd position means that the vertex is next mentioned as an end, so the two edges run
        // against each other.
        if (at % 2 == 1) {
            engine::Log::Error("Error generating outer loop: Faces down detected");
            break;
        }
        position = at;
    }
    return loop;
}

bool HoleMaker::LoadMesh() {
    _triangles = _subMesh >= 0 ? _mesh->GetTriangles(_subMesh) : _mesh->triangles();
    _uvs = _mesh->uv();
    _uvs2 = _mesh->uv2();
    _has2uvChannels = !_uvs2.empty();
    _vertices = _mesh->vertices();
    // Every vertex needs its texture coordinates, or the written mesh would be refused.
    if (_uvs.size() != _vertices.size() || (_has2uvChannels && _uvs2.size() != _vertices.size())) {
        engine::Log::Error(
            "Cup not cut: the green's texture coordinates do not match its vertices");
        return false;
    }
    return true;
}

bool HoleMaker::InEditedList(const std::vector<int>& ids) const {
    const auto count = static_cast<int>(_triangles.size() / 3);
    return std::all_of(ids.begin(), ids.end(), [count](int t) { return t >= 0 && t < count; });
}

// Drops a ray at each rim angle, so that the ring follows the green's slope and takes over its
// texture coordinates. One miss gives an empty ring. The negative angle fixes the order: 4
// vertices lie at +x, -z, -x and +z. The walls and floor take their winding from this order, and
// the bridge depends on it too.
std::vector<int> HoleMaker::CreateInnerLoop() {
    std::vector<int> ring;
    const int n = _holeNumVertices;
    for (int k = 0; k < n; ++k) {
        const float a = -static_cast<float>(k) * 6.2831855f / static_cast<float>(n);
        const engine::Vector3 world(_center.x + std::cos(a) * _radius, kRimRayHeight,
                                    _center.z + std::sin(a) * _radius);
        const SurfacePoint surface = GetUVandYCoordAtPosition(world);
        if (!surface.hit) {
            return {};
        }
        const engine::Vector3 point(world.x, surface.height, world.z);
        ring.push_back(AddVertex(Local(point), surface.uv, surface.uv2));
    }
    return ring;
}

// Keeps the edges of the hit triangles that stay clear of the cup; they become the border of the
// gap. Each edge keeps its triangle's direction, which is what lets JoinSegments chain them. The
// hit triangles must still be in the list.
std::vector<int> HoleMaker::CreateOuterLoop(const std::vector<int>& hit) {
    std::vector<int> segments;
    for (int t : hit) {
        const std::size_t base = static_cast<std::size_t>(t) * 3;
        const std::array<int, 3> corners{_triangles[base], _triangles[base + 1],
                                         _triangles[base + 2]};
        for (std::size_t e = 0; e < 3; ++e) {
            const int from = corners[e];
            const int to = corners[(e + 1) % 3];
            if (!SegmentHoleIntersect(World(from), World(to))) {
                segments.push_back(from);
                segments.push_back(to);
            }
        }
    }
    return JoinSegments(std::move(segments));
}

// Fills the gap between rim and outer loop with a strip of triangles. i and j walk the two loops,
// which must run the same way round; each step adds one triangle on the current edge a-b and
// advances one of them. Once round both takes one step per vertex, so 20 rim and 8 outer vertices
// give 28 triangles.
void HoleMaker::CreateLoopBridge(const std::vector<int>& inner, const std::vector<int>& outer) {
    if (inner.empty() || outer.empty()) {
        return;
    }
    // The centre is placed at the outer loop's mean height, so that directions from C run roughly
    // along the surface instead of steeply up or down.
    engine::Vector3 mean = engine::Vector3::zero();
    for (int v : outer) {
        mean += _vertices[static_cast<std::size_t>(v)];
    }
    mean = mean / static_cast<float>(outer.size());
    const float height = _transform != nullptr ? _transform->TransformPoint(mean).y : mean.y;
    const engine::Vector3 C = Local(engine::Vector3(_center.x, height, _center.z));
    const auto P = [&](int v) { return _vertices[static_cast<std::size_t>(v)]; };

    // The walk starts at the outer vertex lying straightest outward from inner[0].
    const engine::Vector3 dir0 = (P(inner[0]) - C).normalized();
    std::size_t j0 = 0;
    float best = -1.0f;
    for (std::size_t j = 0; j < outer.size(); ++j) {
        const float d = engine::Vector3::Dot((P(outer[j]) - P(inner[0])).normalized(), dir0);
        if (d > best) {
            best = d;
            j0 = j;
        }
    }
    // Just inside the rim, so that an edge ending on the ring does not count as crossing it.
    const float radius = _radius;
    _radius -= 0.001f;
    std::size_t i = 0;
    std::size_t j = j0;
    const std::size_t steps = inner.size() + outer.size();
    for (std::size_t step = 0; step < steps; ++step) {
        const int a = inner[i];
        const int c = inner[(i + 1) % inner.size()];
        const int b = outer[j];
        const int d = outer[(j + 1) % outer.size()];
        // Weighs the two ways on: dotA tells how straight outward the edge from a to d runs, dotB
        // the same for c to b. The outer loop advances if its edge is straighter and clear of the
        // cup, or if the edge from b to c would cut the cup. Otherwise the rim advances.
        const float dotA =
            engine::Vector3::Dot((P(d) - P(a)).normalized(), (P(a) - C).normalized());
        const float dotB =
            engine::Vector3::Dot((P(b) - P(c)).normalized(), (P(c) - C).normalized());
        if ((dotA > dotB && !SegmentHoleIntersect(World(a), World(d))) ||
            SegmentHoleIntersect(World(b), World(c))) {
            AddTriangle(a, b, d);
            j = (j + 1) % outer.size();
        } else {
            AddTriangle(a, b, c);
            i = (i + 1) % inner.size();
        }
    }
    // SegmentHoleIntersect reads this member, so the true radius has to be put back.
    _radius = radius;
}

// Adds walls and floor. Each lower wall vertex lies _holeDepth below its rim vertex, so the lower
// edge follows the slope: rim heights of 1.00 and 1.02 with a depth of 0.10 end at 0.90 and 0.92.
// The floor's middle vertex lies the same depth below the surface at the centre.
bool HoleMaker::CreateHoleGeometry(const std::vector<int>& inner) {
    const SurfacePoint centre =
        GetUVandYCoordAtPosition(engine::Vector3(_center.x, kRimRayHeight, _center.z));
    if (!centre.hit || inner.empty()) {
        return false;
    }
    const engine::Vector3 down(0.0f, _holeDepth, 0.0f);
    const int floor =
        AddVertex(Local(engine::Vector3(_center.x, centre.height - _holeDepth, _center.z)),
                  centre.uv, centre.uv2);
    const auto uvOf = [&](int v) { return _uvs[static_cast<std::size_t>(v)]; };
    const auto uv2Of = [&](int v) {
        return _has2uvChannels ? _uvs2[static_cast<std::size_t>(v)] : engine::Vector2();
    };
    int firstBottom = -1;
    for (std::size_t k = 0; k < inner.size(); ++k) {
        const int v = inner[k];
        const int w = inner[(k + 1) % inner.size()];
        // Each wall panel makes its own lower vertices, and only the last one returns to
        // firstBottom. Four rim vertices thus give 7 lower vertices, 1 floor vertex and 12
        // triangles.
        const int bv = AddVertex(Local(World(v) - down), uvOf(v), uv2Of(v));
        if (k == 0) {
            firstBottom = bv;
        }
        // With the rim's order from CreateInnerLoop, this winding turns the wall's face toward the
        // cup's axis.
        AddTriangle(v, w, bv);
        const int bw =
            w == inner[0] ? firstBottom : AddVertex(Local(World(w) - down), uvOf(w), uv2Of(w));
        AddTriangle(bv, w, bw);
        AddTriangle(bv, bw, floor);
    }
    return true;
}

// Works from the highest number down, because erasing shifts the entries behind it: with 2 and 5,
// triangle 5 goes first and 2 keeps its place. Duplicates are dropped, since a second erase would
// take the neighbour that moved up.
void HoleMaker::DeleteTriangles(std::vector<int> ids) {
    std::sort(ids.begin(), ids.end(), std::greater<>());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    for (int t : ids) {
        const auto at = static_cast<std::ptrdiff_t>(t) * 3;
        if (t < 0 || static_cast<std::size_t>(at) + 3 > _triangles.size()) {
            continue;
        }
        _triangles.erase(_triangles.begin() + at, _triangles.begin() + at + 3);
    }
}

// Looks only at list entries from the given position on, so the triangles before it keep their
// numbers. The position counts indices, not triangles.
void HoleMaker::DropDegenerate(std::size_t from) {
    std::size_t removed = 0;
    for (std::size_t t = from; t + 2 < _triangles.size();) {
        const int a = _triangles[t];
        const int b = _triangles[t + 1];
        const int c = _triangles[t + 2];
        const engine::Vector3 pa = _vertices[static_cast<std::size_t>(a)];
        // The squared length of the cross product is the square of twice the area, so the limit is
        // squared as well.
        const float area2 = engine::Vector3::Cross(_vertices[static_cast<std::size_t>(b)] - pa,
                                                   _vertices[static_cast<std::size_t>(c)] - pa)
                                .sqrMagnitude();
        if (a == b || b == c || a == c || area2 < kDegenerateArea * kDegenerateArea) {
            _triangles.erase(_triangles.begin() + static_cast<std::ptrdiff_t>(t),
                             _triangles.begin() + static_cast<std::ptrdiff_t>(t + 3));
            ++removed;
        } else {
            // After an erase the next triangle has moved to t, so t advances only past one that is
            // kept.
            t += 3;
        }
    }
    if (removed > 0) {
        engine::Log::Warning("HoleMaker: " + std::to_string(removed) +
                             " triangles without area left out");
    }
}

// The vertices go in first, since the new triangles refer to appended ones. The collider comes
// last and takes the finished mesh; without it, physics would still use the old surface. Triangle
// numbers gathered before this call no longer hold after it.
void HoleMaker::FinishMesh() {
    _mesh->SetVertices(_vertices);
    _mesh->SetUV(_uvs);
    if (!_uvs2.empty()) {
        _mesh->SetUV2(_uvs2);
    }
    if (_subMesh >= 0) {
        _mesh->SetTriangles(_triangles, _subMesh);
    } else {
        _mesh->SetTriangles(_triangles);
    }
    _mesh->Optimize();
    _mesh->RecalculateBounds();
    _mesh->RecalculateNormals();
    if (_transform != nullptr) {
        RefreshCollider(_transform->gameObject(), *_mesh);
    }
}

// Each refusal comes before FinishMesh, the only step that writes to the mesh, so a false result
// means that nothing was changed. A vertexCount below 3 is raised to 3, the least that encloses an
// area.
bool HoleMaker::MakeHole(int layerMask, const engine::Vector3& center, float radius, float depth,
                         int vertexCount) {
    Begin(layerMask, center, radius);
    _holeDepth = depth;
    _holeNumVertices = std::max(vertexCount, 3);
    if (!StablishHolePosition()) {
        engine::Log::Error("Cup not cut: the pin " + Where(center) + " is not on the green");
        return false;
    }
    const std::vector<int> hit = GetTrianglesBruteForce(10000);
    if (hit.empty() || !_mesh) {
        engine::Log::Error("Cup not cut: the pin " + Where(center) + " is not on the green");
        return false;
    }
    if (!LoadMesh()) {
        return false;
    }
    if (!InEditedList(hit)) {
        engine::Log::Error("Cup not cut: the green is not the mesh's first part");
        return false;
    }
    const std::size_t appended = _triangles.size();
    const std::vector<int> inner = CreateInnerLoop();
    if (inner.empty()) {
        // The rim would leave the green: the cup is refused whole rather than cut half.
        engine::Log::Error("Cup not cut: the cup at " + Where(center) + " runs off the green");
        return false;
    }
    const std::vector<int> outer = CreateOuterLoop(hit);
    CreateLoopBridge(inner, outer);
    if (!CreateHoleGeometry(inner)) {
        engine::Log::Error("Cup not cut: no floor under the pin " + Where(center));
        return false;
    }
    // The new triangles are checked before the old ones go. Deleting first would shift the list,
    // and the saved position would then skip some of the new triangles.
    DropDegenerate(appended);
    DeleteTriangles(hit);
    FinishMesh();
    return true;
}

// Tests the same rim points as CreateInnerLoop without changing the mesh. The ray at the centre
// has to come first, as it picks the mesh that the whole rim must share. Texture coordinates and
// mesh parts are not looked at, so MakeHole can still refuse after a true result.
bool HoleMaker::CanMakeHole(int layerMask, const engine::Vector3& center, float radius,
                            int vertexCount) {
    Begin(layerMask, center, radius);
    if (!StablishHolePosition() || GetTriangleAtPosition(center) < 0) {
        return false;
    }
    const int n = std::max(vertexCount, 3);
    for (int k = 0; k < n; ++k) {
        const float a = -static_cast<float>(k) * 6.2831855f / static_cast<float>(n);
        const engine::Vector3 rim(center.x + std::cos(a) * radius, kRimRayHeight,
                                  center.z + std::sin(a) * radius);
        if (!GetUVandYCoordAtPosition(rim).hit) {
            return false;
        }
    }
    return true;
}

// Closes a cup by removing the triangles within reach and spanning a fan from the remaining rim
// edges to one new middle vertex. The downward rays run before the level ones because only they
// pick the mesh.
bool HoleMaker::PlugHole(int layerMask, const engine::Vector3& center, float radius) {
    Begin(layerMask, center, radius);
    StablishHolePosition();
    std::vector<int> hit = GetTrianglesBruteForce(100000);
    for (int t : GetPotTrianglesBruteForce(1000)) {
        if (std::find(hit.begin(), hit.end(), t) == hit.end()) {
            hit.push_back(t);
        }
    }
    if (hit.empty() || !_mesh) {
        return false;
    }
    if (!LoadMesh()) {
        return false;
    }
    if (!InEditedList(hit)) {
        engine::Log::Error("Cup not plugged: the green is not the mesh's first part");
        return false;
    }
    // Within the plug radius: whole triangles go, triangles with two corners in give the fan's
    // rim edges.
    const float limit = radius + 0.05f;
    std::vector<int> sorted = hit;
    // Triangles are erased during the walk, so it runs from the highest number down to keep the
    // lower ones valid.
    std::sort(sorted.begin(), sorted.end(), std::greater<>());
    std::vector<int> edges;
    for (int t : sorted) {
        const auto base = static_cast<std::size_t>(t) * 3;
        std::array<int, 3> corners{_triangles[base], _triangles[base + 1], _triangles[base + 2]};
        std::vector<int> inside;
        for (int v : corners) {
            if (engine::Vector3::Distance(World(v), _center) < limit) {
                inside.push_back(v);
            }
        }
        if (inside.size() == 3) {
            _triangles.erase(_triangles.begin() + static_cast<std::ptrdiff_t>(base),
                             _triangles.begin() + static_cast<std::ptrdiff_t>(base + 3));
        } else if (inside.size() == 2) {
            edges.insert(edges.end(), inside.begin(), inside.end());
        }
    }
    if (edges.empty()) {
        FinishMesh();
        return true;
    }
    engine::Vector3 mean = engine::Vector3::zero();
    engine::Vector2 meanUv;
    engine::Vector2 meanUv2;
    for (int v : edges) {
        // On a closed rim each vertex belongs to two edges and is counted twice, which leaves the
        // mean unchanged.
        mean += _vertices[static_cast<std::size_t>(v)];
        meanUv += _uvs[static_cast<std::size_t>(v)];
        if (_has2uvChannels) {
            meanUv2 += _uvs2[static_cast<std::size_t>(v)];
        }
    }
    const auto n = static_cast<float>(edges.size());
    const std::size_t appended = _triangles.size();
    const int m = AddVertex(mean / n, meanUv / n, meanUv2 / n);
    const engine::Vector3 wm = World(m);
    for (std::size_t e = 0; e + 1 < edges.size(); e += 2) {
        const int a = edges[e];
        const int b = edges[e + 1];
        // A positive y means that a, b, m faces up; otherwise the order is reversed. With m at the
        // origin, a at (1, 0, 0) and b at (0, 0, -1), y is 1 and the order stays.
        const float up = engine::Vector3::Cross(World(a) - wm, World(b) - wm).y;
        if (up > 0.0f) {
            AddTriangle(a, b, m);
        } else {
            AddTriangle(m, b, a);
        }
    }
    DropDegenerate(appended);
    FinishMesh();
    return true;
}

// Replaces the stored centre and radius, so a cut or plug must begin afresh afterwards.
bool HoleMaker::TestLineCircle(const engine::Vector3& center, float radius,
                               const engine::Vector3& p1, const engine::Vector3& p2) {
    _center = center;
    _radius = radius;
    const bool crosses = SegmentHoleIntersect(p1, p2);
    engine::Log::Info(crosses ? "true" : "false");
    return crosses;
}

// n counts in the object's whole triangle list, not in the working copy. Triangle 4 needs at least
// 15 entries; a negative or too large number leaves the mesh alone.
void HoleMaker::DeleteTriangle(engine::SceneObject& object, int n) {
    std::shared_ptr<engine::Mesh> mesh = MeshOf(object);
    if (!mesh || n < 0 || static_cast<std::size_t>(n) * 3 + 3 > mesh->triangles().size()) {
        return;
    }
    std::vector<int> triangles = mesh->triangles();
    const auto at = static_cast<std::ptrdiff_t>(n) * 3;
    triangles.erase(triangles.begin() + at, triangles.begin() + at + 3);
    mesh->SetTriangles(std::move(triangles));
    RefreshCollider(object, *mesh);
}

void HoleMaker::CleanMesh(engine::SceneObject& object) {
    std::shared_ptr<engine::Mesh> mesh = MeshOf(object);
    if (!mesh) {
        return;
    }
    mesh->Optimize();
    mesh->RecalculateBounds();
    mesh->RecalculateNormals();
    RefreshCollider(object, *mesh);
}

// Lists the triangles that contain the centre point; the radius plays no part. The centre is first
// brought into mesh space, where the vertices are. The result is empty until a ray has picked a
// mesh.
std::vector<int> HoleMaker::GetTrianglesInsideCircle() const {
    std::vector<int> inside;
    if (!_mesh) {
        return inside;
    }
    const engine::Vector3 c =
        _transform != nullptr ? _transform->InverseTransformPoint(_center) : _center;
    const std::vector<int>& triangles = _mesh->triangles();
    const std::vector<engine::Vector3>& vertices = _mesh->vertices();
    for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
        if (Triangle2DIntersection::IsPointInTriangle(
                c, vertices[static_cast<std::size_t>(triangles[t])],
                vertices[static_cast<std::size_t>(triangles[t + 1])],
                vertices[static_cast<std::size_t>(triangles[t + 2])])) {
            inside.push_back(static_cast<int>(t / 3));
        }
    }
    return inside;
}

// The corners are in mesh coordinates, not world ones. Without a picked mesh, or with a number out
// of range, the array holds default vectors.
std::array<engine::Vector3, 3> HoleMaker::GetTriangle(int n) const {
    std::array<engine::Vector3, 3> corners{};
    if (!_mesh || n < 0 || static_cast<std::size_t>(n) * 3 + 3 > _mesh->triangles().size()) {
        return corners;
    }
    for (std::size_t k = 0; k < 3; ++k) {
        corners[k] = _mesh->vertices()[static_cast<std::size_t>(
            _mesh->triangles()[static_cast<std::size_t>(n) * 3 + k])];
    }
    return corners;
}

// Compares x and z only, and strictly: a point on the border is outside.
bool HoleMaker::PointInAABB(const engine::Vector3& point, const engine::Vector3& min,
                            const engine::Vector3& max) {
    return min.x < point.x && point.x < max.x && min.z < point.z && point.z < max.z;
}

void HoleMaker::DebugTriangleIds(const std::vector<int>& ids) {
    for (int t : ids) {
        engine::Log::Info("t: " + std::to_string(t));
    }
}

}  // namespace Tarsel
