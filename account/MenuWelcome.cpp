/*
 * Logs the player in behind a blocker and a loading sign, and reports a failure. Initialize starts
 * the login and its callback ends in either FinishLogin or ShowError. Both ways remove the loading
 * sign, but only FinishLogin lifts the blocker, so the menus stay blocked after a failed login.
 */
#include "account/MenuWelcome.h"

#include "account/PlayerManager.h"
#include "core/AuxiliarDB.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "platform/MenuManager.h"
#include "platform/MenuMessage.h"

namespace Tarsel {

namespace {
void SetActive(const engine::Ref<engine::SceneObject>& object, bool active) {
    if (object) {
        object->SetActive(active);
    }
}
}  // namespace

void MenuWelcome::Initialize() {
    engine::Log::Info("Identifying user");
    SetActive(menuBlocker, true);
    SetActive(loading, true);
    PlayerManager* players = PlayerManager::instance();
    if (players == nullptr) {
        engine::Log::Error("MenuWelcome: there is no PlayerManager to log the player in");
        return;
    }
    engine::Ref<MenuWelcome> self(this);
    // The login may answer after this component is gone, hence the test of self before anything
    // else.
    players->Initialize([self](int code, const Response* response) {
        if (!self) {
            return;
        }
        if (code == PlayerManager::kLoggedIn) {
            self->FinishLogin();
            SetActive(self->loading, false);
            return;
        }
        // The two codes tell kLoginFailed from every other failure; the response may be null, in
        // which case message and details are empty texts.
        self->ShowError(code == PlayerManager::kLoginFailed ? "PlayerDB_AutoRegisterOrLogin1"
                                                            : "PlayerDB_AutoRegisterOrLogin2",
                        response != nullptr ? response->message : std::string(),
                        response != nullptr ? response->details : std::string());
    });
}

void MenuWelcome::FinishLogin() {
    SetActive(menuBlocker, false);
}

void MenuWelcome::ShowError(const std::string& code, const std::string& message,
                            const std::string& details) {
    if (messageScreen) {
        // The player sees the general connection failure, while the code and details go only to
        // the log calls below.
        messageScreen->SetMessage(AuxiliarDB::kConnectionFailure);
        if (MenuManager* menus = MenuManager::main()) {
            menus->Open(*messageScreen, true, false);
        }
    }
    AuxiliarDB::LogError("PlayerDB.AutoRegisterOrLogin", code, message, details);
    SetActive(loading, false);
    engine::Log::Error("** ERROR: " + code);
}

}  // namespace Tarsel
