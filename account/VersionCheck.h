#pragma once

#include <optional>
#include <string>

#include "core/SingletonComponent.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}

namespace Tarsel {

class MenuMessage;
class MenuWelcome;

// The version and maintenance gate, run once per run at the first menu start: an outdated build
// or services under maintenance keep the player on the message; otherwise the welcome screen
// logs the player in.
class VersionCheck : public SingletonComponent<VersionCheck> {
public:
    engine::Ref<MenuMessage> checkVersionMenu;
    engine::Ref<MenuMessage> checkEventMenu;
    engine::Ref<engine::SceneObject> blocker;
    engine::Ref<MenuWelcome> welcome;
    bool _wasStarted = false;

    void Check();
    void CheckVersion();

    // (major of a - major of b) * 100000 + (minor of a - minor of b); none when a major or minor
    // part is not a decimal number.
    static std::optional<int> CompareVersions(const std::string& a, const std::string& b);
    // Part `part` (from 0) of the text split at every ".", as a decimal number; 0 when the text
    // has fewer parts; none when the part is not a decimal number.
    static std::optional<int> GetVersionPart(const std::string& version, int part);

private:
    void OnVersion(bool ok, const std::string& newest, const std::string& message);
    void OnMaintenance(bool ok, bool underMaintenance);
    // The connection message, shown again over the stack.
    void ShowConnectionFailure();
};

}  // namespace Tarsel
