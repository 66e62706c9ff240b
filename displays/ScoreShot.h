#pragma once

#include "core/DistanceFormat.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RichText.h"

namespace engine {
class SceneObject;
}

namespace Tarsel {

struct ShotInfo;

// A row of one shot's numbers: points, distance, distance off the line, shots, holes and
// attempts. Each text is optional; the row writes the ones it has.
class ScoreShot : public engine::Component {
public:
    engine::Ref<engine::RichText> textPoints;
    engine::Ref<engine::RichText> textDistance;
    engine::Ref<engine::RichText> textDistanceLine;
    engine::Ref<engine::RichText> textShots;
    engine::Ref<engine::RichText> textHoles;
    engine::Ref<engine::RichText> textAttempts;
    engine::Ref<engine::RichText> textScore;
    // Shown when the shot earned an achievement.
    engine::Ref<engine::SceneObject> zelk;
    DistanceFormat distanceFormat = DistanceFormat::_00;

    // `shotsLeft` below 0: the shot number alone; else "shot/maximum". `dFormat` `_default`
    // takes the row's own format.
    void SetValues(const ShotInfo& shot, int shotNum, int attemptNum, int holes, int shotsLeft,
                   DistanceFormat dFormat, DistanceFormat dFormat2);
};

}  // namespace Tarsel
