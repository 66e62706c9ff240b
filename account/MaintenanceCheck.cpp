/*
 * Asks the services once, at start, whether they are under maintenance and opens a message menu if
 * the answer is yes, while a separate component fills a label with the application's version.
 */
#include "account/MaintenanceCheck.h"

#include "core/AppManagerDB.h"
#include "core/AuxiliarDB.h"
#include "core/SetTextLocalizationComponent.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "platform/MenuManager.h"
#include "platform/MenuMessage.h"

namespace Tarsel {

void MaintenanceCheck::Start() {
    // The answer comes through a callback, so it holds a Ref and tests it first: the component may
    // be gone by then.
    engine::Ref<MaintenanceCheck> self(this);
    AppManagerDB::CheckMaintenance([self](const Response& response, bool underMaintenance) {
        if (self) {
            self->OnMaintenance(response.IsOk(), underMaintenance);
        }
    });
}

void MaintenanceCheck::OnMaintenance(bool ok, bool underMaintenance) {
    if (!ok) {
        return;
    }
    if (!underMaintenance) {
        engine::Log::Info("*****FALSE");
        return;
    }
    if (checkMaintenanceMenu) {
        // The text is set before the menu opens, and it is set even when there is no main
        // MenuManager to open it.
        checkMaintenanceMenu->SetMessage(AuxiliarDB::kConnectionFailure);
        if (MenuManager* menus = MenuManager::main()) {
            menus->Open(*checkMaintenanceMenu);
        }
    }
    engine::Log::Info("*****TRUE");
}

void VersionText::Start() {
    auto* text = gameObject().GetComponent<SetTextLocalizationComponent>();
    if (text == nullptr) {
        engine::Log::Warning("VersionText: the object has no translated label");
        return;
    }
    text->UpdateText(kText, engine::Application::version());
}

}  // namespace Tarsel
