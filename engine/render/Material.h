#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/Texture.h"

namespace engine {

// A material's state: its named colour properties ("_Color", "_BaseColor", ...) and texture
// properties ("_MainTex") with their scale and offset. Nothing is drawn; the game reads and
// writes the values.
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
    void SetColor(const Color& color) { SetColor("_Color", color); }

    // Named float properties ("_maxHeight", ...); 0 when never set.
    bool HasFloat(const std::string& property) const { return floats_.count(property) != 0; }
    float GetFloat(const std::string& property) const {
        auto it = floats_.find(property);
        return it != floats_.end() ? it->second : 0.0f;
    }
    void SetFloat(const std::string& property, float value) { floats_[property] = value; }

    bool HasTexture(const std::string& property) const { return textures_.count(property) != 0; }
    std::shared_ptr<Texture> GetTexture(const std::string& property) const {
        auto it = textures_.find(property);
        return it != textures_.end() ? it->second.texture : nullptr;
    }
    void SetTexture(const std::string& property, std::shared_ptr<Texture> texture) {
        textures_[property].texture = std::move(texture);
    }
    // Scale (1, 1) and offset (0, 0) until set.
    Vector2 GetTextureScale(const std::string& property) const {
        auto it = textures_.find(property);
        return it != textures_.end() ? it->second.scale : Vector2(1, 1);
    }
    void SetTextureScale(const std::string& property, const Vector2& scale) {
        textures_[property].scale = scale;
    }
    Vector2 GetTextureOffset(const std::string& property) const {
        auto it = textures_.find(property);
        return it != textures_.end() ? it->second.offset : Vector2(0, 0);
    }
    void SetTextureOffset(const std::string& property, const Vector2& offset) {
        textures_[property].offset = offset;
    }

private:
    struct TextureSlot {
        std::shared_ptr<Texture> texture;
        Vector2 scale = Vector2(1, 1);
        Vector2 offset = Vector2(0, 0);
    };

    std::string name_;
    std::map<std::string, Color> colors_;
    std::map<std::string, float> floats_;
    std::map<std::string, TextureSlot> textures_;
};

}  // namespace engine
