/*
 * Looks up recorded camera flights by key. GetCameraPath shares the stored path itself, so changes
 * reach its other users, whereas GetCameraPathPoints hands out a copy of the points, empty when
 * the key has no path.
 */
#pragma once

#include <memory>
#include <vector>

#include "lessons/CameraPath.h"
#include "lessons/KeyedRegistry.h"

namespace Tarsel {

class CameraPathContainer
    : public KeyedRegistry<CameraPathContainer, ECameraPath, std::shared_ptr<CameraPath>> {
public:
    // A null entry takes the key none instead of being dereferenced.
    static ECameraPath KeyOf(const std::shared_ptr<CameraPath>& e) {
        return e != nullptr ? e->m_eCameraPath : ECameraPath::none;
    }
    std::shared_ptr<CameraPath> GetCameraPath(ECameraPath key) const {
        const std::shared_ptr<CameraPath>* e = Find(key, "Path [");
        return e != nullptr ? *e : nullptr;
    }
    std::vector<PathPoint> GetCameraPathPoints(ECameraPath key) const {
        const std::shared_ptr<CameraPath>* e = Find(key, "Path [");
        return e != nullptr && *e != nullptr ? (*e)->PathPoints() : std::vector<PathPoint>{};
    }
};

}  // namespace Tarsel
