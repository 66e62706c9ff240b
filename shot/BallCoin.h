#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}

namespace Tarsel {

// A coin that marks where the ball lies once the ball has been in play for a moment, and goes
// away with the ball.
class BallCoin : public engine::Component {
public:
    static constexpr float kShowDelay = 3.0f;

    engine::Ref<engine::SceneObject> ball;
    engine::Ref<engine::SceneObject> coin;

    void OnActivateBall();
    void OnDeactivateBall();

    // Follows the ball's activation.
    void Update() override;

private:
    void ShowCoin();
    bool ballWasActive_ = false;
};

}  // namespace Tarsel
