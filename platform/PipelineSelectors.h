#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "platform/ObjectSelectorBase.h"

namespace Tarsel {

// The object made for the current render pipeline is shown, the other hidden.
class PipelineObjectSelector : public ObjectSelectorBase<engine::Ref<engine::SceneObject>> {
public:
    engine::Ref<engine::SceneObject> URP;
    engine::Ref<engine::SceneObject> HDRP;

    void OnCreate() override;
    void Select(engine::Ref<engine::SceneObject>& obj) override { obj->SetActive(true); }
    void Deselect(engine::Ref<engine::SceneObject>& obj) override { obj->SetActive(false); }
};

// The material made for the current render pipeline goes into slot `slot` of the renderer's
// materials on this object.
class PipelineMaterialSelector : public ObjectSelectorBase<std::shared_ptr<engine::Material>> {
public:
    std::shared_ptr<engine::Material> URP;
    std::shared_ptr<engine::Material> HDRP;
    int slot = 0;

    void OnCreate() override;
    void Select(std::shared_ptr<engine::Material>& material) override;
};

// Outside the high-definition pipeline the camera's high-definition settings are switched off.
class PipelineCameraDataSelector : public engine::Component {
public:
    void OnEnable() override;
};

}  // namespace Tarsel
