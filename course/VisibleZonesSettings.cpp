/*
 * Ties two zone materials to their slider panels. Start loads each material's colour into the
 * stored channels, sliders and numbers; a slider change then runs the other way, through Apply
 * into the material. Update repaints the swatches from the materials, so they also follow changes
 * made elsewhere.
 */
#include "course/VisibleZonesSettings.h"

#include <sstream>
#include <string>

#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace Tarsel {

namespace {

// Default stream formatting drops trailing zeros: 128 gives "128" and 127.5 gives "127.5".
std::string Number(float value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

// Reads the material's colour into its four channels and sets the sliders (silently) and
// numbers to them, 0 to 255.
void Load(const engine::Material* material, VisibleZonesSettings::Channels& controls,
          std::array<float*, 4> channels) {
    if (material == nullptr) {
        return;
    }
    const engine::Color color = material->color();
    const std::array<float, 4> values{color.r, color.g, color.b, color.a};
    for (std::size_t i = 0; i < 4; ++i) {
        *channels[i] = values[i];
        if (controls.sliders[i]) {
            // A notifying set would run the change handler mid-load, and Apply would write the
            // sliders not yet loaded back into the material.
            controls.sliders[i]->SetValueWithoutNotify(values[i] * 255.0f);
            if (controls.numbers[i]) {
                // Reads the slider back, so the number shows what the slider really holds.
                controls.numbers[i]->SetText(Number(controls.sliders[i]->value()));
            }
        }
    }
}

// The material takes its four sliders' values.
void Apply(engine::Material* material, const VisibleZonesSettings::Channels& controls,
           std::array<float*, 4> channels) {
    for (std::size_t i = 0; i < 4; ++i) {
        // A channel without a slider keeps its stored value, so the colour built below is still
        // complete.
        if (!controls.sliders[i]) {
            continue;
        }
        // Sliders run to 255 but colours to 1: a slider at 51 stores 0.2.
        const float value = controls.sliders[i]->value();
        *channels[i] = value / 255.0f;
        if (controls.numbers[i]) {
            controls.numbers[i]->SetText(Number(value));
        }
    }
    if (material != nullptr) {
        material->SetColor(engine::Color(*channels[0], *channels[1], *channels[2], *channels[3]));
    }
}

void ShowSwatch(const engine::Material* material, const VisibleZonesSettings::Channels& controls) {
    if (material != nullptr && controls.swatch) {
        controls.swatch->SetColor(material->color());
    }
}

}  // namespace

void VisibleZonesSettings::Start() {
    Load(visibleZone_Hazard.get(), hazard, {&hazard_r, &hazard_g, &hazard_b, &hazard_a});
    Load(visibleZone_OutOfBounds.get(), outOfBounds,
         {&outOfBounds_r, &outOfBounds_g, &outOfBounds_b, &outOfBounds_a});
}

void VisibleZonesSettings::Update() {
    ShowSwatch(visibleZone_Hazard.get(), hazard);
    ShowSwatch(visibleZone_OutOfBounds.get(), outOfBounds);
}

// The passed value is ignored because Apply rereads the four sliders, so one handler serves any
// channel.
void VisibleZonesSettings::OnSliderHazardValueChanged(float) {
    Apply(visibleZone_Hazard.get(), hazard, {&hazard_r, &hazard_g, &hazard_b, &hazard_a});
}

void VisibleZonesSettings::OnSliderOutOfBoundsValueChanged(float) {
    Apply(visibleZone_OutOfBounds.get(), outOfBounds,
          {&outOfBounds_r, &outOfBounds_g, &outOfBounds_b, &outOfBounds_a});
}

}  // namespace Tarsel
