#include "engine/render/MeshBoolean.h"

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <utility>

namespace engine {

namespace {

constexpr float kEpsilon = 1e-5f;

struct Vertex {
    Vector3 position;
    Vector2 uv;

    Vertex Lerp(const Vertex& other, float t) const {
        return {position + (other.position - position) * t, uv + (other.uv - uv) * t};
    }
};

struct Plane {
    Vector3 normal;
    float w = 0.0f;

    static Plane Through(const Vector3& a, const Vector3& b, const Vector3& c) {
        const Vector3 n = Vector3::Cross(b - a, c - a).normalized();
        return {n, Vector3::Dot(n, a)};
    }
    void Flip() {
        normal = normal * -1.0f;
        w = -w;
    }
};

// A convex polygon wound as the engine's front faces, with the material it came from.
struct Polygon {
    std::vector<Vertex> vertices;
    Plane plane;
    int material = 0;

    void Flip() {
        std::reverse(vertices.begin(), vertices.end());
        plane.Flip();
    }
};

enum Side { kCoplanar = 0, kFront = 1, kBack = 2, kSpanning = 3 };

void Split(const Plane& plane, const Polygon& polygon, std::vector<Polygon>& coplanarFront,
           std::vector<Polygon>& coplanarBack, std::vector<Polygon>& front,
           std::vector<Polygon>& back) {
    int polygonSide = 0;
    std::vector<int> sides;
    sides.reserve(polygon.vertices.size());
    for (const Vertex& v : polygon.vertices) {
        const float t = Vector3::Dot(plane.normal, v.position) - plane.w;
        const int side = t < -kEpsilon ? kBack : (t > kEpsilon ? kFront : kCoplanar);
        polygonSide |= side;
        sides.push_back(side);
    }
    switch (polygonSide) {
        case kCoplanar:
            (Vector3::Dot(plane.normal, polygon.plane.normal) > 0.0f ? coplanarFront : coplanarBack)
                .push_back(polygon);
            break;
        case kFront:
            front.push_back(polygon);
            break;
        case kBack:
            back.push_back(polygon);
            break;
        default: {
            std::vector<Vertex> f;
            std::vector<Vertex> b;
            const std::size_t n = polygon.vertices.size();
            for (std::size_t i = 0; i < n; ++i) {
                const std::size_t j = (i + 1) % n;
                const int si = sides[i];
                const int sj = sides[j];
                const Vertex& vi = polygon.vertices[i];
                const Vertex& vj = polygon.vertices[j];
                if (si != kBack) {
                    f.push_back(vi);
                }
                if (si != kFront) {
                    b.push_back(vi);
                }
                if ((si | sj) == kSpanning) {
                    const float t = (plane.w - Vector3::Dot(plane.normal, vi.position)) /
                                    Vector3::Dot(plane.normal, vj.position - vi.position);
                    const Vertex mid = vi.Lerp(vj, t);
                    f.push_back(mid);
                    b.push_back(mid);
                }
            }
            if (f.size() >= 3) {
                front.push_back({std::move(f), polygon.plane, polygon.material});
            }
            if (b.size() >= 3) {
                back.push_back({std::move(b), polygon.plane, polygon.material});
            }
        }
    }
}

// A node of the partition: its plane, the polygons on it, and the spaces in front and behind.
class Node {
public:
    explicit Node(std::vector<Polygon> polygons = {}) { Build(std::move(polygons)); }

    void Invert() {
        for (Polygon& p : polygons_) {
            p.Flip();
        }
        if (plane_) {
            plane_->Flip();
        }
        if (front_) {
            front_->Invert();
        }
        if (back_) {
            back_->Invert();
        }
        std::swap(front_, back_);
    }

    std::vector<Polygon> ClipPolygons(const std::vector<Polygon>& polygons) const {
        if (!plane_) {
            return polygons;
        }
        std::vector<Polygon> front;
        std::vector<Polygon> back;
        for (const Polygon& p : polygons) {
            Split(*plane_, p, front, back, front, back);
        }
        if (front_) {
            front = front_->ClipPolygons(front);
        }
        if (back_) {
            back = back_->ClipPolygons(back);
        } else {
            back.clear();
        }
        front.insert(front.end(), back.begin(), back.end());
        return front;
    }

    void ClipTo(const Node& other) {
        polygons_ = other.ClipPolygons(polygons_);
        if (front_) {
            front_->ClipTo(other);
        }
        if (back_) {
            back_->ClipTo(other);
        }
    }

