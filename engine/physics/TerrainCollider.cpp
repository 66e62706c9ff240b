/*
 * Turns a height map into a collision shape in two stages: Rebuild copies the samples into
 * geometry_ in metres, and BuildShape adds grid spacing and object scale, so a new scale need not
 * copy the samples again.
 */
#include "engine/physics/TerrainCollider.h"

#include <cmath>

#include "engine/physics/CollisionShape.h"
#include "engine/physics/HeightFieldGeometry.h"

namespace engine {

void TerrainCollider::SetTerrainData(std::shared_ptr<TerrainData> data) {
    data_ = std::move(data);
    Rebuild();
}

void TerrainCollider::Rebuild() {
    // With null data this leaves no geometry, and BuildShape then returns null.
    geometry_.reset();
    if (data_) {
        std::vector<float> metres = data_->heights();
        for (float& h : metres) {
            h *= data_->size().y;
        }
        geometry_ = HeightFieldGeometry::Create(data_->resolutionX(), data_->resolutionZ(),
                                                std::move(metres), nullptr);
    }
    MarkShapeDirty();
}

std::shared_ptr<const CollisionShape> TerrainCollider::BuildShape(const Vector3& s) const {
    if (!geometry_ || !data_) {
        return nullptr;
    }
    const Vector3 size = data_->size();
    // There is one gap fewer than samples: 5 samples over 8 metres lie 2 apart.
    const btVector3 spacing(size.x / static_cast<float>(data_->resolutionX() - 1) * s.x, s.y,
                            size.z / static_cast<float>(data_->resolutionZ() - 1) * s.z);
    return CollisionShape::HeightField(geometry_, spacing);
}

}  // namespace engine
