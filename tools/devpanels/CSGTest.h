#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace Tarsel {

// Developer panel of a test scene: one button that subtracts the right object's mesh from the
// left one's into a new object, leaving both as they were.
class CSGTest : public engine::Component {
public:
    engine::Ref<engine::SceneObject> leftObject;
    engine::Ref<engine::SceneObject> rightObject;
    // The object the last press made.
    engine::Ref<engine::SceneObject> result;

    void Update() override;
};

}  // namespace Tarsel
