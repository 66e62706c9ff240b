/*
 * Reads and writes a material's colour property as hue, saturation and value. The single-component
 * setters read the current colour, replace one part and write all three back through SetHSVColor,
 * so they build on whatever the property holds at that moment.
 */
#include "core/ColorUtils.h"

#include "engine/math/Color.h"
#include "engine/render/Material.h"

namespace Tarsel {

HSV ColorUtils::GetHSVColor(const engine::Material& material, const std::string& attribute) {
    HSV hsv;
    engine::Color::RGBToHSV(material.GetColor(attribute), hsv.h, hsv.s, hsv.v);
    return hsv;
}

void ColorUtils::SetHSVColor(engine::Material& material, const std::string& attribute, float h,
                             float s, float v) {
    engine::Color rgb = engine::Color::HSVToRGB(h, s, v);
    rgb.a = 1.0f;
    material.SetColor(attribute, rgb);
}

void ColorUtils::SetHue(engine::Material& material, const std::string& attribute, float hue) {
    HSV hsv = GetHSVColor(material, attribute);
    SetHSVColor(material, attribute, hue, hsv.s, hsv.v);
}

void ColorUtils::SetSaturation(engine::Material& material, const std::string& attribute,
                               float saturation) {
    // The parts are derived from RGB on each call: once saturation or value has been written as 0,
    // the earlier hue cannot be recovered.
    HSV hsv = GetHSVColor(material, attribute);
    SetHSVColor(material, attribute, hsv.h, saturation, hsv.v);
}

void ColorUtils::SetValue(engine::Material& material, const std::string& attribute, float value) {
    HSV hsv = GetHSVColor(material, attribute);
    SetHSVColor(material, attribute, hsv.h, hsv.s, value);
}

}  // namespace Tarsel
