#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class RichText;
class SceneObject;
}  // namespace engine

namespace Tarsel {

// The target-shot challenge's hint of the next club event.
class NextCompetition : public engine::Component {
public:
    engine::Ref<engine::SceneObject> nextOptions;
    engine::Ref<engine::RichText> txtTitle;
    engine::Ref<engine::RichText> txtNextEvent;
    engine::Ref<engine::RichText> txtButton;

    void OnEnable() override { UpdatePanel(); }
    // With no event left nothing changes.
    void UpdatePanel();
};

}  // namespace Tarsel
