#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}

namespace Tarsel {

// Switches the local player's hand between the club and the controller with its laser: every
// frame the hand is in controller mode in the main menu and while it points at a panel, and in
// club mode otherwise.
class ControllerSelector : public engine::Component {
public:
    engine::Ref<engine::SceneObject> controllerModel;
    engine::Ref<engine::SceneObject> laser;
    // The object that holds the clubs; without one the hand stays in controller mode.
    engine::Ref<engine::SceneObject> club;
    // Layers of the interface panels' colliders.
    int uiLayerMask = -1;
    // Keeps controller mode (the teleport pointer sets it).
    bool forceController = false;
    // A second controller drawn on a portable panel, and its laser.
    engine::Ref<engine::SceneObject> fakeController;
    engine::Ref<engine::SceneObject> fakeLaser;
    bool isInitialized = false;

    // The controller points at a panel: a ray along its forward axis meets the interface layers.
    static bool IsInteractingUI();
    // Controller mode: controller and laser shown, the club hidden.
    void SelectController();
    // Club mode, when there is a club: controller and laser hidden, the club shown.
    void SelectClub();
    // Controller mode in the main menu or when pointing at a panel, else club mode; `force`
    // applies the mode even when it is already the current one.
    void SelectMode(bool force);

    void OnFocusLost();
    void OnFocusAcquired();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    bool controllerMode = false;

private:
    // Tells the other players when the mode changed.
    void NotifyAvatar(bool changed) const;
};

}  // namespace Tarsel
