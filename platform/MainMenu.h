#pragma once

#include <string>

#include "core/SingletonComponent.h"
#include "engine/core/Ref.h"
#include "engine/ui/RichText.h"
#include "platform/ObjectSelector.h"

namespace Tarsel {

// The main menu's header: the player's nick, the online counts and the club set in use.
class MainMenu : public SingletonComponent<MainMenu> {
public:
    engine::Ref<engine::RichText> txtPlayerNick;
    engine::Ref<engine::RichText> txtPlayersOnline;
    engine::Ref<engine::RichText> txtFriendsOnline;
    engine::Ref<ObjectSelector> clubSetSelector;

    void Start() override;
    void OnEnable() override { UpdateClubSet(); }
    void SetNick(const std::string& nick);
    void UpdateOnline(int players, int friends);
    // Shows the stored "PreferredClubSet"; a name outside the six leaves the shown set.
    void UpdateClubSet();
};

}  // namespace Tarsel
