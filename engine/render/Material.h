#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/render/Texture.h"

namespace engine {

// A material's state: its named colour properties ("_Color", "_EmissionColor", ...). Nothing is
// drawn; the game reads and writes the values.
class Material : public Object {
public:
    explicit Material(std::string name = "Material") : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    bool HasColor(const std::string& property) const { return colors_.count(property) != 0; }
    // An unset property reads as black with alpha 0 (the default of a colour property).
    Color GetColor(const std::string& property) const {
        auto it = colors_.find(property);
        return it != colors_.end() ? it->second : Color(0, 0, 0, 0);
    }
    void SetColor(const std::string& property, const Color& color) { colors_[property] = color; }
    Color color() const { return GetColor("_Color"); }

    // Texture slots by name ("_BaseMap", "_OverlayMap"); an unset slot reads as null.
    std::shared_ptr<Texture> GetTexture(const std::string& property) const {
        auto it = textures_.find(property);
        return it != textures_.end() ? it->second : nullptr;
    }
    void SetTexture(const std::string& property, std::shared_ptr<Texture> texture) {
        textures_[property] = std::move(texture);
    }
    void SetColor(const Color& color) { SetColor("_Color", color); }

private:
    std::string name_;
    std::map<std::string, Color> colors_;
    std::map<std::string, std::shared_ptr<Texture>> textures_;
};

}  // namespace engine
