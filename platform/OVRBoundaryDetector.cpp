/*
 * Builds a floor mesh from the headset runtime's outer boundary and answers point queries with
 * rays cast at its collider. Start hooks rebuilds to recentring and to regained input focus, while
 * Update makes the first build once a boundary is configured and then moves the object to the
 * tracking origin each frame. The vertices can therefore stay in tracking space and need no
 * rebuild when the origin moves. The flag meshCreated is set by the first build and stops Update
 * from building again on later frames.
 */
#include "platform/OVRBoundaryDetector.h"

#include <memory>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshFilter.h"
#include "engine/xr/XR.h"
#include "platform/PolygonTriangulator.h"
#include "platform/VRRigs.h"

namespace Tarsel {

bool OVRBoundaryDetector::Configured() {
    const engine::xr::HeadsetRuntime* runtime = engine::xr::Runtime();
    return runtime != nullptr && runtime->BoundaryConfigured();
}

void OVRBoundaryDetector::OnCreate() {
    SingletonComponent<OVRBoundaryDetector>::OnCreate();
    Initialize();
}

// The marker starts hidden; ShowCenter positions it before switching it on.
void OVRBoundaryDetector::Initialize() {
    if (center) {
        center->SetActive(false);
    }
}

void OVRBoundaryDetector::Start() {
    engine::xr::HeadsetRuntime* runtime = engine::xr::Runtime();
    if (runtime == nullptr) {
        return;
    }
    // The runtime outlives the detector: the callbacks look the detector up through a handle.
    engine::Ref<OVRBoundaryDetector> self = this;
    // The handle is captured by value, so a callback that fires after the detector is gone finds
    // it empty and does nothing.
    runtime->AddOnRecentered([self] {
        if (self) {
            self->CreateMesh();
        }
    });
    runtime->AddOnInputFocusAcquired([self] {
        // The user may have redrawn the boundary while the system menu had the focus.
        if (self && self->meshCreated) {
            self->CreateMesh();
        }
    });
}

void OVRBoundaryDetector::Update() {
    if (!Configured()) {
        return;
    }
    // Polled here because the boundary may be configured only after the scene has started.
    if (!meshCreated) {
        CreateMesh();
    }
    // Runtime() needs no null check here: Configured() has just returned true, which requires one.
    const engine::xr::Pose origin = engine::xr::Runtime()->TrackingOriginPose();
    transform().SetPositionAndRotation(origin.position, origin.rotation);
}

// Can be called again at any time: each call builds a new mesh and hands it to the components
// already on the object.
void OVRBoundaryDetector::CreateMesh() {
    const engine::xr::HeadsetRuntime* runtime = engine::xr::Runtime();
    if (runtime == nullptr) {
        return;
    }
    const std::vector<engine::Vector3>& boundary = runtime->OuterBoundary();
    std::vector<engine::Vector2> polygon;
    polygon.reserve(boundary.size());
    // The floor plan is flattened to 2D with z as the second coordinate. The triangle indices
    // refer to this reversed order, so the vertices below must be made from the polygon and not
    // from the boundary.
    for (auto it = boundary.rbegin(); it != boundary.rend(); ++it) {
        polygon.emplace_back(it->x, it->z);
    }
    std::vector<int> triangles = PolygonTriangulator::Triangulate(polygon);
    std::vector<engine::Vector3> vertices;
    vertices.reserve(polygon.size());
    for (const engine::Vector2& p : polygon) {
        vertices.emplace_back(p.x, kFloorOffset, p.y);
    }
    // The floor faces up: clockwise seen from above.
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        // The y of the cross product tells which way a triangle faces. Corners (0,0), (1,0), (0,1)
        // in x and z give y = -1, so the last two are swapped; the order (0,0), (0,1), (1,0) gives
        // +1 and stays.
        const engine::Vector3 n =
            engine::Vector3::Cross(vertices[static_cast<std::size_t>(triangles[i + 1])] -
                                       vertices[static_cast<std::size_t>(triangles[i])],
                                   vertices[static_cast<std::size_t>(triangles[i + 2])] -
                                       vertices[static_cast<std::size_t>(triangles[i])]);
        if (n.y < 0.0f) {
            std::swap(triangles[i + 1], triangles[i + 2]);
        }
    }
    auto mesh = std::make_shared<engine::Mesh>("Boundary");
    // The vectors are moved away here, so the winding loop, which reads both, has to come first.
    mesh->SetVertices(std::move(vertices));
    mesh->SetTriangles(std::move(triangles));
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();

