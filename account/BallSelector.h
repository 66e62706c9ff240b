#pragma once

#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"
#include "platform/SelectorBase.h"
#include "shot/BallState.h"

namespace Tarsel {

// The ball models of the target-shot challenge, one per club type after the plain ball at 0.
// Swapping models hands the shown ball's state to the new one, so the play goes on with it.
//
// In the game the models are looks under the played ball: the ball that flies, and every part
// of the round that holds it, stays one object, and the selected model is what the player sees
// of it. Entry 0 is left empty: the played ball's own look.
class BallSelector : public SelectorBase<engine::Ref<BallState>> {
public:
    // The played ball's own look, hidden while one of the models stands in for it.
    engine::Ref<engine::Renderer> ballLook;

    // The ball of the round's club type, with the look of the club in hand.
    void UpdateBall();

    // The models under `ball`, when it carries them.
    static BallSelector* Of(const BallState& ball);

    // Placing the ball shows its own look again (it may have been hidden in the cup); while a
    // model is shown the model is the look.
    void LateUpdate() override;

protected:
    void OnSelect(const engine::Ref<BallState>& selObj) override;

private:
    void ShowOwnLook(bool show);
};

}  // namespace Tarsel
