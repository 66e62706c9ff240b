/*
 * Formats the numbers of one shot and writes them to the labels the row has. Nothing is remembered
 * between calls, so each call brings all its values.
 */
#include "displays/ScoreShot.h"

#include "core/UnitSystem.h"
#include "engine/core/Format.h"
#include "engine/core/SceneObject.h"
#include "round/ShotInfo.h"

namespace Tarsel {

namespace {

void Write(const engine::Ref<engine::RichText>& text, const std::string& value) {
    if (text) {
        text->SetText(value);
    }
}

}  // namespace

void ScoreShot::SetValues(const ShotInfo& shot, int shotNum, int attemptNum, int holes,
                          int shotsLeft, DistanceFormat dFormat, DistanceFormat dFormat2) {
    // Shot 3 reads 03 when shotsLeft is -1 and 3/5 when it is 5. A shotsLeft of 0 still gives the
    // form with the slash.
    Write(textShots, shotsLeft < 0 ? engine::Format("{0:D2}", shotNum)
                                   : engine::Format("{0}/{1}", shotNum, shotsLeft));
    Write(textAttempts, engine::Format("{0:D2}", attemptNum));
    Write(textHoles, engine::Format("{0:D2}", holes));
    Write(textPoints, engine::Format("{0:D3}", shot.points));
    Write(textDistance,
          UnitSystem::FormatDistance(
              shot.distance, dFormat == DistanceFormat::_default ? distanceFormat : dFormat));
    // Unlike the distance above, this one has no fallback to the row's own format.
    Write(textDistanceLine, UnitSystem::FormatDistance(shot.distanceLine, dFormat2));
    // Set both ways, so a reused row loses the mark on a shot without an achievement.
    if (zelk) {
        zelk->SetActive(shot.achievement);
    }
}

}  // namespace Tarsel
