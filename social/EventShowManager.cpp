/*
 * Runs the kiosk's cycle from device choice through player search and login to the event menu, and
 * back to the search after a game. A routine polls the service for the device's player; a reply
 * with a user id stores it and starts the login, which ends the polling. The device number and the
 * search round are the shared state: each stop of the search raises the round, so replies to older
 * asks can be told apart and dropped.
 */
#include "social/EventShowManager.h"

#include "account/PlayerManager.h"
#include "core/AuxiliarDB.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/World.h"
#include "engine/ui/RichText.h"
#include "platform/MenuManager.h"
#include "platform/MenuMessage.h"
#include "platform/User.h"
#include "platform/VREvents.h"
#include "social/EventShowDB.h"
#include "social/EventShowMenus.h"

namespace Tarsel {

namespace {

void SetText(const engine::Ref<engine::RichText>& text, const std::string& value) {
    if (text) {
        text->SetText(value);
    }
}

}  // namespace

void EventShowManager::Configure() {
    engine::Ref<EventShowManager> self(this);
    VREvents::AddOnApplicationQuit([self] {
        if (self) {
            self->OnQuit();
        }
    });
    SetText(txtEvent, currentEvent == CurrentEvent::Dubai ? dubaiTextTitle : southAfricaTextTitle);
    if (deviceMenu) {
        OpenMenu(*deviceMenu, false);
    }
}

void EventShowManager::UpdateDevice(int device) {
    world().prefs().SetInt(kDeviceKey, device);
    currentDevice_ = device;
    SetText(txtDeviceValue, std::to_string(device));
}

// Unlike FinishPlayerSession, this leaves the delay setting as it is: before the first finished
// session the service is asked without the opening wait.
void EventShowManager::SearchPlayers() {
    if (searchMenu) {
        OpenMenu(*searchMenu, false);
    }
    RestartSearch();
}

void EventShowManager::RestartSearch() {
    StopSearch();
    searchRoutine_ = StartRoutine(SearchRoutine());
}

// Raising the round matters as much as stopping the routine, since a request already sent still
// gets its reply. An ask made in round 3 finds round 4 after a stop and is ignored.
void EventShowManager::StopSearch() {
    ++searchRound_;
    StopRoutine(searchRoutine_);
    // An empty handle makes Searching() report that no search runs.
    searchRoutine_ = {};
}

// Asks every 5 s until stopped, without waiting for the previous reply, so several asks of one
// round can be open at once. The first to name a player raises the round through
// InitializePlayerSession, and the others are then dropped. A failed or empty reply needs no
// handling, as the next turn asks again.
engine::Routine EventShowManager::SearchRoutine() {
    if (wait_) {
        co_await engine::Seconds{kFirstSearchSeconds};
    }
    while (true) {
        // Read anew on each turn, so a number changed by UpdateDevice is used from the next ask
        // on.
        const int device = currentDevice_;
        const int round = searchRound_;
        engine::Log::Info("Search for players on device " + std::to_string(device));
        engine::Ref<EventShowManager> self(this);
        EventShowDB::WaitForPlayer(
            device, [self, round](const Response& response, const std::string& userid) {
                if (!self) {
                    return;
                }
                if (round != self->searchRound_) {
                    engine::Log::Info("Kiosk: the reply of an earlier search is dropped");
                    return;
                }
                if (!response.IsOk()) {
                    engine::Log::Warning(response.message);
                    return;
                }
                // A reply that came after the search stopped finds no one: a second login
                // would replace the visitor already playing.
                if (userid.empty() || !self->Searching()) {
                    return;
                }
                engine::Log::Info("Player found: " + userid);
                // Stored before the login starts, because GetEventTournament later sends this
                // preference as the user id.
                self->world().prefs().SetString("Userid", userid);
                self->SetWelcome("Welcome, <color=#2A7CA1>" + userid + "</color>");
                self->InitializePlayerSession();
            });
        co_await engine::Seconds{kSearchSeconds};
    }
}

void EventShowManager::InitializePlayerSession() {
    // Stopped before the login begins, so no further ask can start a second one meanwhile. After a
    // failed login the search stays stopped until it is started again.
    StopSearch();
    PlayerManager* players = PlayerManager::instance();
    if (players == nullptr) {
        engine::Log::Error("Kiosk login: no player manager");
        return;
    }
    engine::Ref<EventShowManager> self(this);
    players->Initialize([self](int code, const Response* response) {
        if (!self) {
            return;
        }
        if (code == PlayerManager::kLoggedIn) {
            if (self->eventShowMenu) {
                self->OpenMenu(*self->eventShowMenu, false);
            }
            return;
        }
        // The login may report a failure without a response; the error is then logged with empty
        // texts.
        const std::string message = response != nullptr ? response->message : std::string();
        const std::string details = response != nullptr ? response->details : std::string();
        self->ShowError(code == PlayerManager::kLoginFailed ? "PlayerDB_AutoRegisterOrLogin1"
                                                            : "PlayerDB_AutoRegisterOrLogin2",
                        message, details);
    });
}

void EventShowManager::ShowError(const std::string& code, const std::string& message,
                                 const std::string& details) {
    if (messageScreen) {
        messageScreen->SetMessage(AuxiliarDB::MaintenanceMsg());
        OpenMenu(*messageScreen, false);
    }
    AuxiliarDB::LogError("PlayerDB.AutoRegisterOrLogin", code, message, details);
    engine::Log::Error("** ERROR: " + code);
}

void EventShowManager::UnlinkPlayer() {
    // Device 0 means that no slot is linked, so there is nothing to release.
    if (currentDevice_ != 0) {
        EventShowDB::UnlinkPlayer(currentDevice_, nullptr);
    }
}

void EventShowManager::FinishPlayerSession() {
    // Never reset, so from the first finished session on every new search waits 15 s before its
    // first ask. It must be set before RestartSearch, whose routine reads it at its start.
    wait_ = true;
    Platform::User::LogoutUser();
    RestartSearch();
    if (searchMenu) {
        OpenMenu(*searchMenu, false);
    }
    SetWelcome("Welcome");
}

void EventShowManager::SwitchDevice() {
    Platform::User::LogoutUser();
    // The slot is released while its number is still known; the lines below clear it.
    if (currentDevice_ != 0) {
        EventShowDB::UnlinkDevice(currentDevice_, nullptr);
    }
    world().prefs().SetInt(kDeviceKey, 0);
    currentDevice_ = 0;
    StopSearch();
    SetWelcome("Welcome");
    SetText(txtDeviceValue, "");
    if (deviceMenu) {
        OpenMenu(*deviceMenu, true);
    }
}

void EventShowManager::OnQuit() {
    UnlinkPlayer();
}

void EventShowManager::SetWelcome(const std::string& text) {
    SetText(txtWelcome, text);
}

void EventShowManager::OpenMenu(MenuBase& menu, bool closeCurrent) {
    if (MenuManager* menus = MenuManager::main()) {
        menus->Open(menu, true, closeCurrent);
    } else {
        menu.Open();
    }
}

}  // namespace Tarsel
