#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "platform/Checkbox.h"
#include "platform/NumberInput.h"

namespace engine {
class Material;
class SceneObject;
}  // namespace engine

namespace Tarsel {

// The look of the sea and its shore on the developer panel. Its controls show the scene's values
// when it opens and after each scene load.
class DebugSea : public engine::Component {
public:
    static constexpr const char* kSeaName = "water";
    static constexpr const char* kShoreName = "Playa nueva";
    static constexpr const char* kLightColor = "_lightColor";
    static constexpr const char* kSeaOpacity = "_seaOpacity";
    static constexpr const char* kSeaBedColor = "_seaBedColor";
    static constexpr const char* kSandDistance = "_sandDistance";
    static constexpr const char* kCaustics = "_causticsIntensity";
    static constexpr const char* kBorderDepth = "_borderDepth";

    engine::Ref<NumberInput> seaLevel;
    engine::Ref<NumberInput> lightHue;
    engine::Ref<NumberInput> lightSaturation;
    engine::Ref<NumberInput> lightValue;
    engine::Ref<NumberInput> seaOpacity;
    engine::Ref<NumberInput> bedHue;
    engine::Ref<NumberInput> bedSaturation;
    engine::Ref<NumberInput> bedValue;
    engine::Ref<NumberInput> sandDistance;
    engine::Ref<NumberInput> causticsIntensity;
    engine::Ref<NumberInput> borderDepth;
    engine::Ref<Checkbox> depthTexture;

    engine::Ref<engine::SceneObject> sea;
    engine::Ref<engine::SceneObject> shore;

    void OnEnable() override;
    void OnDisable() override;

    // Finds the sea and the shore and shows their values.
    void Load();

    void SetSeaLevel(float y);
    void SetLightColor();
    void SetSeaOpacity(float v);
    void SetSeaBedColor();
    void SetSandDistance(float v);
    void SetCausticsIntensity(float v);
    // Shown in thousandths of the shader's value.
    void SetBorderDepth(float v);
    void SetDepthTexture(bool on);

private:
    engine::Material* SeaMaterial() const;
    engine::Material* ShoreMaterial() const;
    engine::Subscription loaded_;
};

}  // namespace Tarsel
