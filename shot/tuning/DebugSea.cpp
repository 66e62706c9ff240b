/*
 * Lets a panel tune the sea and shore of the loaded scene. Load finds both objects by name and
 * copies their present settings into the inputs, on enabling and after each scene load. The
 * setters write the other way, fetching the material anew on each call, and do nothing when the
 * object or its material is absent. The depth texture switch acts on the render pipeline asset
 * instead.
 */
#include "shot/tuning/DebugSea.h"

#include "core/ColorUtils.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/GraphicsSettings.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace Tarsel {

namespace {

engine::Material* MaterialOf(const engine::Ref<engine::SceneObject>& object) {
    if (!object) {
        return nullptr;
    }
    engine::Renderer* renderer = object->GetComponent<engine::Renderer>();
    return renderer != nullptr ? renderer->material().get() : nullptr;
}

void Show(const engine::Ref<NumberInput>& input, float value) {
    if (input) {
        input->SetValue(value, false);
    }
}

// An input that is not wired up reads as 0, so that part of a colour is written as 0.
float Read(const engine::Ref<NumberInput>& input) {
    return input ? input->value : 0.0f;
}

}  // namespace

void DebugSea::OnEnable() {
    // The scene may already be loaded by now, in which case no load event would come to fill the
    // inputs.
    Load();
    engine::Ref<DebugSea> self = this;
    loaded_ = engine::World::Current().scenes().sceneLoaded.Subscribe(
        [self](engine::Scene&, engine::LoadSceneMode) {
            if (self) {
                self->Load();
            }
        });
}

void DebugSea::OnDisable() {
    // Lets go of the handle from OnEnable, so that scene loads no longer refresh a disabled panel.
    loaded_ = engine::Subscription();
}

engine::Material* DebugSea::SeaMaterial() const {
    return MaterialOf(sea);
}

engine::Material* DebugSea::ShoreMaterial() const {
    return MaterialOf(shore);
}

void DebugSea::Load() {
    // Both lookups are repeated on each load, because the objects found earlier may have gone with
    // the previous scene. Inputs for an object that is not found keep their last values.
    sea = engine::SceneObject::Find(kSeaName);
    shore = engine::SceneObject::Find(kShoreName);
    if (sea) {
        Show(seaLevel, sea->transform().position().y);
    }
    if (const engine::Material* m = SeaMaterial()) {
        const HSV light = ColorUtils::GetHSVColor(*m, kLightColor);
        Show(lightHue, light.h);
        Show(lightSaturation, light.s);
        Show(lightValue, light.v);
        Show(seaOpacity, m->GetFloat(kSeaOpacity));
        Show(sandDistance, m->GetFloat(kSandDistance));
        Show(causticsIntensity, m->GetFloat(kCaustics));
        // The panel works in thousandths of the material's value: 2500 shows as 2.5, and
        // SetBorderDepth multiplies it back.
        Show(borderDepth, m->GetFloat(kBorderDepth) / 1000.0f);
    }
    if (const engine::Material* m = ShoreMaterial()) {
        const HSV bed = ColorUtils::GetHSVColor(*m, kSeaBedColor);
        Show(bedHue, bed.h);
        Show(bedSaturation, bed.s);
        Show(bedValue, bed.v);
    }
    if (depthTexture) {
        const engine::RenderPipelineAsset* pipeline =
            engine::GraphicsSettings::renderPipelineAsset();
        // The toggle shows off when there is no pipeline asset, matching SetDepthTexture, which
        // can change nothing then.
        depthTexture->value = pipeline != nullptr && pipeline->supportsCameraDepthTexture;
    }
}

void DebugSea::SetSeaLevel(float y) {
    if (sea) {
        // Only the height is replaced, so the sea keeps its horizontal position.
        engine::Vector3 p = sea->transform().position();
        p.y = y;
        sea->transform().SetPosition(p);
    }
}

void DebugSea::SetLightColor() {
    if (engine::Material* m = SeaMaterial()) {
        // The colour is written as a whole, so a change to one input sends the other two along
        // with it.
        ColorUtils::SetHSVColor(*m, kLightColor, Read(lightHue), Read(lightSaturation),
                                Read(lightValue));
    }
}

void DebugSea::SetSeaOpacity(float v) {
    if (engine::Material* m = SeaMaterial()) {
        m->SetFloat(kSeaOpacity, v);
    }
}

void DebugSea::SetSeaBedColor() {
    if (engine::Material* m = ShoreMaterial()) {
        ColorUtils::SetHSVColor(*m, kSeaBedColor, Read(bedHue), Read(bedSaturation),
                                Read(bedValue));
    }
}

void DebugSea::SetSandDistance(float v) {
    if (engine::Material* m = SeaMaterial()) {
        m->SetFloat(kSandDistance, v);
    }
}

void DebugSea::SetCausticsIntensity(float v) {
    if (engine::Material* m = SeaMaterial()) {
        m->SetFloat(kCaustics, v);
    }
}

void DebugSea::SetBorderDepth(float v) {
    if (engine::Material* m = SeaMaterial()) {
        m->SetFloat(kBorderDepth, v * 1000.0f);
    }
}

void DebugSea::SetDepthTexture(bool on) {
    engine::RenderPipelineAsset* pipeline = engine::GraphicsSettings::renderPipelineAsset();
    if (pipeline == nullptr) {
        engine::Log::Warning("DebugSea: the built-in pipeline has no depth texture switch");
        return;
    }
    // This belongs to the shared pipeline asset, so it is not limited to the sea's material and a
    // scene change does not reset it here.
    pipeline->supportsCameraDepthTexture = on;
}

}  // namespace Tarsel
