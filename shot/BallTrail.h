#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/TrailRenderer.h"
#include "presentation/GraphicSettings.h"

namespace Tarsel {

// The trail behind the flying ball, in the player's colour and intensity: it starts at the hit,
// fades away over 2 s once the stop is reported and is cleared when the ball is placed again.
// A putt leaves a trail only when the player asked for one.
class BallTrail : public engine::Component {
public:
    static constexpr const char* kGreenTrailKey = "greenTrailToggle";
    // Opacity lost per second while fading.
    static constexpr float kFadeSpeed = 0.5f;

    engine::Ref<engine::TrailRenderer> normalTrail;
    std::shared_ptr<engine::Material> matTransparent;
    std::shared_ptr<engine::Material> matOpaque;
    // Found on the round manager's object when not set.
    engine::Ref<GraphicSettings> settings;
    bool fadingAway = false;
    float currentAlpha = 1.0f;

    void OnPoleHit();
    void FadeAway();
    void OnPlaceBall();
    void OnWaitBall();
    void StopTrail();
    // Drops the points and hides the trail.
    void ClearTrail();
    bool IsNormalTrailActive() const;
    void UpdateMaterial();
    void UpdateMaterial(float opacity);

    void Update() override;

private:
    GraphicSettings* Settings();
    engine::Color TrailColor();
    void Reset();
    // Puts that material first, both in the trail's colour at full opacity.
    void UseFirst(const std::shared_ptr<engine::Material>& first);
};

}  // namespace Tarsel
