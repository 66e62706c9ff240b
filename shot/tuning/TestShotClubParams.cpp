/*
 * Draws the club presets as one column of buttons and sends the pressed delivery to the selected
 * club. Fire remembers what it was given, and "Set custom params" copies that into the editable
 * custom set.
 */
#include "shot/tuning/TestShotClubParams.h"

#include "engine/math/Rect.h"
#include "engine/ui/ImmediateGui.h"
#include "shot/Club.h"
#include "shot/tuning/DebugCanvas.h"

namespace Tarsel {

void TestShotClubParams::Update() {
    const std::vector<TestClubParams>& presets = ClubPresets();
    for (std::size_t i = 0; i < presets.size(); ++i) {
        const engine::Rect row(10, 90 + 40 * static_cast<float>(i), 200, 30);
        if (engine::ImmediateGui::Button(row, "Club params: " + presets[i].name)) {
            Fire(presets[i]);
        }
    }
    if (engine::ImmediateGui::Button(engine::Rect(220, 30, 200, 30), "Set custom params")) {
        custom = last;
    }
    if (engine::ImmediateGui::Button(engine::Rect(440, 30, 200, 30), "Shot custom params")) {
        Fire(custom);
    }
}

void TestShotClubParams::Fire(const TestClubParams& params) {
    last = params;
    if (Club* club = DebugCanvas::SelectedClub()) {
        // The club takes the angles as face, attack, loft, which is not the order of the preset's
        // fields. The driver's 113 mph arrives as about 50.5 m/s.
        club->TestShotByClubParams(clubPathSideDir, params.faceToPath, params.attackAngle,
                                   params.loft, params.speed * kMphToMs);
    }
}

}  // namespace Tarsel
