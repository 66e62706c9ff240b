#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Tarsel {

class CourseMap;

// The zooming parent of the course map: its scale is the zoom, its local position the pan. It
// zooms in as far as every marker allows and keeps the markers inside the frame.
class CourseMapScaler : public engine::Component {
public:
    engine::Ref<CourseMap> courseMap;
    engine::Vector2 origin = engine::Vector2(0.0f, 200.0f);
    // The visible frame, centred on the parent's origin.
    engine::Vector2 size = engine::Vector2(200.0f, 400.0f);
    engine::Vector2 minMargin = engine::Vector2(5.0f, 15.0f);
    engine::Vector2 minMarginHole = engine::Vector2(15.0f, 15.0f);
    float maxScale = 4.0f;
    float minScaleToCenterFlag = 3.0f;
    float targetScale = 1.0f;
    bool scaling = false;

    void Initialize();
    // Outside the main menu: a smooth zoom towards the fitted zoom.
    void Zoom();
    // The fitted zoom of the whole map.
    float GetScale();
    // The fitted zoom of one map position.
    float GetScale(const engine::Vector2& p) const;
    float GetScale(const engine::Vector3& p) const { return GetScale(engine::Vector2(p.x, p.y)); }
    // Zooming in needs `force`.
    void ApplyScale(float s, bool force);
    void ResetPosition();
    // Pans so that a marker at map position `p` stays inside the frame.
    void SetOffsetForObject(const engine::Vector3& p);
    float GetCurrentScale() const;
    void SetMaxZoom(float zoom) { maxScale = zoom; }

    void Update() override;

private:
    // Whether the ball marker of turn `i` counts towards the zoom.
    bool Counts(int i) const;
};

}  // namespace Tarsel
