#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace Tarsel {

// Shows which club types the player owns, from the stored inventory's text.
class ClubHint : public engine::Component {
public:
    engine::Ref<engine::SceneObject> wood;
    engine::Ref<engine::SceneObject> iron;
    engine::Ref<engine::SceneObject> pitch;
    engine::Ref<engine::SceneObject> text;

    void OnEnable() override;
};

}  // namespace Tarsel
