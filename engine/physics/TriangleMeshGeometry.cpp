/*
 * Builds checked triangle meshes with their collision structures and shares equal ones through one
 * process-wide cache. Shared hashes the four input lists, compares them in full with live entries
 * of the same key, and on a miss calls Create and records the result. Create validates before it
 * builds, which lets Triangle and TextureCoordsAt read vertices through the stored indices without
 * checks. Cache entries are weak pointers, so a geometry lives as long as its users do, or while
 * it is among the last few asked for; one mutex guards both lists.
 */
#include "engine/physics/TriangleMeshGeometry.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <deque>
#include <mutex>

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

#include "engine/physics/MeshGrid.h"
#include "engine/physics/PrimitiveQueries.h"

namespace engine {

namespace {

// A mesh without this set gets (0, 0). Otherwise the three corners are blended by weight: weights
// 0.5, 0.25 and 0.25 on u values 0, 1 and 1 give 0.5.
TriangleMeshGeometry::TexCoord Interpolate(const std::vector<TriangleMeshGeometry::TexCoord>& set,
                                           const int* corners, const btVector3& weights) {
    if (set.empty()) {
        return {0.0f, 0.0f};
    }
    TriangleMeshGeometry::TexCoord out{0.0f, 0.0f};
    for (int k = 0; k < 3; ++k) {
        out[0] += set[corners[k]][0] * weights[k];
        out[1] += set[corners[k]][1] * weights[k];
    }
    return out;
}

// FNV-1a over the bytes of the lists: a key to find equal geometries by, checked in full.
template <typename T>
std::uint64_t Hash(std::uint64_t h, const std::vector<T>& items) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(items.data());
    const std::size_t size = items.size() * sizeof(T);
    for (std::size_t i = 0; i < size; ++i) {
        h = (h ^ bytes[i]) * 0x100000001b3ull;
    }
    // Mixing in the count marks where a list ends; without it, moving the last item of uv to the
    // front of uv2 would leave the key unchanged.
    return (h ^ items.size()) * 0x100000001b3ull;
}

template <typename T>
bool SameBytes(const std::vector<T>& a, const std::vector<T>& b) {
    // Empty vectors may have a null data(), which must not reach memcmp.
    return a.size() == b.size() &&
           (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

// Compares the three coordinates one by one, because btVector3 carries a fourth float that is no
// part of the position. Zeros of either sign match, and a NaN matches nothing.
bool SameVertices(const std::vector<btVector3>& a, const std::vector<btVector3>& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].x() != b[i].x() || a[i].y() != b[i].y() || a[i].z() != b[i].z()) {
            return false;
        }
    }
    return true;
}

// Has to agree with SameVertices: lists it calls equal must get the same key, or the lookup would
// pass over them. Hence the copy without the fourth float.
std::uint64_t HashVertices(std::uint64_t h, const std::vector<btVector3>& vertices) {
    std::vector<float> xyz;
    xyz.reserve(vertices.size() * 3);
    for (const btVector3& v : vertices) {
        // +0.0 for -0.0: equal positions give equal keys.
        xyz.insert(xyz.end(), {v.x() + 0.0f, v.y() + 0.0f, v.z() + 0.0f});
    }
    return Hash(h, xyz);
}

struct SharedEntry {
    std::uint64_t key = 0;
    std::weak_ptr<const TriangleMeshGeometry> geometry;
};

struct SharedGeometries {
    std::mutex mutex;
    std::vector<SharedEntry> entries;
    // The last ones asked for, newest at the back, kept built while unused.
    std::deque<std::shared_ptr<const TriangleMeshGeometry>> kept;

    // The caller must hold the mutex. A geometry already in the queue moves to the back instead of
    // being listed twice, and the oldest is let go once there are more than kKeptUnused.
    void Keep(const std::shared_ptr<const TriangleMeshGeometry>& geometry) {
        for (auto it = kept.begin(); it != kept.end(); ++it) {
            if (*it == geometry) {
                kept.erase(it);
                break;
            }
        }
        kept.push_back(geometry);
        while (kept.size() > TriangleMeshGeometry::kKeptUnused) {
            kept.pop_front();
        }
    }
};

SharedGeometries& Geometries() {
    // Built on first use; the language makes that initialisation thread-safe.
    static SharedGeometries shared;
    return shared;
}

}  // namespace

