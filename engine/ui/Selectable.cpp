/*
 * Lets a left press select the widget. The press only asks the event system; selected_ changes in
 * OnSelect and OnDeselect, so it follows the notifications rather than the press itself.
 */
#include "engine/ui/Selectable.h"

#include "engine/ui/EventData.h"
#include "engine/ui/EventSystem.h"

namespace engine {

void Selectable::OnPointerDown(PointerEventData& eventData) {
    if (eventData.button != InputButton::Left || !IsInteractable()) {
        return;
    }
    if (EventSystem* system = eventData.eventSystem()) {
        system->SetSelectedGameObject(&gameObject(), &eventData);
    }
}

void Selectable::OnSelect(BaseEventData& /*eventData*/) {
    selected_ = true;
}

void Selectable::OnDeselect(BaseEventData& /*eventData*/) {
    selected_ = false;
}

}  // namespace engine
