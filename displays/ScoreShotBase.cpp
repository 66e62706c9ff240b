/*
 * Keeps what the shot panels share: the distance to the pin, the live shot display, the sound
 * flags, the visibility of the controls and the search for the button to press. A refresh goes
 * through UpdatePinDistance, which hides both distance marks, picks a distance by kind of game and
 * hands it to SetPinDistanceText to choose mark, number and unit. Hitting hides the panel in
 * favour of the shot display, and ShowResult swaps them back through the virtual UpdatePanel. The
 * managers are looked up afresh on each call and may be null.
 */
#include "displays/ScoreShotBase.h"

#include <cmath>
#include <string>
#include "displays/Shown.h"

#include "core/UnitSystem.h"
#include "course/HoleMark.h"
#include "displays/PlayPanel.h"
#include "displays/ScoreDistance.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "platform/ObjectSelector.h"
#include "round/GameInfo.h"
#include "round/GolfManager.h"
#include "round/ScoreLogicBase.h"
#include "round/ScoreLogicZELK.h"
#include "round/TurnManager.h"
#include "shot/BallSetter.h"
#include "shot/BallState.h"
#include "shot/PlayerSetter.h"

namespace Tarsel {

namespace {

// Nearest whole number, halves to even.
int RoundHalfEven(float value) {
    // nearbyint follows the current rounding mode; under the default one 2.5 gives 2 and 3.5 gives
    // 4.
    return static_cast<int>(std::nearbyint(value));
}

}  // namespace

// Without a turn manager the turn counts as not local, which keeps the pin distance hidden.
bool ScoreShotBase::IsLocalTurn() {
    TurnManager* turns = TurnManager::instance();
    return turns != nullptr && turns->IsLocalPlayerTurn();
}

void ScoreShotBase::ShowShot(bool shown) {
    if (shot) {
        shot->gameObject().SetActive(shown);
    }
}

void ScoreShotBase::Initialize() {
    EnableSounds(false);
    ShowShot(false);
    UpdatePinDistance();
}

// The base ignores both flags. Overrides that activate the panel first and call this last bring it
// up with the sound flags from ShowHit still set, and clear them afterwards.
void ScoreShotBase::UpdatePanel(bool /*resultMode*/, bool /*interactiveMode*/) {
    EnableSounds(false);
    UpdatePinDistance();
}

void ScoreShotBase::OnNextTurn() {
    UpdateControls();
    UpdatePinDistance();
}

void ScoreShotBase::SetTheBall(bool /*initializing*/) {
    UpdatePinDistance();
    TurnManager* turns = TurnManager::instance();
    // Only the first player's first turn hides the panel; on later turns it stays as it was.
    if (turns != nullptr && turns->IsFirstTurn() && turns->IsFirstPlayerTurn()) {
        gameObject().SetActive(false);
    }
}

void ScoreShotBase::Ready() {
    UpdatePinDistance();
    gameObject().SetActive(false);
}

void ScoreShotBase::ShowHit() {
    gameObject().SetActive(false);
    ShowShot(true);
    EnableSounds(true);
    SetShown(PinDistance, false);
    SetShown(PinDistanceInTheHole, false);
}

// UpdatePanel is virtual, so the derived panel fills itself here before UpdateControls decides
// whether its controls show.
void ScoreShotBase::ShowResult() {
    ShowShot(false);
    UpdatePanel(true, true);
    UpdateControls();
}

void ScoreShotBase::Hide() {
    gameObject().SetActive(false);
    ShowShot(false);
}

void ScoreShotBase::EnableSounds(bool enable) {
    for (const auto& source : audioSources) {
        if (source) {
            source->playOnAwake = enable;
        }
    }
}

void ScoreShotBase::UpdateControls() {
    GolfManager* gm = GolfManager::instance();
    ScoreLogicBase* score = gm != nullptr ? gm->GetScoreLogic() : nullptr;
    // The local player sees the controls on their own turn; once the target is finished they show
    // whoever's turn it is.
    SetShown(controls, IsLocalTurn() || (score != nullptr && score->IsFinishedTarget()));
}

void ScoreShotBase::UpdatePinDistance() {
    // Both marks go off first, so an early return or a game kind with no matching branch below
    // leaves no stale distance.
    SetShown(PinDistance, false);
    SetShown(PinDistanceInTheHole, false);
    GolfManager* gm = GolfManager::instance();
    const GameInfo* game = gm != nullptr ? gm->GetGameInfo() : nullptr;
    if (gm == nullptr || game == nullptr || !IsLocalTurn()) {
        return;
    }
    if (gm->IsClassic() || gm->IsMiniGolf()) {
        SetPinDistanceText(HoleMark::GetLocalBallDistanceReal(false));
    } else if (gm->IsPuttingGreen()) {
        // The hit mark's position replaces the local ball only when the game has a nonzero
        // distance and both the setter and its mark exist.
        if (game->distance != 0.0f && gm->ballSetter && gm->ballSetter->hitMark) {
            SetPinDistanceText(
                HoleMark::GetBallDistanceReal(gm->ballSetter->hitMark->transform().position()));
        } else {
            SetPinDistanceText(HoleMark::GetLocalBallDistanceReal(false));
        }
    } else if (gm->IsZELK()) {
        // Other club types get no pin distance. A missing ZELK score logic is treated like a first
        // attempt, so the serve zone flag is true unless reattempting is set.
        if (gm->clubType == ClubType::Pitch || gm->clubType == ClubType::Putt) {
            auto* zelk = dynamic_cast<ScoreLogicZELK*>(gm->GetScoreLogic());
            const bool fromServeZone = zelk == nullptr || !zelk->reattempting;
            SetPinDistanceText(HoleMark::GetLocalBallDistanceReal(fromServeZone));
        }
    } else if (gm->IsDrivingRange() && gm->hole) {
        // The system distance is converted here because SetPinDistanceText expects display units.
        SetPinDistanceText(UnitSystem::FromSystemDistanceUnits(gm->GetDistanceToHole()));
    }
}

void ScoreShotBase::ShowResultMessage(const std::string& text) {
    GolfManager* gm = GolfManager::instance();
    // An empty text leaves the box as it stands; clearing it takes CloseResultMessage.
    if (!text.empty() && gm != nullptr && gm->playPanel) {
        gm->playPanel->SetMessageResult(text);
    }
}

void ScoreShotBase::CloseResultMessage() {
    GolfManager* gm = GolfManager::instance();
    if (gm != nullptr && gm->playPanel) {
        gm->playPanel->ResetMessageResult();
    }
}

void ScoreShotBase::SetPinDistanceText(float distance) {
    GolfManager* gm = GolfManager::instance();
    const bool holed = gm != nullptr && gm->ball && gm->ball->IsAtHole(false);
    // Exactly one of the two marks is shown, but the number and unit are written in either case.
    SetShown(PinDistance, !holed);
    SetShown(PinDistanceInTheHole, holed);
    const bool us = UnitSystem::IsUS();
    // Either the ball or the player being on the green is enough for the finer units.
    const bool onGreen = gm != nullptr && ((gm->ball && gm->ball->IsAtGreen()) ||
                                           (gm->playerSetter && gm->playerSetter->IsAtGreen()));
    int value = 0;
    const char* units = nullptr;
    // From 1 yard up the green uses feet: 2.5 yards give 7.5, shown as 8 ft. Below that it uses
    // inches, so 0.5 yards give 18 in. In metric, 0.4 m gives 40 cm.
    if (onGreen && distance >= 1.0f) {
        value = RoundHalfEven(us ? distance * 3.0f : distance);
        units = us ? "ft" : "m";
    } else if (onGreen) {
        value = RoundHalfEven(us ? distance * 36.0f : distance * 100.0f);
        units = us ? "in" : "cm";
    } else {
        value = RoundHalfEven(distance);
        units = us ? "yd" : "m";
    }
    if (txtPinDistance) {
        txtPinDistance->SetText(std::to_string(value));
    }
    if (txtPinUnits) {
        txtPinUnits->SetText(units);
    }
}

engine::Button* ScoreShotBase::GetActiveActionButton() const {
    GolfManager* gm = GolfManager::instance();
    if ((gm != nullptr && gm->paused) || !controls) {
        return nullptr;
    }
    const engine::Transform* node = &controls->transform();
    // Level 0 is `controls` itself, so with four ancestors up to five nodes are checked; the walk
    // ends early at the root. One inactive node is enough to return no button.
    for (int level = 0; node != nullptr && level <= kControlAncestors; ++level) {
        if (!node->gameObject().activeSelf()) {
            return nullptr;
        }
        node = node->parent();
    }
    const std::vector<engine::Button*> buttons =
        controls->GetComponentsInChildren<engine::Button>(false);
    // When several buttons are shown, the last one in the returned order wins.
    return buttons.empty() ? nullptr : buttons.back();
}

engine::Button* ScoreShotBase::ActiveActionButtonIn(const engine::SceneObject& playPanel) {
    // The shot view stands inside the panel's body, not at its top.
    ObjectSelector* selector = nullptr;
    for (ObjectSelector* candidate : playPanel.GetComponentsInChildren<ObjectSelector>(true)) {
        if (candidate->gameObject().name() == "ShotView") {
            selector = candidate;
            break;
        }
    }
    const engine::Ref<engine::SceneObject> entry =
        selector != nullptr ? selector->GetSelected() : engine::Ref<engine::SceneObject>();
    if (!entry) {
        return nullptr;
    }
    const std::vector<ScoreShotBase*> panels = entry->GetComponentsInChildren<ScoreShotBase>(true);
    // The first panel that yields a button wins; hidden controls make a panel yield none, and the
    // search moves on.
    for (const ScoreShotBase* panel : panels) {
        if (engine::Button* button = panel->GetActiveActionButton()) {
            return button;
        }
    }
    return nullptr;
}

}  // namespace Tarsel
