/*
 * Polls the buttons once per frame; one frame can raise both events.
 */
#include "platform/ButtonEvent.h"

#include "platform/ControllerButtons.h"

namespace Tarsel {

void ButtonEvent::Update() {
    if (ControllerButtons::AnyUp(buttons)) {
        onButtonUp.Invoke();
    }
    if (ControllerButtons::AnyDown(buttons)) {
        onButtonDown.Invoke();
    }
}

}  // namespace Tarsel
