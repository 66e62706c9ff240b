#include "core/ToggleFromPlayerPref.h"

#include "engine/core/Prefs.h"
#include "engine/core/World.h"

namespace Tarsel {

void ToggleFromPlayerPref::OnCreate() {
    // Through the notifying setter, so that whatever the toggle drives hears the stored state.
    _toggle->SetIsOn(world().prefs().GetInt(_playerPref, 0) == 1);
}

void ToggleFromPlayerPref::OnToggle(bool b) {
    world().prefs().SetInt(_playerPref, b ? 1 : 0);
}

}  // namespace Tarsel
