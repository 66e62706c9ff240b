/*
 * Takes the player to a place requested from outside the game, either a menu chain named by a deep
 * link or a group match from a join request. Start fills the menu index and then registers both
 * callbacks. Each request runs as a routine that first waits for the player to be logged in, so
 * one that arrives during start-up is held until then. Join fields are checked before the routine
 * starts, link fields after the wait.
 */
#include "account/LocationLauncher.h"

#include "account/PlayerManager.h"
#include "engine/core/Log.h"
#include "platform/DeepLink.h"
#include "platform/MenuManager.h"
#include "platform/UserPresence.h"
#include "social/ClubHouseManager.h"

namespace Tarsel {

namespace {

constexpr const char* kOpenMenu = "OpenMenu";
// Lobby and room names the club house makes are far shorter; a longer text is not ours.
constexpr std::size_t kMaxJoinField = 64;

bool IsPrintableText(const std::string& text) {
    if (text.size() > kMaxJoinField) {
        return false;
    }
    for (char c : text) {
        // Plain char may be signed, which would make bytes from 0x80 up negative and reject them
        // as control codes; as unsigned they pass, so UTF-8 names are accepted.
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f) {
            return false;
        }
    }
    return true;
}

}  // namespace

void LocationLauncher::Start() {
    // One entry per menu chain: the key is the chain's name after "MenuList".
    menuIndex_.clear();
    // Filled before the link is requested, since FollowLink searches this index.
    menuIndex_["ClubSets"] = MenuListClubSets;

    // The callbacks can arrive much later, so each holds this reference and tests it before use.
    engine::Ref<LocationLauncher> self(this);
    Platform::UserPresence::SetJoinCallback([self](const Message<Platform::PresenceOptions>& msg) {
        if (self) {
            self->OnJoin(msg);
        }
    });
    Platform::DeepLink::GetLink([self](bool ok) {
        if (!self) {
            return;
        }
        if (ok) {
            self->StartRoutine(self->FollowLink());
        } else {
            engine::Log::Info("Location Launcher: No deep link has been defined");
        }
    });
}

bool LocationLauncher::IsSoundJoin(const Platform::PresenceOptions& options) {
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // An empty lobby is refused, while an empty room passes.
    return options.location.rfind("Online_", 0) == 0 && !options.lobby.empty() &&
           IsPrintableText(options.location) && IsPrintableText(options.lobby) &&
           IsPrintableText(options.room);
}

void LocationLauncher::OnJoin(const Message<Platform::PresenceOptions>& msg) {
    if (!msg.OK) {
        engine::Log::Warning("Location Launcher: join request failed: " + msg.errorMessage);
        return;
    }
    if (!IsSoundJoin(msg.data)) {
        engine::Log::Warning("Location Launcher: join request ignored: malformed fields");
        return;
    }
    StartRoutine(Join(msg.data));
}

engine::Routine LocationLauncher::WaitSystemReady() {
    // There is no time limit: the routine stays suspended until a player manager exists and
    // reports a login.
    co_await engine::Until{[] {
        PlayerManager* players = PlayerManager::instance();
        return players != nullptr && players->IsLoggedIn();
    }};
}

engine::Routine LocationLauncher::FollowLink() {
    co_await WaitSystemReady();
    const std::string& api = Platform::DeepLink::API();
    const auto chain = menuIndex_.find(Platform::DeepLink::Link());
    MenuManager* menus = MenuManager::main();
    // "OpenMenu" may stand anywhere in the API name, but the link must equal an index key exactly,
    // as "ClubSets" does.
    if (api.find(kOpenMenu) == std::string::npos || chain == menuIndex_.end() || menus == nullptr) {
        engine::Log::Warning("Location Launcher: deep link ignored: " + api + "." +
                             Platform::DeepLink::Link());
        ShowLocationError();
        co_return;
    }
    // Going home first gives the chain a known starting point; its menus then open in list order,
    // skipping unset references.
    menus->Home();
    for (const engine::Ref<MenuBase>& menu : chain->second) {
        if (menu) {
            menus->Open(*menu);
        }
    }
}

// The options are taken by value because the routine suspends at once and outlives the message
// they came from.
engine::Routine LocationLauncher::Join(Platform::PresenceOptions options) {
    co_await WaitSystemReady();
    if (ClubHouseManager* clubHouse = ClubHouseManager::instance()) {
        clubHouse->GoGroupMatch(options);
    } else {
        engine::Log::Warning("Location Launcher: no club house to join");
    }
}

}  // namespace Tarsel
