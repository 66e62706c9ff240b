#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/EventData.h"
#include "engine/ui/RaycastResult.h"

namespace engine {

class BaseInput;
class EventSystem;

// Base of the components that turn input into interface events. They sit on the event system's
// object; the event system updates all of them every frame and lets its current one process.
class BaseInputModule : public Component {
public:
    BaseInputModule() = default;
    BaseInputModule(const BaseInputModule& other) : Component(other) {}

    virtual void Process() = 0;
    virtual bool IsModuleSupported() { return true; }
    virtual bool ShouldActivateModule() { return isActiveAndEnabled(); }
    virtual void DeactivateModule() {}
    virtual void ActivateModule() {}
    virtual void UpdateModule() {}

    EventSystem* eventSystem() const;
    BaseInput& input() const;

    // The first result that hit an object.
    static RaycastResult FindFirstRaycast(const std::vector<RaycastResult>& candidates);
    static MoveDirection DetermineMoveDirection(float x, float y, float deadZone = 0.6f);
    // The nearest object that is an ancestor of (or is) both, or none.
    static SceneObject* FindCommonRoot(SceneObject* a, SceneObject* b);

protected:
    // Exits what the pointer hovered up to the common root with the new target, and enters the
    // new target's hierarchy up to that root.
    void HandlePointerExitAndEnter(PointerEventData& currentPointerData,
                                   SceneObject* newEnterTarget);
    AxisEventData& GetAxisEventData(float x, float y, float moveDeadZone);
    BaseEventData& GetBaseEventData();

    std::vector<RaycastResult> m_RaycastResultCache;

private:
    std::unique_ptr<AxisEventData> axisEventData_;
    std::unique_ptr<BaseEventData> baseEventData_;
};

}  // namespace engine
