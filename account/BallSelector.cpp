/*
 * Swaps the model that stands in for the played ball and keeps the ball's own renderer hidden
 * meanwhile. UpdateBall() picks the model from the round's club type, and the selection reaches
 * OnSelect(), which hands over the state.
 */
#include "account/BallSelector.h"

#include "account/ClubSelector.h"
#include "engine/core/SceneObject.h"
#include "platform/MaterialSelector.h"
#include "round/GolfManager.h"

namespace Tarsel {

void BallSelector::OnSelect(const engine::Ref<BallState>& selObj) {
    const engine::Ref<BallState> previous = GetSelected();
    if (selObj.get() == previous.get()) {
        return;
    }
    // Read before the loop below switches the balls off, or the new ball would end up inactive.
    const bool wasActive = previous && previous->gameObject().activeSelf();
    for (const auto& ball : objects) {
        if (ball) {
            ball->gameObject().SetActive(false);
        }
    }
    ShowOwnLook(!selObj);
    if (!selObj) {
        return;
    }
    selObj->gameObject().SetActive(true);
    if (previous) {
        selObj->CopyState(*previous);
        // The new ball takes over the old one's visibility; without a previous ball it stays
        // active.
        selObj->gameObject().SetActive(wasActive);
    }
}

BallSelector* BallSelector::Of(const BallState& ball) {
    return ball.gameObject().GetComponentInChildren<BallSelector>(true);
}

void BallSelector::LateUpdate() {
    if (GetSelected()) {
        ShowOwnLook(false);
    }
}

void BallSelector::ShowOwnLook(bool show) {
    if (ballLook && ballLook->enabled() != show) {
        ballLook->SetEnabled(show);
    }
}

void BallSelector::UpdateBall() {
    GolfManager* gm = GolfManager::instance();
    if (gm == nullptr) {
        return;
    }
    // Index 0 is the plain ball, so club type 0 selects model 1.
    engine::Ref<BallState> ball = Select(static_cast<int>(gm->clubType) + 1);
    if (ball) {
        const bool line = gm->clubSelector && gm->clubSelector->IsVarrowline();
        if (auto* look = ball->GetComponent<MaterialSelector>()) {
            look->Select(line ? 1 : 0);
        }
        if (line) {
            ball->RotateBall(false);
        }
    }
    // Switched off and on so that the balls under it start again.
    gameObject().SetActive(false);
    gameObject().SetActive(true);
}

}  // namespace Tarsel
