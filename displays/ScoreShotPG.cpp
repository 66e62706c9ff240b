/*
 * Chooses the button and message that follow a putt, from the flags of the current shot.
 * UpdatePanel hides every button, then shows at most one, and finishes with the base refresh. The
 * message is kept in resultMessage and also sent to the play panel, so OnNextHole has to clear
 * both.
 */
#include "displays/ScoreShotPG.h"

#include "core/LocalizationManager.h"
#include "displays/ScoreDistance.h"
#include "displays/Shown.h"
#include "engine/core/SceneObject.h"
#include "round/GameInfo.h"
#include "round/GolfManager.h"
#include "round/ScoreLogicPG.h"
#include "shot/BallState.h"

namespace Tarsel {

void ScoreShotPG::Initialize() {
    ScoreShotBase::Initialize();
    DisableControls();
}

void ScoreShotPG::DisableControls() {
    for (const auto* button :
         {&btnStartYourShot, &btnNextHole, &btnPuttTheBall, &btnTryAgain, &btnSetTheBall}) {
        SetShown(*button, false);
    }
}

void ScoreShotPG::UpdatePanel(bool resultMode, bool interactiveMode) {
    gameObject().SetActive(true);
    DisableControls();
    GolfManager* gm = GolfManager::instance();
    const GameInfo* game = gm != nullptr ? gm->GetGameInfo() : nullptr;
    auto* score = gm != nullptr ? dynamic_cast<ScoreLogicPG*>(gm->GetScoreLogic()) : nullptr;
    // Outside result mode, or once the score is finished, the buttons stay hidden and the earlier
    // message is kept.
    if (resultMode && game != nullptr && score != nullptr && !score->IsFinished()) {
        const ShotInfo& shot = score->currentShot;
        // Without interactive mode the button stays hidden, but the message is still set.
        const auto show = [interactiveMode](const engine::Ref<engine::SceneObject>& button) {
            SetShown(button, interactiveMode);
        };
        const std::string holed = LocalizationManager::TranslateText("IN THE HOLE!");
        resultMessage.clear();
        // Tested before the hole flags, so a shot flagged as both out and holed counts as out.
        if (shot.outOfBounds || shot.outOfGreen) {
            resultMessage = "OUT OF GREEN";
            const bool inBunker = gm->ball && gm->ball->IsAtBunker();
            // In mini golf a ball outside a bunker is set again; from a bunker, or on the putting
            // green, it is putted.
            show(gm->IsMiniGolf() && !inBunker ? btnSetTheBall : btnPuttTheBall);
        } else if (shot.hole) {
            resultMessage = holed;
            if (!gm->IsPractice()) {
                show(score->GetCurrentHole() == 0 ? btnStartYourShot : btnNextHole);
            }
        } else if (shot.wrongHole) {
            if (gm->IsPractice()) {
                resultMessage = holed;
            } else {
                show(btnNextHole);
            }
        } else if (game->distance == 0.0f) {
            show(btnPuttTheBall);
        }
        ShowResultMessage(resultMessage);
    }
    ScoreShotBase::UpdatePanel(resultMode, interactiveMode);
}

void ScoreShotPG::ShowNextTarget() {
    DisableControls();
    SetShown(btnNextHole, true);
    SetShown(controls, true);
}

void ScoreShotPG::OnNextHole() {
    SetShown(btnStartYourShot, false);
    SetShown(btnNextHole, false);
    if (shot) {
        shot->gameObject().SetActive(false);
    }
    resultMessage.clear();
    // Needed besides clearing the string, because ShowResultMessage ignores an empty text.
    CloseResultMessage();
}

}  // namespace Tarsel
