/*
 * Fills the strip with figures of the hole being played, taken from the course-play score logic
 * and the game's hole list. Each update starts again from the managers, so nothing is cached
 * between calls. With another kind of score logic it writes nothing at all.
 */
#include "displays/PlayerInfoPanel.h"

#include <string>

#include "course/HoleMark.h"
#include "engine/core/SceneObject.h"
#include "round/GameInfo.h"
#include "round/GolfManager.h"
#include "round/ScoreLogicGC.h"

namespace Tarsel {

namespace {

void Write(const engine::Ref<engine::RichText>& text, int value) {
    if (text) {
        text->SetText(std::to_string(value));
    }
}

}  // namespace

void PlayerInfoPanel::UpdatePanel() {
    GolfManager* gm = GolfManager::instance();
    ScoreLogicGC* score =
        gm != nullptr ? dynamic_cast<ScoreLogicGC*>(gm->GetScoreLogic()) : nullptr;
    if (score == nullptr) {
        return;
    }
    // The early return also skips the base update, so the common texts keep their last values.
    if (score->IsFinished()) {
        if (holeInfo) {
            holeInfo->SetActive(false);
        }
        return;
    }
    if (holeInfo) {
        holeInfo->SetActive(true);
    }
    PlayerInfoPanelBase::UpdatePanel();
    Write(txtDistance, HoleMark::GetLocalBallDistance(false));
    Write(txtHole, score->GetRealHole() + 1);
    // A non-null score implies a non-null gm, hence no second check.
    const GameInfo* game = gm->GetGameInfo();
    const int hole = score->GetCurrentHole();
    // An index outside holesInfo leaves the previous pin position on show.
    if (game != nullptr && hole >= 0 && hole < static_cast<int>(game->holesInfo.size())) {
        Write(txtPinPosition, game->holesInfo[static_cast<std::size_t>(hole)].pinPosition);
    }
    Write(txtPar, score->GetHolePar(hole));
    Write(txtHoleHandicap, score->GetHoleHandicap(hole));
}

}  // namespace Tarsel
