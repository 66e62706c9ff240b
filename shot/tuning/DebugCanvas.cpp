/*
 * Gives the tuning panel access to the club currently selected. The club is looked up again on
 * each call, so the force knob follows a change of club.
 */
#include "shot/tuning/DebugCanvas.h"

#include "account/ClubSelector.h"
#include "engine/core/Format.h"
#include "shot/Club.h"

namespace Tarsel {

Club* DebugCanvas::SelectedClub() {
    ClubSelector* selector = ClubSelector::GetCurrentPlayerClubSelector();
    return selector != nullptr ? selector->GetSelectedClub() : nullptr;
}

float DebugCanvas::getForce() const {
    const Club* club = SelectedClub();
    return club != nullptr ? club->GetForce() : 0.0f;
}

bool DebugCanvas::setForce(float force) {
    if (Club* club = SelectedClub()) {
        club->SetForce(force);
    }
    // True even without a club: a DebugFloat then reads the force back and shows 0.
    return true;
}

void DebugCanvas::SetHitSpeed(float speed) {
    if (txtHitSpeed) {
        txtHitSpeed->SetText(engine::Format("{0:0.00} / 10", speed));
    }
}

}  // namespace Tarsel