    std::vector<Polygon> AllPolygons() const {
        std::vector<Polygon> all = polygons_;
        for (const auto* child : {front_.get(), back_.get()}) {
            if (child != nullptr) {
                std::vector<Polygon> more = child->AllPolygons();
                all.insert(all.end(), more.begin(), more.end());
            }
        }
        return all;
    }

    void Build(std::vector<Polygon> polygons) {
        if (polygons.empty()) {
            return;
        }
        if (!plane_) {
            plane_ = polygons.front().plane;
        }
        std::vector<Polygon> front;
        std::vector<Polygon> back;
        for (const Polygon& p : polygons) {
            Split(*plane_, p, polygons_, polygons_, front, back);
        }
        if (!front.empty()) {
            if (!front_) {
                front_ = std::make_unique<Node>();
            }
            front_->Build(std::move(front));
        }
        if (!back.empty()) {
            if (!back_) {
                back_ = std::make_unique<Node>();
            }
            back_->Build(std::move(back));
        }
    }

private:
    std::optional<Plane> plane_;
    std::unique_ptr<Node> front_;
    std::unique_ptr<Node> back_;
    std::vector<Polygon> polygons_;
};

std::vector<Polygon> ToPolygons(const MeshBoolean::Solid& solid, int firstMaterial) {
    std::vector<Polygon> polygons;
    if (solid.mesh == nullptr) {
        return polygons;
    }
    const Mesh& mesh = *solid.mesh;
    const auto& v = mesh.vertices();
    const auto& uv = mesh.uv();
    for (int s = 0; s < mesh.subMeshCount(); ++s) {
        const std::vector<int> triangles = mesh.GetTriangles(s);
        for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
            Polygon p;
            for (std::size_t k = 0; k < 3; ++k) {
                const auto i = static_cast<std::size_t>(triangles[t + k]);
                if (i >= v.size()) {
                    p.vertices.clear();
                    break;
                }
                p.vertices.push_back(
                    {solid.localToWorld.MultiplyPoint3x4(v[i]), i < uv.size() ? uv[i] : Vector2()});
            }
            if (p.vertices.size() != 3) {
                continue;
            }
            const Vector3 n = Vector3::Cross(p.vertices[1].position - p.vertices[0].position,
                                             p.vertices[2].position - p.vertices[0].position);
            if (n.sqrMagnitude() <= 0.0f) {
                continue;
            }
            p.plane = Plane::Through(p.vertices[0].position, p.vertices[1].position,
                                     p.vertices[2].position);
            p.material = firstMaterial + s;
            polygons.push_back(std::move(p));
        }
    }
    return polygons;
}

}  // namespace

MeshBoolean::Result MeshBoolean::Subtract(const Solid& left, const Solid& right) {
    const int leftMaterials = left.mesh != nullptr ? left.mesh->subMeshCount() : 0;
    Node a(ToPolygons(left, 0));
    Node b(ToPolygons(right, leftMaterials));
    a.Invert();
    a.ClipTo(b);
    b.ClipTo(a);
    b.Invert();
    b.ClipTo(a);
    b.Invert();
    a.Build(b.AllPolygons());
    a.Invert();
    const std::vector<Polygon> polygons = a.AllPolygons();

    // One sub-mesh per material still shown, in material order.
    std::map<int, std::vector<int>> byMaterial;
    std::vector<Vector3> vertices;
    std::vector<Vector2> uv;
    for (const Polygon& p : polygons) {
        const int base = static_cast<int>(vertices.size());
        for (const Vertex& v : p.vertices) {
            vertices.push_back(v.position);
            uv.push_back(v.uv);
        }
        std::vector<int>& list = byMaterial[p.material];
        for (int k = 1; k + 1 < static_cast<int>(p.vertices.size()); ++k) {
            list.insert(list.end(), {base, base + k, base + k + 1});
        }
    }
    Result result;
    result.mesh = std::make_shared<Mesh>("Subtraction");
    result.mesh->SetVertices(std::move(vertices));
    result.mesh->SetUV(std::move(uv));
    result.mesh->SetSubMeshCount(static_cast<int>(std::max<std::size_t>(byMaterial.size(), 1)));
    int subMesh = 0;
    for (const auto& [material, triangles] : byMaterial) {
        result.mesh->SetTriangles(triangles, subMesh++);
        const std::vector<std::shared_ptr<Material>>& source =
            material < leftMaterials ? left.materials : right.materials;
        const auto index = static_cast<std::size_t>(
            material < leftMaterials ? material : material - leftMaterials);
        result.materials.push_back(index < source.size() ? source[index] : nullptr);
    }
    result.mesh->RecalculateBounds();
    result.mesh->RecalculateNormals();
    return result;
}

}  // namespace engine
