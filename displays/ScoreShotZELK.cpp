/*
 * Fills the result panel for target games and the driving range, and offers the next step.
 * ScoreShotZELK is a thin front: it finds a ScoreShotMain on its own object in Initialize and
 * forwards refreshes to it, then runs the base refresh. ScoreShotMain reads the current shot,
 * writes its values, picks one follow-up button, builds the out message and fills the prize
 * buttons. Until Initialize has run, the forwarded calls have no target and are skipped.
 */
#include "displays/ScoreShotZELK.h"

#include <string>
#include "displays/Shown.h"

#include "core/SetTextLocalizationComponent.h"
#include "displays/PlayerInfoPanelZELK.h"
#include "engine/core/EnumNames.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TextUtil.h"
#include "platform/MenuManager.h"
#include "round/GameInfo.h"
#include "round/GameLogicZELK.h"
#include "round/GolfManager.h"
#include "round/ScoreLogicZELK.h"
#include "round/TurnManager.h"
#include "shot/BallSetter.h"

namespace Tarsel {

namespace {

// Only ZELK games look at the club: Iron gives _0u1 and Putt gives _0u0v. Classic and the range
// are settled before that, whatever the club.
DistanceFormat FormatOf(const GolfManager& gm) {
    if (gm.IsClassic() || gm.IsDrivingRange()) {
        return DistanceFormat::_0u1;
    }
    if (!gm.IsZELK()) {
        return DistanceFormat::_0u0v;
    }
    switch (gm.clubType) {
        case ClubType::Wood:
        case ClubType::Iron:
            return DistanceFormat::_0u1;
        case ClubType::Pitch:
        case ClubType::Putt:
            return DistanceFormat::_0u0v;
        default:
            return DistanceFormat::_default;
    }
}

}  // namespace

void ScoreShotMain::DisableControls() {
    SetShown(nextCompetition, false);
    SetShown(buttonTryAgain, false);
    SetShown(buttonNextAttempt, false);
    SetShown(buttonNextShot, false);
}

void ScoreShotMain::UpdatePanel(bool /*resultMode*/, bool /*interactiveMode*/) {
    gameObject().SetActive(true);
    GolfManager* gm = GolfManager::instance();
    const GameInfo* game = gm != nullptr ? gm->GetGameInfo() : nullptr;
    ScoreLogicBase* score = gm != nullptr ? gm->GetScoreLogic() : nullptr;
    // A null manager leaves both pointers null, so this test also covers `gm` for everything
    // below.
    if (game == nullptr || score == nullptr) {
        return;
    }
    const ShotInfo shot = score->currentShot;
    // Attempt and hole counts exist only in the ZELK logic; other games pass 0 for both.
    auto* targets = gm->IsZELK() ? dynamic_cast<ScoreLogicZELK*>(score) : nullptr;
    const int attempt = targets != nullptr ? targets->GetAttemptNum() : 0;
    const int holes = targets != nullptr ? targets->GetHoles() : 0;
    // Practice passes -1 in place of the game's shot limit.
    SetValues(shot, score->GetShotNum(), attempt, holes, gm->IsPractice() ? -1 : game->maxShots,
              FormatOf(*gm), DistanceFormat::_0u1);
    if (textGameMode) {
        textGameMode->SetText(
            gm->IsDrivingRange() ? "DRIVING RANGE"
                                 : engine::text::ToUpperAscii(engine::EnumName(gm->clubType) + " " +
                                                              engine::EnumName(gm->gameMode)));
    }
    // All follow-up buttons go off first, then exactly one of three is chosen, with practice
    // taking precedence over a finished target.
    DisableControls();
    if (gm->IsPractice()) {
        SetShown(buttonTryAgain, true);
    } else if (score->IsFinishedTarget()) {
        SetShown(nextCompetition, true);
    } else {
        SetShown(buttonNextAttempt, true);
    }
    if (shots) {
        shots->SetText(gm->IsTournament() ? "ATTEMPT" : "SHOT");
    }
    const bool showAttempts = gm->clubType == ClubType::Putt && !gm->IsTournament() &&
                              !gm->IsIndividual() && !gm->IsDrivingRange();
    SetShown(attempts, showAttempts);
    SetShown(textAttempts, showAttempts);
    const bool showLine = gm->clubType == ClubType::Iron && !gm->IsDrivingRange();
    SetShown(distanceLine, showLine);
    SetShown(textDistanceLine, showLine);
    SetShown(textPoints, !gm->IsDrivingRange());
    SetShown(textScore, !gm->IsDrivingRange());
    auto* logic = gm->IsZELK() ? dynamic_cast<GameLogicZELK*>(gm->gameLogic.get()) : nullptr;
    SetShown(buttonPuttTheBall, logic != nullptr && logic->CanPutt());
    resultMessage.clear();
    if (shot.outOfGreen || shot.outOfBounds) {
        // When both flags are set, the green message wins.
        resultMessage = shot.outOfGreen ? "OUT OF GREEN" : "OUT OF BOUNDS";
    }
    if (outOfBounds) {
        outOfBounds->gameObject().SetActive(!resultMessage.empty());
        outOfBounds->SetText(resultMessage);
    }
    // An earlier result may have filled more slots than this one, so all are hidden before any is
    // shown again.
    for (const auto& prize : prizeObjects) {
        if (prize) {
            prize->gameObject().SetActive(false);
        }
    }
    TurnManager* turns = TurnManager::instance();
    if (turns != nullptr && turns->IsLocalPlayerTurn()) {
        // Counts achievements, not prizes: with another prize first and then two achievements,
        // those two take slots 0 and 1. Achievements beyond the last slot are skipped.
        std::size_t next = 0;
        // The listener holds this handle and tests it on each click, so a click does nothing once
        // the handle is empty.
        const engine::Ref<ScoreShotMain> self = this;
        for (const PrizeInfo& prize : shot.prizes) {
            if (prize.type != PrizeType::Achievement || next >= prizeObjects.size()) {
                continue;
            }
            engine::Button* button = prizeObjects[next].get();
            if (button != nullptr) {
                button->gameObject().SetActive(true);
                // Each refresh adds a listener, so the old ones must go first or one click would
                // open the instructions several times.
                button->onClick.RemoveAllListeners();
                button->onClick.AddListener([self] {
                    if (self) {
                        self->OpenInstructions();
                    }
                });
            }
            // The texts are a separate list that may be shorter than the buttons, so it has its
            // own bounds check.
            if (next < textPrize.size() && textPrize[next]) {
                textPrize[next]->UpdateText(
                    "You have gotten <sprite=\"iconZelkAtlas\" index={0}> achievement!",
                    static_cast<int>(gm->clubType));
            }
            ++next;
        }
    }
    if (infoPanel) {
        infoPanel->UpdatePanel();
    }
    // With no out message the text is empty, and the play panel's box is left unchanged.
    ScoreShotBase::ShowResultMessage(resultMessage);
}

void ScoreShotMain::NextAttempt(GolfManager& gm) {
    // Without this the range's result button took every trigger press and no ball after the
    // first result could be set (the second player's first ball online, a second ball alone).
    if (gm.IsDrivingRange() && !gm.IsPractice()) {
        // While paused, or without a setter, the press is swallowed: the return below keeps the
        // range from ever reaching GoNextStroke here.
        if (!gm.paused && gm.ballSetter) {
            gm.ballSetter->SetTheBall(true);
        }
        return;
    }
    gm.GoNextStroke();
}

// Activates the panel itself, so it works even if the panel was hidden, and leaves the next
// competition as the only one of these four buttons shown.
void ScoreShotMain::ShowNextTarget() {
    gameObject().SetActive(true);
    SetShown(nextCompetition, true);
    SetShown(buttonTryAgain, false);
    SetShown(buttonNextAttempt, false);
    SetShown(buttonNextShot, false);
}

void ScoreShotMain::OpenInstructions() {
    if (MenuManager* menus = MenuManager::main(); menus != nullptr && instructionsMenu) {
        menus->Open(*instructionsMenu);
    }
}

void ScoreShotMain::OpenRuvazo() {
    if (MenuManager* menus = MenuManager::main(); menus != nullptr && ruvazoMenu) {
        menus->Open(*ruvazoMenu);
    }
}

void ScoreShotZELK::Initialize() {
    ScoreShotBase::Initialize();
    // Null if the object carries no ScoreShotMain; the forwarding methods below test for that.
    result = gameObject().GetComponent<ScoreShotMain>();
    // Starts hidden; the refresh of `result` activates this same object again.
    gameObject().SetActive(false);
}

void ScoreShotZELK::UpdatePanel(bool resultMode, bool interactiveMode) {
    if (result) {
        // The flags passed here have no effect, since ScoreShotMain ignores both.
        result->UpdatePanel(false, false);
    }
    ScoreShotBase::UpdatePanel(resultMode, interactiveMode);
}

void ScoreShotZELK::ShowNextTarget() {
    if (result) {
        result->ShowNextTarget();
    }
}

}  // namespace Tarsel
