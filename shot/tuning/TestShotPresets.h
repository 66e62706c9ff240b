#pragma once

#include <array>
#include <string>
#include <vector>

namespace Tarsel {

// Launch numbers of a ball preset: speed in mph, launch and spin axis in degrees, spin in rpm.
struct TestBallParams {
    std::string name;
    float speed = 0.0f;
    float angle = 0.0f;
    float spin = 0.0f;
    float axis = 0.0f;
};

// Club delivery of a club preset: speed in mph, angles in degrees.
struct TestClubParams {
    std::string name;
    float speed = 0.0f;
    float attackAngle = 0.0f;
    float loft = 0.0f;
    float faceToPath = 0.0f;
};

// mph to m/s and rpm to rad/s, as the test shots take them.
constexpr float kMphToMs = 0.4470389f;
constexpr float kRpmToRadS = 0.10471976f;

// Tour-average club deliveries, driver to pitching wedge.
const std::vector<TestClubParams>& ClubPresets();
// The ball presets' three pages: tour averages, measured shots, short shots.
const std::array<std::vector<TestBallParams>, 3>& BallPresetPages();

}  // namespace Tarsel
