#pragma once

#include <string>

namespace engine {
class Material;
}

namespace Tarsel {

struct HSV {
    float h = 0;  // fraction of a full turn
    float s = 0;
    float v = 0;
};

// Hue, saturation and value of a material's colour property (alpha is not kept: writes are
// opaque).
class ColorUtils {
public:
    static HSV GetHSVColor(const engine::Material& material, const std::string& attribute);
    static void SetHSVColor(engine::Material& material, const std::string& attribute, float h,
                            float s, float v);
    static void SetHue(engine::Material& material, const std::string& attribute, float hue);
    static void SetSaturation(engine::Material& material, const std::string& attribute,
                              float saturation);
    static void SetValue(engine::Material& material, const std::string& attribute, float value);
};

}  // namespace Tarsel
