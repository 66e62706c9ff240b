#pragma once

#include <functional>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "platform/MenuBase.h"

namespace Tarsel {

class MenuMessage;

// Shown to the player who lost the connection during an online game: he retries to get back
// into the room of his game, or goes on alone offline. A player the others removed meanwhile is
// shown `menuKicked` instead of the game.
class MenuRetryConnection : public MenuBase {
public:
    static constexpr float kNotReadySeconds = 2.0f;

    engine::Ref<engine::SceneObject> txtCheckConnection;
    engine::Ref<engine::SceneObject> txtRetrying;
    engine::Ref<engine::Button> btnRetry;
    engine::Ref<engine::Button> btnFinish;
    engine::Ref<MenuBase> menuKicked;
    engine::Ref<MenuMessage> confirmPlayOffline;
    // Run once when the player is back in the room and was not removed.
    std::function<void()> onRejoined;

    MenuRetryConnection();

    void Show(std::function<void()> rejoined);
    void OnRetryClicked();
    void OnContinueOfflineClicked();
    void OnRejoined();
    void OnFailedRejoin();
    void ShowKicked();
    void SetCheckConnectionMode();
    void SetRetryingMode();

private:
    void SetMode(bool retrying);
};

}  // namespace Tarsel
