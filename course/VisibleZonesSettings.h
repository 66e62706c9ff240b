#pragma once

#include <array>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Material;
class Slider;
class Text;
}  // namespace engine

namespace Tarsel {

// The developer panel of the two zone colours (hazard, out of bounds): a slider and a number
// per channel, 0 to 255, and a swatch showing the material's colour.
class VisibleZonesSettings : public engine::Component {
public:
    // One zone material's controls: red, green, blue and alpha.
    struct Channels {
        std::array<engine::Ref<engine::Slider>, 4> sliders;
        engine::Ref<engine::Image> swatch;
        std::array<engine::Ref<engine::Text>, 4> numbers;
    };

    Channels hazard;
    Channels outOfBounds;
    std::shared_ptr<engine::Material> visibleZone_Hazard;
    std::shared_ptr<engine::Material> visibleZone_OutOfBounds;
    float hazard_r = 0.0f;
    float hazard_g = 0.0f;
    float hazard_b = 0.0f;
    float hazard_a = 0.0f;
    float outOfBounds_r = 0.0f;
    float outOfBounds_g = 0.0f;
    float outOfBounds_b = 0.0f;
    float outOfBounds_a = 0.0f;

    // Bound to the sliders of each material.
    void OnSliderHazardValueChanged(float value);
    void OnSliderOutOfBoundsValueChanged(float value);

    void Start() override;
    void Update() override;
};

}  // namespace Tarsel
