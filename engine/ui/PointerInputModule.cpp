/*
 * Keeps one owned record per pointer id and passes hover and selection changes on to the event
 * system. GetPointerData hands out a raw pointer into the table, which stays good until
 * RemovePointerData or ClearSelection drops that entry. ProcessMove works from the raycast already
 * stored in the record, so the hit must be filled in before it is called.
 */
#include "engine/ui/PointerInputModule.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"

namespace engine {

bool MouseState::AnyPressesThisFrame() const {
    for (const MouseButtonEventData& b : buttons_) {
        if (b.PressedThisFrame()) {
            return true;
        }
    }
    return false;
}

bool MouseState::AnyReleasesThisFrame() const {
    for (const MouseButtonEventData& b : buttons_) {
        if (b.ReleasedThisFrame()) {
            return true;
        }
    }
    return false;
}

// True means a record was created by this call. False covers both a known id, with data set, and
// an unknown id with create off, with data null, so callers have to look at data to tell them
// apart.
bool PointerInputModule::GetPointerData(int id, PointerEventData*& data, bool create) {
    auto it = m_PointerData.find(id);
    if (it == m_PointerData.end() && create) {
        auto created = std::make_unique<PointerEventData>(eventSystem());
        created->pointerId = id;
        data = created.get();
        m_PointerData.emplace(id, std::move(created));
        return true;
    }
    data = it != m_PointerData.end() ? it->second.get() : nullptr;
    return false;
}

void PointerInputModule::RemovePointerData(const PointerEventData& data) {
    m_PointerData.erase(data.pointerId);
}

// pointerId and the other fields of the target are left alone, so it keeps its own identity in the
// table.
void PointerInputModule::CopyFromTo(const PointerEventData& from, PointerEventData& to) {
    to.position = from.position;
    to.delta = from.delta;
    to.scrollDelta = from.scrollDelta;
    to.pointerCurrentRaycast = from.pointerCurrentRaycast;
    to.pointerEnter = from.pointerEnter;
}

void PointerInputModule::ProcessMove(PointerEventData& pointerEvent) {
    HandlePointerExitAndEnter(pointerEvent, pointerEvent.pointerCurrentRaycast.gameObject.get());
}

void PointerInputModule::DeselectIfSelectionChanged(SceneObject* currentOverGo,
                                                    BaseEventData& pointerEvent) {
    EventSystem* system = eventSystem();
    if (system == nullptr) {
        return;
    }
    SceneObject* selectHandler = ExecuteEvents::GetEventHandler<ISelectHandler>(currentOverGo);
    // The object that would take the selection is compared, not the object under the pointer, so
    // pressing a part whose handler is already selected keeps the selection.
    if (selectHandler != system->currentSelectedGameObject()) {
        system->SetSelectedGameObject(nullptr, &pointerEvent);
    }
}

void PointerInputModule::ClearSelection() {
    BaseEventData& base = GetBaseEventData();
    // The exits need the records, so they go out before the table is emptied.
    for (auto& [id, pointer] : m_PointerData) {
        HandlePointerExitAndEnter(*pointer, nullptr);
    }
    m_PointerData.clear();
    if (EventSystem* system = eventSystem()) {
        system->SetSelectedGameObject(nullptr, &base);
    }
}

}  // namespace engine
