#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class RichText;
}

namespace Tarsel {

// One hole of a course tournament's information table.
class TournamentCourseInfoRow : public engine::Component {
public:
    engine::Ref<engine::RichText> rHole;
    engine::Ref<engine::RichText> rPar;
    engine::Ref<engine::RichText> rHandicap;
    engine::Ref<engine::RichText> rDistanceWomen;
    engine::Ref<engine::RichText> rDistanceMen;

    // Distances are the services' metres, whatever unit the player reads elsewhere.
    void SetData(int hole, int par, int handicap, int distanceWomen, int distanceMen);
    void HideData();
};

}  // namespace Tarsel
