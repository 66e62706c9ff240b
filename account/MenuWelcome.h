#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}

namespace Tarsel {

class MenuMessage;

// The welcome screen's part: logs the player in once the version gate has passed, and shows the
// login's failure.
class MenuWelcome : public engine::Component {
public:
    engine::Ref<engine::SceneObject> menuBlocker;
    engine::Ref<engine::SceneObject> loading;
    engine::Ref<MenuMessage> messageScreen;

    void Initialize();
    void FinishLogin();
    void ShowError(const std::string& code, const std::string& message, const std::string& details);
};

}  // namespace Tarsel
