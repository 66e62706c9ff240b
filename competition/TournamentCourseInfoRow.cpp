/*
 * Fills or hides one line of the hole table: SetData switches the row's object on and writes its
 * texts, HideData switches the object off.
 */
#include "competition/TournamentCourseInfoRow.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/RichText.h"

namespace Tarsel {

namespace {

// A text not set in the scene is skipped, so the other columns are still written.
void Set(const engine::Ref<engine::RichText>& text, const std::string& value) {
    if (text) {
        text->SetText(value);
    }
}

}  // namespace

void TournamentCourseInfoRow::SetData(int hole, int par, int handicap, int distanceWomen,
                                      int distanceMen) {
    gameObject().SetActive(true);
    Set(rHole, "Hole " + std::to_string(hole));
    Set(rPar, std::to_string(par));
    Set(rHandicap, std::to_string(handicap));
    Set(rDistanceWomen, std::to_string(distanceWomen) + "m");
    Set(rDistanceMen, std::to_string(distanceMen) + "m");
}

void TournamentCourseInfoRow::HideData() {
    gameObject().SetActive(false);
}

}  // namespace Tarsel
