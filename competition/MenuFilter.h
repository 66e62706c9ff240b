#pragma once

#include "engine/core/Ref.h"
#include "platform/MenuBase.h"

namespace Tarsel {

class TournamentFilter;

// The menu that hosts the tournament filter window over a list.
class MenuFilter : public MenuBase {
public:
    MenuFilter();

    engine::Ref<TournamentFilter> filter;
    // The list menu the window goes back to.
    engine::Ref<MenuBase> tournamentMenu;

    // Back through the history to the list, then closes.
    void Close() override;

private:
    // Going back through the history closes this menu again: once is enough.
    bool closing_ = false;
};

}  // namespace Tarsel
