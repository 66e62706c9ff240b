#pragma once

#include "engine/core/Ref.h"
#include "platform/SelectorBase.h"
#include "shot/BallState.h"

namespace Tarsel {

// The ball models of the target-shot challenge, one per club type after the plain ball at 0.
// Swapping models hands the shown ball's state to the new one, so the play goes on with it.
class BallSelector : public SelectorBase<engine::Ref<BallState>> {
public:
    // The ball of the round's club type, with the look of the club in hand.
    void UpdateBall();

protected:
    void OnSelect(const engine::Ref<BallState>& selObj) override;
};

}  // namespace Tarsel
