#pragma once

#include <map>
#include <memory>

#include "engine/ui/BaseInputModule.h"

namespace engine {

// A button's state in one frame together with its pointer.
struct MouseButtonEventData {
    FramePressState buttonState = FramePressState::NotChanged;
    PointerEventData* buttonData = nullptr;

    bool PressedThisFrame() const {
        return buttonState == FramePressState::Pressed ||
               buttonState == FramePressState::PressedAndReleased;
    }
    bool ReleasedThisFrame() const {
        return buttonState == FramePressState::Released ||
               buttonState == FramePressState::PressedAndReleased;
    }
};

// The three buttons of a pointer in one frame.
class MouseState {
public:
    bool AnyPressesThisFrame() const;
    bool AnyReleasesThisFrame() const;
    const MouseButtonEventData& GetButtonState(InputButton button) const {
        return buttons_[static_cast<int>(button)];
    }
    void SetButtonState(InputButton button, FramePressState state, PointerEventData* data) {
        buttons_[static_cast<int>(button)] = {state, data};
    }

private:
    MouseButtonEventData buttons_[3];
};

// Base of the modules that drive pointers: the table of pointers by id, hover and selection.
class PointerInputModule : public BaseInputModule {
public:
    static constexpr int kMouseLeftId = -1;
    static constexpr int kMouseRightId = -2;
    static constexpr int kMouseMiddleId = -3;

    PointerInputModule() = default;
    PointerInputModule(const PointerInputModule& other) : BaseInputModule(other) {}

    // Exits for everything every pointer hovered, the pointer table emptied, selection cleared.
    virtual void ClearSelection();

protected:
    bool GetPointerData(int id, PointerEventData*& data, bool create);
    void RemovePointerData(const PointerEventData& data);
    static void CopyFromTo(const PointerEventData& from, PointerEventData& to);
    void ProcessMove(PointerEventData& pointerEvent);
    // The selection is dropped when the pointer went down on something that would select
    // another object.
    void DeselectIfSelectionChanged(SceneObject* currentOverGo, BaseEventData& pointerEvent);

    std::map<int, std::unique_ptr<PointerEventData>> m_PointerData;
};

}  // namespace engine
