/*
 * Gathers the user, app, scene and failure details into a form and posts it as an error report; it
 * also supplies the translated connection-failure text.
 */
#include "core/AuxiliarDB.h"

#include <utility>

#include "core/LocalizationManager.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"

namespace Tarsel {

namespace {

constexpr const char* kNull = "[null]";

// Puts a visible mark in place of an empty value, so an empty field can be told apart in the
// report.
std::string OrNull(const std::string& value) {
    return value.empty() ? std::string(kNull) : value;
}

}  // namespace

std::string AuxiliarDB::MaintenanceMsg() {
    // Translated at each use rather than once, so a screen shown after the translation file has
    // arrived is not left in English.
    return LocalizationManager::TranslateText(kConnectionFailure, false);
}

// Without Services the report is dropped with a local warning, and onFinish is not called.
void AuxiliarDB::LogError(const std::string& action, const std::string& errCode,
                          const std::string& message, const std::string& details,
                          Services::Callback<std::string> onFinish) {
    Services* services = Services::instance();
    if (services == nullptr) {
        engine::Log::Warning("AuxiliarDB.LogError: no Services to send the report of " + action);
        return;
    }
    engine::Prefs& prefs = engine::World::Current().prefs();
    // "unknown" means no user id was ever stored, while "[null]" means one is stored but empty.
    const std::string userid =
        prefs.HasKey("Userid") ? OrNull(prefs.GetString("Userid")) : std::string("unknown");
    engine::Scene* scene = engine::SceneManager::Get().active();
    Services::Form form = {
        {"userid", userid},
        {"app", engine::Application::identifier()},
        {"scene", scene != nullptr ? scene->name() : std::string()},
        {"action", OrNull(action)},
        {"code", OrNull(errCode)},
        {"message", OrNull(message)},
        {"details", OrNull(details)},
    };
    services->RequestAux(std::move(form), "logError", std::move(onFinish), 5);
}

}  // namespace Tarsel
