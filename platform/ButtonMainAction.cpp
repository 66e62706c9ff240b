#include "platform/ButtonMainAction.h"

#include "engine/ui/Button.h"
#include "platform/ControllerButtons.h"
#include "shot/ControllerSelector.h"

namespace Tarsel {

void ButtonMainAction::Start() {
    button_ = GetComponent<engine::Button>();
}

void ButtonMainAction::Update() {
    if (ControllerSelector::IsInteractingUI()) {
        return;
    }
    if (button_ && ControllerButtons::AnyUp(buttons)) {
        // The click event itself, as the button raises it: listeners hear it whether or not
        // the button takes the pointer's input now.
        button_->onClick.Invoke();
    }
}

}  // namespace Tarsel
