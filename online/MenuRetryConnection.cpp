/*
 * Switches the menu between waiting for a click and retrying, and routes the outcome of a retry. A
 * retry asks OnlineManager to rejoin the room; success leads to OnRejoined, which asks
 * PlayerKickDB whether the player was removed before it closes the menu and runs the callback kept
 * by Show. Going on offline passes through a confirmation and ends in ConnectionChecker. Callbacks
 * that touch the menu hold a Ref to it and test it first.
 */
#include "online/MenuRetryConnection.h"

#include "displays/PlayPanel.h"
#include "engine/core/Log.h"
#include "online/ConnectionChecker.h"
#include "online/OnlineManager.h"
#include "online/PlayerKickDB.h"
#include "platform/MenuManager.h"
#include "platform/MenuMessage.h"
#include "round/GolfManager.h"
#include "social/ClubHouseManager.h"

namespace Tarsel {

MenuRetryConnection::MenuRetryConnection() {
    closePrevious = true;
    saveHistory = true;
    restoreOnStartMenu = true;
    enableBack = true;
    enableSettings = true;
}

// Both buttons are locked while a retry runs, so neither a second retry nor the offline choice can
// start meanwhile.
void MenuRetryConnection::SetMode(bool retrying) {
    if (btnRetry) {
        btnRetry->SetInteractable(!retrying);
    }
    if (btnFinish) {
        btnFinish->SetInteractable(!retrying);
    }
    if (txtCheckConnection) {
        txtCheckConnection->SetActive(!retrying);
    }
    if (txtRetrying) {
        txtRetrying->SetActive(retrying);
    }
}

void MenuRetryConnection::SetCheckConnectionMode() {
    SetMode(false);
}

void MenuRetryConnection::SetRetryingMode() {
    SetMode(true);
}

// A later Show replaces a callback that has not run yet.
void MenuRetryConnection::Show(std::function<void()> rejoined) {
    onRejoined = std::move(rejoined);
    SetCheckConnectionMode();
    if (MenuManager* menus = MenuManager::main()) {
        menus->Open(*this);
    }
}

void MenuRetryConnection::OnRetryClicked() {
    SetRetryingMode();
    OnlineManager* online = OnlineManager::instance();
    if (online == nullptr) {
        SetCheckConnectionMode();
        return;
    }
    engine::Ref<MenuRetryConnection> self = this;
    online->TryRejoinClubHouseRoom(
        [self] {
            if (self) {
                self->OnRejoined();
            }
        },
        [self] {
            if (self) {
                // This outcome keeps the retrying look for kNotReadySeconds, 2 seconds, before a
                // new click is possible; the last callback unlocks the buttons at once.
                self->Invoke("SetCheckConnectionMode", kNotReadySeconds, [self] {
                    if (self) {
                        self->SetCheckConnectionMode();
                    }
                });
            }
        },
        [self] {
            if (self) {
                self->SetCheckConnectionMode();
            }
        });
}

void MenuRetryConnection::OnContinueOfflineClicked() {
    if (!confirmPlayOffline) {
        engine::Log::Error("MenuRetryConnection: no offline confirmation");
        return;
    }
    confirmPlayOffline->Show(
        "",
        [] {
            GolfManager* gm = GolfManager::instance();
            MenuManager* menus = MenuManager::main();
            if (menus != nullptr && gm != nullptr && gm->playPanel) {
                menus->ClearHistoryTo(*gm->playPanel);
            }
            OnlineManager* online = OnlineManager::instance();
            if (online != nullptr && online->connectionChecker) {
                online->connectionChecker->ResumeGameOffline();
            }
        },
        [] {
            if (MenuManager* menus = MenuManager::main()) {
                menus->Back();
            }
        });
}

void MenuRetryConnection::ShowKicked() {
    if (MenuManager* menus = MenuManager::main(); menus != nullptr && menuKicked) {
        menus->Open(*menuKicked);
    }
}

void MenuRetryConnection::OnRejoined() {
    engine::Ref<MenuRetryConnection> self = this;
    PlayerKickDB::IsLocalPlayerKicked([self](bool kicked) {
        if (!self) {
            return;
        }
        // A removed player is already back in the room at this point, so he is disconnected before
        // the kicked menu opens, and onRejoined is not run.
        if (kicked) {
            if (ClubHouseManager* clubHouse = ClubHouseManager::instance()) {
                clubHouse->BackgroundDisconnect();
            }
            self->ShowKicked();
            return;
        }
        if (MenuManager* menus = MenuManager::main()) {
            menus->Back();
        }
        // With 3 players in the game and 2 in the room, 2 < 3 makes the checker wait; with all 3
        // present this step is skipped.
        GolfManager* gm = GolfManager::instance();
        OnlineManager* online = OnlineManager::instance();
        // Somebody else is still missing: everybody waits for him.
        if (gm != nullptr && online != nullptr && online->connectionChecker &&
            online->GetNumPlayers() < gm->GetInGamePlayersCount()) {
            online->connectionChecker->RecheckConnections();
        }
        // The member is emptied before the call, so the callback runs once and may itself call
        // Show with a new one without losing it.
        std::function<void()> rejoined = std::move(self->onRejoined);
        self->onRejoined = nullptr;
        if (rejoined) {
            rejoined();
        }
    });
}

// The kick list decides between the kicked menu and another try, since a removed player has
// nothing to retry for.
void MenuRetryConnection::OnFailedRejoin() {
    engine::Ref<MenuRetryConnection> self = this;
    PlayerKickDB::IsLocalPlayerKicked([self](bool kicked) {
        if (!self) {
            return;
        }
        if (kicked) {
            self->ShowKicked();
        } else {
            self->SetCheckConnectionMode();
        }
    });
}

}  // namespace Tarsel
