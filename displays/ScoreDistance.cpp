/*
 * Shows a shot's distance, either live from the ball or from the last recorded shot, depending on
 * updateRealtime. Update redraws on each call in live mode; otherwise the panel changes when
 * UpdatePanel is called. UpdatePanel picks the distance from the origin or to the hole by game
 * mode and club, and SetDistance writes the number and its unit. The distance off the line has a
 * box of its own, shown for the iron event of a target game.
 */
#include "displays/ScoreDistance.h"

#include <cmath>
#include <string>

#include "core/SetTextLocalizationComponent.h"
#include "core/UnitSystem.h"
#include "core/UnitTexts.h"
#include "engine/core/SceneObject.h"
#include "round/GolfManager.h"
#include "round/ScoreLogicBase.h"
#include "shot/BallState.h"
#include "shot/ClubType.h"
#include "shot/PlayerSetter.h"

namespace Tarsel {

namespace {

// Points into the score logic rather than at a copy, so use it at once and do not store it.
const ShotInfo* LastShot() {
    GolfManager* gm = GolfManager::instance();
    ScoreLogicBase* score = gm != nullptr ? gm->GetScoreLogic() : nullptr;
    return score != nullptr ? &score->currentShot : nullptr;
}

BallState* Ball() {
    GolfManager* gm = GolfManager::instance();
    return gm != nullptr && gm->ball ? gm->ball.get() : nullptr;
}

}  // namespace

void ScoreDistance::Initialize() {
    initialized = true;
}

void ScoreDistance::Update() {
    if (updateRealtime) {
        UpdatePanel();
    }
}

float ScoreDistance::GetDistanceOrigin() {
    if (updateRealtime) {
        BallState* ball = Ball();
        return ball != nullptr ? ball->GetDistanceOrigin(true) : 0.0f;
    }
    const ShotInfo* shot = LastShot();
    return shot != nullptr ? shot->distance : 0.0f;
}

float ScoreDistance::GetDistanceHole() {
    if (updateRealtime) {
        BallState* ball = Ball();
        return ball != nullptr ? ball->GetDistanceHole(true) : 0.0f;
    }
    const ShotInfo* shot = LastShot();
    return shot != nullptr ? shot->distance : 0.0f;
}

float ScoreDistance::GetDistanceLine() {
    if (updateRealtime) {
        BallState* ball = Ball();
        // The fallback is -1 and not 0, because 0 is a valid result, a ball exactly on the line,
        // while a negative value hides the box.
        return ball != nullptr ? ball->GetDistanceLine() : -1.0f;
    }
    const ShotInfo* shot = LastShot();
    return shot != nullptr ? shot->distanceLine : -1.0f;
}

// Writes a single whole number in the larger unit, or in the smaller one when the larger part is
// 0. A split of 12 and 30 shows 12 and drops the rest; a split of 0 and 45 shows 45 with inches or
// centimetres. Text and units are optional and handled separately.
void ScoreDistance::SetDistance(engine::RichText* text, UnitTexts* units, float distance,
                                bool useFeet) {
    const UnitSystem::Split split = UnitSystem::DescomposePrecision(distance, useFeet);
    const bool us = UnitSystem::IsUS();
    if (split.first != 0) {
        if (text != nullptr) {
            text->SetText(std::to_string(split.first));
        }
        if (units != nullptr) {
            us ? units->SetUSPrecision(useFeet ? UnitTexts::UsPrecision::Feet
                                               : UnitTexts::UsPrecision::Yards)
               : units->SetMetricPrecision(UnitTexts::MetricPrecision::Meters);
        }
        return;
    }
    if (text != nullptr) {
        text->SetText(std::to_string(split.second));
    }
    if (units != nullptr) {
        us ? units->SetUSPrecision(UnitTexts::UsPrecision::Inches)
           : units->SetMetricPrecision(UnitTexts::MetricPrecision::Centimeters);
    }
}

void ScoreDistance::UpdatePanel() {
    // Lets the panel be updated before anything has called Initialize.
    if (!initialized) {
        Initialize();
    }
    GolfManager* gm = GolfManager::instance();
    if (gm == nullptr) {
        return;
    }
    const bool lineShown = gm->clubType == ClubType::Iron && gm->IsZELK();
    if (boxLine) {
        boxLine->SetActive(lineShown);
    }
    if (gm->IsClassic()) {
        if (txtDistance) {
            // Rounds to a whole number by the current rounding mode; by default halves go to the
            // even neighbour, so 2.5 gives 2 and 3.5 gives 4.
            txtDistance->SetText(
                std::to_string(static_cast<int>(std::nearbyint(GetDistanceOrigin()))));
        }
        if (lblDistance) {
            lblDistance->UpdateText("Distance");
        }
        return;
    }
    const bool range = gm->IsDrivingRange();
    // Off the range the club decides: those ordered after Iron measure to the hole. On the range
    // it depends on whether a hole is set.
    const bool toHole = (!range && gm->clubType > ClubType::Iron) || (range && gm->hole);
    if (toHole) {
        // Either the ball or the player's position on the green is enough to switch to feet; the
        // range keeps the larger unit even there.
        const bool onGreen = (gm->ball && gm->ball->IsAtGreen()) ||
                             (gm->playerSetter && gm->playerSetter->IsAtGreen());
        SetDistance(txtDistance.get(), txtDistanceUnits.get(), GetDistanceHole(),
                    onGreen && !range);
    } else {
        SetDistance(txtDistance.get(), txtDistanceUnits.get(), GetDistanceOrigin(), false);
    }
    if (lblDistance) {
        lblDistance->UpdateText(toHole ? "Distance hole" : "Distance");
    }
    if (lineShown) {
        const float line = GetDistanceLine();
        // The box was switched on above from club and mode alone; a negative distance means there
        // is nothing to show, so it is hidden again. A later call with a valid value brings it
        // back.
        if (line < 0.0f) {
            if (boxLine) {
                boxLine->SetActive(false);
            }
        } else {
            SetDistance(txtLine.get(), txtLineUnits.get(), line, true);
        }
    }
}

}  // namespace Tarsel
