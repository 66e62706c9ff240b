/*
 * Shows the stored number of quick-game players and saves each new choice at once.
 */
#include "displays/ConfigMode.h"

#include "engine/core/Prefs.h"
#include "engine/core/World.h"
#include "platform/OptionSelector.h"

namespace Tarsel {

void ConfigMode::Open() {
    MenuBase::Open();
    engine::Prefs& prefs = world().prefs();
    // Storing the default on the first opening means the key exists from then on, even if the
    // player changes nothing.
    if (!prefs.HasKey(keyQuickNumPlayers)) {
        prefs.SetString(keyQuickNumPlayers, kDefaultQuickNumPlayers);
    }
    if (optQuickNumPlayers) {
        optQuickNumPlayers->SetValue(prefs.GetString(keyQuickNumPlayers, kDefaultQuickNumPlayers),
                                     false);
    }
}

void ConfigMode::OnQuickNumPlayersUpdated(OptionSelector& os) {
    world().prefs().SetString(keyQuickNumPlayers, os.GetString());
}

}  // namespace Tarsel
