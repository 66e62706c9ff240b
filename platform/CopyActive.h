#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace Tarsel {

// `dstObject` is active exactly while this component is enabled.
class CopyActive : public engine::Component {
public:
    engine::Ref<engine::SceneObject> dstObject;

    void OnEnable() override { Copy(true); }
    void OnDisable() override { Copy(false); }

private:
    void Copy(bool active) {
        if (dstObject) {
            dstObject->SetActive(active);
        }
    }
};

}  // namespace Tarsel
