#pragma once

#include <cstdint>
#include <memory>

#include "engine/physics/Collider.h"
#include "engine/physics/TerrainData.h"

namespace engine {

class HeightFieldGeometry;

// A collider over a terrain's height map, its first sample at the object's origin. Edits of the
// height map are seen after SetTerrainData or Rebuild.
class TerrainCollider : public Collider {
public:
    const std::shared_ptr<TerrainData>& terrainData() const { return data_; }
    void SetTerrainData(std::shared_ptr<TerrainData> data);
    void Rebuild();

    std::shared_ptr<const CollisionShape> BuildShape(const Vector3& lossyScale) const override;

private:
    std::shared_ptr<TerrainData> data_;
    std::shared_ptr<const HeightFieldGeometry> geometry_;
};

}  // namespace engine
