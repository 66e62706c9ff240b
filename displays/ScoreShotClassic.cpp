/*
 * Fills the course-play panel from the score logic and decides which button follows a stroke.
 * UpdatePanel does nearly all the work: SetTheBall and Ready run it in its before-stroke form, and
 * the base's ShowResult runs it in its result form. Initialize sets firstStroke, which makes the
 * next full refresh measure the hole; that length is then reused until the flag is set again. The
 * message for the play panel is built separately by ResultMessage, from the same score and ball.
 */
#include "displays/ScoreShotClassic.h"

#include <cmath>
#include "displays/Shown.h"

#include "core/LocalizationManager.h"
#include "core/UnitSystem.h"
#include "course/HoleMark.h"
#include "engine/core/SceneObject.h"
#include "round/GameInfo.h"
#include "round/GolfManager.h"
#include "round/ScoreLogicGC.h"
#include "round/TurnManager.h"
#include "shot/BallState.h"
#include "shot/PlayerSetter.h"
#include "shot/ServeZone.h"

namespace Tarsel {

namespace {

void Write(const engine::Ref<engine::RichText>& text, const std::string& value) {
    if (text) {
        text->SetText(value);
    }
}

}  // namespace

// Null when there is no manager or the score logic is of another type, so callers must check.
// Virtual so that a derived panel can accept its own logic.
ScoreLogicGC* ScoreShotClassic::Score() const {
    GolfManager* gm = GolfManager::instance();
    return gm != nullptr ? dynamic_cast<ScoreLogicGC*>(gm->GetScoreLogic()) : nullptr;
}

std::string ScoreShotClassic::NetText(int strokesMinusPar) {
    if (strokesMinusPar > 0) {
        return "+" + std::to_string(strokesMinusPar);
    }
    // to_string already writes the minus sign, so 3 strokes on a par 4 give "-1"; only positive
    // numbers need a sign added.
    return strokesMinusPar == 0 ? "E" : std::to_string(strokesMinusPar);
}

// The order matters: the two out tests come before the surfaces, so a ball that also reports a
// surface is still named as out.
std::string ScoreShotClassic::LieMessage(const BallStateBase& ball) {
    if (ball.IsOutOfScene()) {
        return "OUT OF BOUNDS";
    }
    if (ball.IsOutOfCourse()) {
        return "LATERAL HAZARD";
    }
    if (ball.IsAtGreen()) {
        return "GREEN";
    }
    if (ball.IsAtRough2()) {
        return "FIRST CUT";
    }
    if (ball.IsAtRough3()) {
        return "ROUGH";
    }
    if (ball.IsAtBunker()) {
        return "BUNKER";
    }
    if (ball.IsAtGrass()) {
        return "FAIRWAY";
    }
    return "";
}

void ScoreShotClassic::Initialize() {
    ScoreShotBase::Initialize();
    // Must be set before UpdatePanel, or the panel would keep the length of an earlier hole.
    firstStroke = true;
    UpdatePanel(false, true);
}

void ScoreShotClassic::DisableControls() {
    SetShown(btnNextStroke, false);
    SetShown(btnNextHole, false);
    SetShown(btnTryAgain, false);
}

// The holed score and the distance to the hole replace each other. With 5 strokes on a par 4 the
// two texts read "5" and "+1".
void ScoreShotClassic::ShowHoledScore(bool shown) {
    SetShown(lblHoleGross, shown);
    SetShown(lblHoleNet, shown);
    SetShown(textHoleGross, shown);
    SetShown(textHoleNet, shown);
    SetShown(lblHoleDistance, !shown);
    SetShown(textHoleDistance, !shown);
    ScoreLogicGC* score = Score();
    if (shown && score != nullptr) {
        const int strokes = score->currentHoleStroke();
        Write(textHoleGross, std::to_string(strokes));
        Write(textHoleNet, NetText(strokes - score->currentHolePar()));
    }
}

void ScoreShotClassic::UpdatePanel(bool resultMode, bool interactiveMode) {
    CancelInvoke();
    gameObject().SetActive(true);
    GolfManager* gm = GolfManager::instance();
    ScoreLogicGC* score = Score();
    if (gm == nullptr || score == nullptr) {
        return;
    }
    // Measured from the serve zone, not the ball, and rounded once; later refreshes reuse the
    // stored value.
    if (firstStroke && gm->serveZone) {
        totalDistance = std::nearbyint(UnitSystem::FromSystemDistanceUnits(
            gm->GetDistanceToHole(gm->serveZone->transform().position())));
    }
    // The index counts from zero, so hole 0 is shown as "1".
    const int hole = score->currentHole;
    Write(textHole, std::to_string(hole + 1));
    Write(textPar, std::to_string(score->currentHolePar()));
    Write(textHandicap, std::to_string(score->currentHoleHandicap()));
    Write(textTotalDistance, UnitSystem::FormatDistance(totalDistance, DistanceFormat::_0u));
    // Buttons and holed score are hidden first, so the branches below only have to show what
    // applies. The distance to the hole is not reset here: ShowHoledScore hides it and the next
    // before-stroke refresh brings it back.
    DisableControls();
    SetShown(optionsFinish, false);
    SetShown(outOfBounds, false);
    SetShown(lblHoleGross, false);
    SetShown(lblHoleNet, false);
    SetShown(textHoleGross, false);
    SetShown(textHoleNet, false);
    const int strokes = score->currentHoleStroke();
    if (resultMode) {
        const ShotInfo& last = score->currentShot;
        if (last.hole && !gm->IsPractice()) {
            ShowHoledScore(true);
        }
        if (score->IsFinishedTarget()) {
            // With 18 holes, index 16 still offers the next hole, while index 17 offers the finish
            // options, or nothing in practice.
            if (hole < score->numHoles - 1) {
                SetShown(btnNextHole, true);
            } else if (!gm->IsPractice()) {
                SetShown(optionsFinish, true);
            }
        } else if (last.outOfBounds) {
            SetShown(btnTryAgain, true);
        } else if (!(last.hole && gm->IsPractice())) {
            // A practice hole never finishes: a holed ball is set again by the main action or
            // the hole selector, and the next stroke would have no ball to play.
            SetShown(btnNextStroke, true);
        }
        Write(textStroke, std::to_string(strokes));
    } else {
        // Before a stroke the number is the one about to be played: after 2 strokes it reads "3",
        // while the result form reads "2".
        Write(textStroke, std::to_string(strokes + 1));
        SetShown(lblHoleDistance, true);
        SetShown(textHoleDistance, true);
    }
    const bool played = strokes > 0;
    SetShown(lblShotDistance, played);
    SetShown(textShotDistance, played);
    if (played && gm->ball) {
        Write(textShotDistance,
              UnitSystem::FormatDistance(gm->ball->GetDistanceOrigin(true), DistanceFormat::_0u));
    }
    TurnManager* turns = TurnManager::instance();
    const bool firstTurn = turns != nullptr && turns->IsFirstTurn();
    // On the first turn, or without a ball, the hole's full length stands in for the ball's
    // distance.
    const float toHole = firstTurn || !gm->ball ? totalDistance : gm->ball->GetDistanceHole(true);
    const bool onGreen =
        (gm->ball && gm->ball->IsAtGreen()) || (gm->playerSetter && gm->playerSetter->IsAtGreen());
    // On the green the fraction is passed on to the formatter; elsewhere the distance is rounded
    // first, so 151.6 becomes 152.
    Write(textHoleDistance,
          onGreen ? UnitSystem::FormatDistance(toHole, DistanceFormat::_0u0v)
                  : UnitSystem::FormatDistance(std::nearbyint(toHole), DistanceFormat::_0u));
    // Cleared only after a full pass. The early return above leaves it set, so the length is still
    // taken once a score logic exists.
    firstStroke = false;
    ScoreShotBase::UpdatePanel(resultMode, interactiveMode);
}

std::string ScoreShotClassic::ResultMessage() {
    GolfManager* gm = GolfManager::instance();
    ScoreLogicGC* score = Score();
    if (gm == nullptr || score == nullptr) {
        return "";
    }
    // Building the message also switches the panel to the holed score, so this call is not a pure
    // query. In practice a holed ball falls through to the tests below.
    if (score->currentShot.hole && !gm->IsPractice()) {
        ShowHoledScore(true);
        return LocalizationManager::TranslateText("IN THE HOLE!") + " " +
               LocalizationManager::TranslateText(score->GetPlayerShotTerm());
    }
    if (score->IsFinishedTarget() || !gm->ball) {
        return "";
    }
    return LieMessage(*gm->ball);
}

void ScoreShotClassic::UpdateMessage() {
    ShowResultMessage(ResultMessage());
}

// The first player's first turn starts a fresh panel, for the local player only. A single player
// keeps the result view, and with more players only the next-stroke button is added, leaving the
// rest as it stands.
void ScoreShotClassic::OnNextTurn() {
    TurnManager* turns = TurnManager::instance();
    GolfManager* gm = GolfManager::instance();
    const GameInfo* game = gm != nullptr ? gm->GetGameInfo() : nullptr;
    if (turns != nullptr && turns->IsFirstTurn() && turns->IsFirstPlayerTurn()) {
        if (turns->IsLocalPlayerTurn()) {
            UpdatePanel(false, true);
        }
    } else if (game != nullptr && game->numPlayers <= 1) {
        UpdatePanel(true, true);
    } else if (IsLocalTurn()) {
        SetShown(btnNextStroke, true);
    }
    UpdateControls();
}

// Replaces the base behaviour, which hides the panel on the first turn; here it is shown and
// refilled.
void ScoreShotClassic::SetTheBall(bool /*initializing*/) {
    UpdatePanel(false, true);
    UpdateControls();
}

void ScoreShotClassic::Ready() {
    UpdatePanel(false, true);
    UpdateControls();
}

void ScoreShotClassic::ShowNextTarget() {
    DisableControls();
    SetShown(btnNextHole, true);
    // Shown directly, bypassing the turn check in UpdateControls.
    SetShown(controls, true);
}

}  // namespace Tarsel
