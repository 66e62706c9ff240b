/*
 * Draws the current page of ball presets as buttons and sends the pressed one to the selected
 * club. The page buttons are handled before the list is fetched, so a page change shows in the
 * same frame. Fire is the one way to a shot, for presets and custom numbers alike.
 */
#include "shot/tuning/TestShotBallParams.h"

#include "engine/math/Rect.h"
#include "engine/ui/ImmediateGui.h"
#include "shot/Club.h"
#include "shot/tuning/DebugCanvas.h"

namespace Tarsel {

void TestShotBallParams::PrevPage() {
    if (page > 0) {
        --page;
    }
}

void TestShotBallParams::NextPage() {
    if (page + 1 < static_cast<int>(BallPresetPages().size())) {
        ++page;
    }
}

void TestShotBallParams::Update() {
    if (engine::ImmediateGui::Button(engine::Rect(220, 30, 200, 30), "Prev tests")) {
        PrevPage();
    }
    if (engine::ImmediateGui::Button(engine::Rect(440, 30, 200, 30), "Next tests")) {
        NextPage();
    }
    // Relies on page being a valid index, which PrevPage and NextPage keep by stopping at 0 and 2.
    const std::vector<TestBallParams>& presets = BallPresetPages()[static_cast<std::size_t>(page)];
    for (std::size_t i = 0; i < presets.size(); ++i) {
        // Rows are 40 apart: the first sits at y = 90, the twelfth at 530.
        const engine::Rect row(10, 90 + 40 * static_cast<float>(i), 200, 30);
        if (engine::ImmediateGui::Button(row, "Ball params: " + presets[i].name)) {
            Fire(presets[i]);
        }
    }
    if (engine::ImmediateGui::Button(engine::Rect(220, 70, 200, 30), "Set custom params")) {
        custom = last;
    }
    if (engine::ImmediateGui::Button(engine::Rect(440, 70, 200, 30), "Shot custom params")) {
        Fire(custom);
    }
}

void TestShotBallParams::Fire(const TestBallParams& params) {
    // Remembered before the club is looked up, so a press with no club selected still counts as
    // the last one.
    last = params;
    if (Club* club = DebugCanvas::SelectedClub()) {
        club->TestShotByBallParams(params.angle, params.speed * kMphToMs, params.spin * kRpmToRadS,
                                   params.axis);
    }
}

}  // namespace Tarsel
