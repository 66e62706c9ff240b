#pragma once

#include <array>

#include "shot/ClubId.h"
#include "shot/ClubType.h"

namespace Tarsel {

class Club;

// The values each club model of a set is given with its scene: loft, length, head and launch
// coefficients. They are calibrated so that a tour-average delivery of a club gives a
// tour-average launch (ClubTourAverages) under the aerodynamic model.
class ClubModelTable {
public:
    struct Model {
        ClubId id;
        ClubType type;
        // Degrees.
        float angle;
        // Metres.
        float length;
        // Grams.
        float headMass;
        float COR;
        float launchAngleVCoef;
        float spinFactorV1;
        // m/s: what the speed help takes as the club's full swing.
        float maxClubHeadSpeed;
        bool puttMode;
    };

    static const std::array<Model, kClubIdCount>& Models();
    // Unknown ids fall back to the driver.
    static const Model& Of(ClubId id);
    // Gives a club model its id's values.
    static void ApplyTo(Club& club, ClubId id);
};

}  // namespace Tarsel
