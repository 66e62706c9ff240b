#include "shot/tuning/DebugClubWind.h"

#include "engine/core/Find.h"
#include "shot/Swing.h"

namespace Tarsel {

// The panel may be built before the club: the first swoosh of the scene is taken then.
ClubWindSound* DebugClubWind::Sound() {
    if (!windSound) {
        windSound = engine::FindObjectOfType<ClubWindSound>(true);
    }
    return windSound.get();
}

void DebugClubWind::SetMinSpeed(float v) {
    if (ClubWindSound* s = Sound()) {
        s->minSpeed = v;
    }
}

void DebugClubWind::SetMaxSpeed(float v) {
    if (ClubWindSound* s = Sound()) {
        s->maxSpeed = v;
    }
}

void DebugClubWind::SetExponent(float v) {
    if (ClubWindSound* s = Sound()) {
        s->exponent = v;
    }
}

void DebugClubWind::SetPitchFactor(float v) {
    if (ClubWindSound* s = Sound()) {
        s->pitchFactor = v;
    }
}

void DebugClubWind::SetMinPitch(float v) {
    if (ClubWindSound* s = Sound()) {
        s->minPitch = v;
    }
}

}  // namespace Tarsel