    auto* renderer = GetComponent<engine::MeshRenderer>();
    auto* filter = GetComponent<engine::MeshFilter>();
    auto* collider = GetComponent<engine::MeshCollider>();
    if (renderer == nullptr) {
        renderer = &gameObject().AddComponent<engine::MeshRenderer>();
    }
    if (filter == nullptr) {
        filter = &gameObject().AddComponent<engine::MeshFilter>();
    }
    // The trigger flag is set only on a collider added here; one already on the object keeps its
    // own setting.
    if (collider == nullptr) {
        collider = &gameObject().AddComponent<engine::MeshCollider>();
        // Only the point test reads the play area: balls and the player pass through it.
        collider->SetIsTrigger(true);
    }
    renderer->SetEnabled(showPlane);
    filter->SetSharedMesh(mesh);
    collider->SetSharedMesh(mesh);
    meshCreated = true;
}

// The ray starts 20 m above the point and runs down without limit: a point at y = 1 is tested from
// y = 21 and meets the floor at its offset, so a point on or a little under the floor also hits.
// Collide is required because the floor's collider is made a trigger, which the ray would
// otherwise pass through.
bool OVRBoundaryDetector::TestPoint(const engine::Vector3& point) const {
    // With no boundary configured there is no limit to test against, so each point counts as
    // inside.
    if (!Configured()) {
        return true;
    }
    return engine::Physics::Raycast(point + engine::Vector3::up() * kTestHeight,
                                    engine::Vector3::down(), engine::Mathf::Infinity, layerMask,
                                    engine::QueryTriggerInteraction::Collide);
}

// Without a boundary the tracking space's position stands in for the centre, and the world origin
// if there is no rig either.
engine::Vector3 OVRBoundaryDetector::GetCenter() const {
    const engine::xr::HeadsetRuntime* runtime = engine::xr::Runtime();
    if (runtime == nullptr || !runtime->BoundaryConfigured()) {
        VRRigs* rigs = VRRigs::instance();
        return rigs != nullptr && rigs->GetTrackingSpace() != nullptr
                   ? rigs->GetTrackingSpace()->position()
                   : engine::Vector3::zero();
    }
    engine::Vector3 sum = engine::Vector3::zero();
    for (const engine::Vector3& p : runtime->OuterBoundary()) {
        sum += p;
    }
    // This is the mean of the outline's points, not the centroid of the area: corners (0,0),
    // (4,0), (4,2), (0,2) give (2,1), but extra points along one side would pull it that way. The
    // mean is in tracking space, so the origin's rotation and then its position carry it into the
    // world.
    const engine::Vector3 average = sum / static_cast<float>(runtime->OuterBoundary().size());
    const engine::xr::Pose origin = runtime->TrackingOriginPose();
    return origin.position + origin.rotation * average;
}

// The centre is computed only when the marker goes from hidden to shown; repeated calls with the
// same value return early and leave it where it is. Without a boundary the marker is hidden
// whatever was asked.
void OVRBoundaryDetector::ShowCenter(bool show) {
    if (!center) {
        return;
    }
    if (!Configured()) {
        center->SetActive(false);
        return;
    }
    if (center->activeSelf() == show) {
        return;
    }
    if (!show) {
        center->SetActive(false);
        return;
    }
    center->transform().SetPosition(GetCenter());
    center->SetActive(true);
}

}  // namespace Tarsel
