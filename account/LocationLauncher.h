#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "platform/Message.h"
#include "platform/PresenceOptions.h"

namespace Tarsel {

class MenuBase;

// Turns the launch link and the platform's join requests into actions once the player is logged
// in: "OpenMenu" with a chain's key opens that chain of menus over the home menu; a join enters
// the club-house group match. Anything else is logged and ignored.
class LocationLauncher : public engine::Component {
public:
    // The menus opened, in order, for the link key "ClubSets".
    std::vector<engine::Ref<MenuBase>> MenuListClubSets;

    void Start() override;

    // A join request as the platform delivers it; also what the join callback runs.
    void OnJoin(const Message<Platform::PresenceOptions>& msg);
    void ShowLocationError() {}

    // True when a join's fields are short printable texts the club house can use.
    static bool IsSoundJoin(const Platform::PresenceOptions& options);

    const std::map<std::string, std::vector<engine::Ref<MenuBase>>>& menuIndex() const {
        return menuIndex_;
    }

private:
    engine::Routine WaitSystemReady();
    engine::Routine FollowLink();
    engine::Routine Join(Platform::PresenceOptions options);

    std::map<std::string, std::vector<engine::Ref<MenuBase>>> menuIndex_;
};

}  // namespace Tarsel
