/*
 * Reads and writes the application info of the current world. The accessors go through state(),
 * which asks World::Current() anew on each call, so after a change of current world the same call
 * reaches other values, and a reference taken earlier still points into the earlier world's state.
 */
#include "engine/core/Application.h"

#include "engine/core/World.h"

namespace engine {

ApplicationState& Application::state() {
    return World::Current().application();
}

const std::string& Application::version() {
    return state().version;
}
void Application::SetVersion(std::string version) {
    state().version = std::move(version);
}
const std::string& Application::identifier() {
    return state().identifier;
}
const std::string& Application::platform() {
    return state().platform;
}
bool Application::isEditor() {
    return state().runMode == RunMode::Editor;
}
void Application::SetRunMode(RunMode mode) {
    state().runMode = mode;
}
const std::string& Application::systemLanguage() {
    return state().systemLanguage;
}
void Application::SetSystemLanguage(std::string language) {
    state().systemLanguage = std::move(language);
}
const std::filesystem::path& Application::persistentDataPath() {
    return state().persistentDataPath;
}

}  // namespace engine
