#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "shot/SavedBall.h"

namespace engine {
class SceneObject;
}

namespace Tarsel {

class BallStateBase;

// The placeholder of one seat's ball while another seat plays.
class BallDummy : public engine::Component {
public:
    engine::Ref<BallStateBase> ball;
    engine::Ref<engine::SceneObject> coin;

    BallStateBase* GetBall() const { return ball.get(); }
    engine::SceneObject* GetCoin() const { return coin.get(); }
    // The ball's saved form with the dummy's own active flag.
    SavedBall GetSaveData() const;
    void SetSaveData(const SavedBall& sb);

    // Shown again, the dummy shows its ball; on the green a coin takes its place 3 s later.
    void OnEnable() override;
    void OnDisable() override;
    void _layCoin();
};

}  // namespace Tarsel
