#pragma once

#include "engine/core/Component.h"
#include "shot/tuning/TestShotPresets.h"

namespace Tarsel {

// Three pages of screen buttons, one per ball preset, and custom launch numbers copied from the
// last one fired.
class TestShotBallParams : public engine::Component {
public:
    int page = 0;
    TestBallParams custom;
    TestBallParams last;

    void Update() override;

    // Both stop at the ends.
    void PrevPage();
    void NextPage();
    void Fire(const TestBallParams& params);
};

}  // namespace Tarsel
