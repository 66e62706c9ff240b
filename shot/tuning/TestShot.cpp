/*
 * Polls two immediate-mode buttons on each frame and passes the matching set of fields to the
 * selected club, with speeds and spin converted from the units they are entered in.
 */
#include "shot/tuning/TestShot.h"

#include "engine/math/Rect.h"
#include "engine/ui/ImmediateGui.h"
#include "shot/Club.h"
#include "shot/tuning/DebugCanvas.h"
#include "shot/tuning/TestShotPresets.h"

namespace Tarsel {

void TestShot::Update() {
    if (engine::ImmediateGui::Button(engine::Rect(10, 30, 200, 30), "Shot (club params)")) {
        ShotByClubParams();
    }
    if (engine::ImmediateGui::Button(engine::Rect(10, 70, 200, 30), "Shot (ball params)")) {
        ShotByBallParams();
    }
}

void TestShot::ShotByClubParams() {
    // With no club selected the press does nothing.
    if (Club* club = DebugCanvas::SelectedClub()) {
        club->TestShotByClubParams(clubPathSideDir, faceAngle, attackAngle, forcedPitch,
                                   clubHeadSpeed * kMphToMs);
    }
}

void TestShot::ShotByBallParams() {
    if (Club* club = DebugCanvas::SelectedClub()) {
        // An entry of 100 mph and 3000 rpm arrives as about 44.7 m/s and 314 rad/s.
        club->TestShotByBallParams(launchAngle, ballSpeed * kMphToMs, spinRate * kRpmToRadS,
                                   spinAxisDeg);
    }
}

}  // namespace Tarsel
