#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}

namespace Tarsel {

// Lets the player hide the play panel with a controller button during a round (a hint shows how
// to bring it back); the panel comes back by itself at the menu's start and when the local
// player has finished the current target.
class PanelHide : public engine::Component {
public:
    engine::Ref<engine::SceneObject> panel;
    engine::Ref<engine::SceneObject> help;
    bool panelActive = true;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void OnMenuStarted();
    void OnFinishedTarget();
    void TogglePanel();
    void EnablePanel(bool enable);

private:
    engine::Subscription menuStarted_;
    engine::Subscription finishedTarget_;
};

}  // namespace Tarsel
