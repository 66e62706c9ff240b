#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "shot/tuning/TestShotPresets.h"

namespace Tarsel {

// One screen button per club preset, and a custom delivery copied from the last one fired.
class TestShotClubParams : public engine::Component {
public:
    engine::Vector3 clubPathSideDir{-1.0f, 0.0f, 0.0f};
    TestClubParams custom;
    TestClubParams last;

    void Update() override;

    void Fire(const TestClubParams& params);
};

}  // namespace Tarsel