std::shared_ptr<const TriangleMeshGeometry> TriangleMeshGeometry::Shared(
    std::vector<btVector3> vertices, std::vector<int> triangles, std::vector<TexCoord> uv,
    std::vector<TexCoord> uv2, std::string* error) {
    const std::uint64_t key =
        Hash(Hash(Hash(HashVertices(0xcbf29ce484222325ull, vertices), triangles), uv), uv2);
    SharedGeometries& shared = Geometries();
    {
        std::lock_guard lock(shared.mutex);
        for (const SharedEntry& entry : shared.entries) {
            if (entry.key != key) {
                continue;
            }
            // Gives null if the last user has gone, and otherwise keeps the geometry alive during
            // the comparison and the return.
            auto geometry = entry.geometry.lock();
            if (geometry && SameVertices(geometry->vertices_, vertices) &&
                SameBytes(geometry->triangles_, triangles) && SameBytes(geometry->uv_, uv) &&
                SameBytes(geometry->uv2_, uv2)) {
                shared.Keep(geometry);
                return geometry;
            }
        }
    }
    // Built outside the lock: another world may build its own meanwhile.
    std::shared_ptr<const TriangleMeshGeometry> geometry =
        Create(std::move(vertices), std::move(triangles), std::move(uv), std::move(uv2), error);
    // A refused mesh is not recorded, so asking again repeats the checks and reports the error
    // again.
    if (!geometry) {
        return geometry;
    }
    // The entries are not searched a second time, so two callers that miss together each get their
    // own equal copy.
    std::lock_guard lock(shared.mutex);
    // Dead entries are swept only when one is added, which keeps the list from growing with every
    // mesh ever used.
    std::erase_if(shared.entries,
                  [](const SharedEntry& entry) { return entry.geometry.expired(); });
    shared.entries.push_back({key, geometry});
    shared.Keep(geometry);
    return geometry;
}

std::shared_ptr<TriangleMeshGeometry> TriangleMeshGeometry::Create(std::vector<btVector3> vertices,
                                                                   std::vector<int> triangles,
                                                                   std::vector<TexCoord> uv,
                                                                   std::vector<TexCoord> uv2,
                                                                   std::string* error) {
    auto fail = [error](const std::string& why) {
        if (error != nullptr) {
            *error = why;
        }
        return std::shared_ptr<TriangleMeshGeometry>();
    };
    if (triangles.empty() || triangles.size() % 3 != 0) {
        return fail("triangle list is empty or not a multiple of 3");
    }
    for (const btVector3& v : vertices) {
        if (!std::isfinite(v.x()) || !std::isfinite(v.y()) || !std::isfinite(v.z())) {
            return fail("vertex position is not finite");
        }
    }
    for (int index : triangles) {
        if (index < 0 || index >= static_cast<int>(vertices.size())) {
            return fail("triangle index out of range");
        }
    }
    // Either set may be left out, but one that is present needs an entry for each vertex, because
    // Interpolate indexes it by vertex.
    if ((!uv.empty() && uv.size() != vertices.size()) ||
        (!uv2.empty() && uv2.size() != vertices.size())) {
        return fail("texture coordinates do not match the vertex count");
    }
    std::shared_ptr<TriangleMeshGeometry> geometry(new TriangleMeshGeometry());
    geometry->vertices_ = std::move(vertices);
    geometry->triangles_ = std::move(triangles);
    geometry->uv_ = std::move(uv);
    geometry->uv2_ = std::move(uv2);
    // Tight x, y, z triples, to match the stride of three floats given to Bullet below.
    geometry->packed_.reserve(geometry->vertices_.size() * 3);
    for (const btVector3& v : geometry->vertices_) {
        geometry->packed_.insert(geometry->packed_.end(), {v.x(), v.y(), v.z()});
    }
    // Bullet keeps these pointers instead of copying the data, so triangles_ and packed_ must be
    // in their final place by now and must not be resized later.
    geometry->array_ = std::make_unique<btTriangleIndexVertexArray>(
        geometry->triangleCount(), geometry->triangles_.data(), static_cast<int>(3 * sizeof(int)),
        static_cast<int>(geometry->vertices_.size()), geometry->packed_.data(),
        static_cast<int>(3 * sizeof(float)));
    // The shape in turn refers to array_, which therefore has to exist first and stay alive as
    // long as the shape is used.
    geometry->bvh_ = std::make_unique<btBvhTriangleMeshShape>(geometry->array_.get(), true, true);
    geometry->grid_ = MeshGrid::Build(geometry->vertices_, geometry->triangles_);
    return geometry;
}

TriangleMeshGeometry::~TriangleMeshGeometry() = default;

void TriangleMeshGeometry::Triangle(int index, btVector3 out[3]) const {
    for (int k = 0; k < 3; ++k) {
        // The index counts triangles, not list entries: triangle 2 reads entries 6 to 8. It is not
        // range-checked.
        out[k] = vertices_[triangles_[index * 3 + k]];
    }
}

void TriangleMeshGeometry::TextureCoordsAt(int triangle, const btVector3& point, TexCoord* uv,
                                           TexCoord* uv2) const {
    btVector3 corners[3];
    Triangle(triangle, corners);
    // The point should lie in the triangle's plane, as a hit point does, for the weights to
    // describe it. Both output pointers are written without a null test.
    const btVector3 weights = primitive::Barycentric(point, corners[0], corners[1], corners[2]);
    const int* indices = &triangles_[triangle * 3];
    *uv = Interpolate(uv_, indices, weights);
    *uv2 = Interpolate(uv2_, indices, weights);
}

}  // namespace engine
