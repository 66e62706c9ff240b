#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Renderer.h"

namespace engine {

// A line through a list of points (world space by default), drawn with its material.
class LineRenderer : public Renderer {
public:
    bool useWorldSpace = true;
    float startWidth = 0.01f;
    float endWidth = 0.01f;
    Color startColor = Color::white();
    Color endColor = Color::white();

    int positionCount() const { return static_cast<int>(positions_.size()); }
    // A longer list adds points at the origin; a shorter one drops the last points.
    void SetPositionCount(int count);
    // Out-of-range indexes are ignored on write and read as zero: the toolkit's line is as long
    // as it was configured, and a caller's slip must not grow it.
    void SetPosition(int index, const Vector3& position);
    Vector3 GetPosition(int index) const;
    const std::vector<Vector3>& positions() const { return positions_; }

private:
    std::vector<Vector3> positions_ = {Vector3::zero(), Vector3::zero()};
};

}  // namespace engine
