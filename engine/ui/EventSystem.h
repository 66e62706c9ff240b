#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/BaseInput.h"
#include "engine/ui/RaycastResult.h"

namespace engine {

class BaseEventData;
class BaseInputModule;
class PointerEventData;

// Drives the interface each frame: it updates every input module on its object, makes the one
// that should be active the current module, lets it process its input, keeps the selected
// object and asks the raycasters what a pointer hits. The last enabled event system of a world
// is its current one.
class EventSystem : public Component {
public:
    EventSystem();
    EventSystem(const EventSystem& other);
    ~EventSystem() override;

    bool sendNavigationEvents = true;
    // Pixels a mouse pointer moves from its press before a drag starts.
    int pixelDragThreshold = 10;
    Ref<SceneObject> firstSelectedGameObject;

    static EventSystem* current();

    SceneObject* currentSelectedGameObject() const { return selected_.get(); }
    // Deselect is sent to the old selection and select to the new one; a call made while a
    // selection is being changed is refused (a handler cannot reselect inside its own event).
    void SetSelectedGameObject(SceneObject* selected, BaseEventData* pointer = nullptr);
    bool alreadySelecting() const { return selecting_; }

    BaseInputModule* currentInputModule() const { return currentModule_.get(); }

    // Every hit of every raycaster, best first: higher camera depth, then higher sort-order and
    // render-order priorities (between raycasters), higher sorting layer and order, higher
    // graphic depth within one root raycaster, nearer, then the raycaster's own order.
    void RaycastAll(PointerEventData& eventData, std::vector<RaycastResult>& raycastResults);
    static bool RaycastComparer(const RaycastResult& lhs, const RaycastResult& rhs);

    // The engine input the modules read.
    BaseInput& input() { return *input_; }
    void SetInput(std::unique_ptr<BaseInput> input);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    std::vector<BaseInputModule*> Modules() const;
    void ChangeEventModule(BaseInputModule* module);

    Ref<SceneObject> selected_;
    bool selecting_ = false;
    Ref<BaseInputModule> currentModule_;
    std::unique_ptr<BaseInput> input_;
};

}  // namespace engine
