/*
 * Puts the given description into the page's text field when one is set.
 */
#include "displays/GameLoadMenu.h"

#include "engine/ui/RichText.h"

namespace Tarsel {

void GameLoadMenu::SetDescription(const std::string& desc) {
    if (txtDescription) {
        txtDescription->SetText(desc);
    }
}

}  // namespace Tarsel
