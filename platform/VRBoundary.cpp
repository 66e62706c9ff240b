/*
 * Forwards play-area queries to the one implementation held in a world-local slot, and gives a
 * fixed neutral answer while that slot is empty. Each call fetches the pointer again, so an
 * implementation installed later takes effect at the next call. The headset variant keeps no state
 * of its own and looks up the rig's detector object in the same way.
 */
#include "platform/VRBoundary.h"

#include <utility>

#include "engine/core/World.h"
#include "platform/OVRBoundaryDetector.h"

namespace Tarsel {

namespace {
engine::WorldLocal<std::unique_ptr<IVRBoundary>> installed;
}

// Takes ownership and destroys the implementation held before, so a pointer obtained earlier from
// impl() must not be kept across this call.
void VRBoundary::SetImpl(std::unique_ptr<IVRBoundary> impl) {
    *installed = std::move(impl);
}

IVRBoundary* VRBoundary::impl() {
    return installed->get();
}

std::vector<engine::Vector3> VRBoundary::GetGeometry(BoundaryType boundaryType) {
    IVRBoundary* b = impl();
    return b != nullptr ? b->GetGeometry(boundaryType) : std::vector<engine::Vector3>();
}

bool VRBoundary::GetConfigured() {
    IVRBoundary* b = impl();
    return b != nullptr && b->GetConfigured();
}

void VRBoundary::ShowCenter(bool show) {
    if (IVRBoundary* b = impl()) {
        b->ShowCenter(show);
    }
}

void VRBoundary::CreateMesh() {
    if (IVRBoundary* b = impl()) {
        b->CreateMesh();
    }
}

bool VRBoundary::TestPoint(const engine::Vector3& point) {
    IVRBoundary* b = impl();
    return b == nullptr || b->TestPoint(point);
}

std::vector<engine::Vector3> VRBoundaryOculus::GetGeometry(BoundaryType /*boundaryType*/) {
    return {};
}

void VRBoundaryOculus::ShowCenter(bool show) {
    if (OVRBoundaryDetector* detector = OVRBoundaryDetector::instance()) {
        detector->ShowCenter(show);
    }
}

bool VRBoundaryOculus::TestPoint(const engine::Vector3& point) {
    OVRBoundaryDetector* detector = OVRBoundaryDetector::instance();
    // Without a detector the point counts as inside, matching the facade's own answer when nothing
    // is installed.
    return detector == nullptr || detector->TestPoint(point);
}

}  // namespace Tarsel
