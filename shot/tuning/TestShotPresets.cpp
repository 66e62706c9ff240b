/*
 * Holds the fixed tables behind the test shot buttons. Both functions build their table on the
 * first call and return a reference to that same table afterwards, so it stays valid until the
 * program ends and can be fetched on every frame at no cost. Speeds and spin are stored in mph and
 * rpm; whoever fires a preset must convert them.
 */
#include "shot/tuning/TestShotPresets.h"

namespace Tarsel {

// Values follow the struct's order: speed, attack angle, loft, face to path. The driver is thus
// 113 mph, -1.3 degrees of attack, 14 degrees of loft and a square face. Down the list speed falls
// from 113 to 83 while loft rises from 14 to 39.7.
const std::vector<TestClubParams>& ClubPresets() {
    static const std::vector<TestClubParams> presets{
        {"Driver", 113.0f, -1.3f, 14.0f, 0.0f},
        {"3-wood", 107.0f, -2.9f, 14.8f, 0.0f},
        {"5-wood", 103.0f, -3.3f, 16.0f, 0.0f},
        {"Hybrid 15-18 Dravel", 100.0f, -3.5f, 17.0f, 0.0f},
        {"3-Iron Dravel", 98.0f, -3.1f, 17.2f, 0.0f},
        {"4-Iron Dravel", 96.0f, -3.4f, 18.4f, 0.0f},
        {"5-Iron Dravel", 94.0f, -3.7f, 20.5f, 0.0f},
        {"6-Iron Dravel", 92.0f, -4.1f, 23.8f, 0.0f},
        {"7-Iron Dravel", 90.0f, -4.3f, 27.4f, 0.0f},
        {"8-Iron Dravel", 87.0f, -4.5f, 30.6f, 0.0f},
        {"9-Iron Dravel", 85.0f, -4.7f, 34.2f, 0.0f},
        {"PW Dravel", 83.0f, -5.0f, 39.7f, 0.0f},
    };
    return presets;
}

// Values run speed, launch angle, spin, spin axis. On the second page a preset's name is its spin
// in rpm, and four of those shots (4710, 4851, 4864, 5025) stand again on the third with the same
// numbers, so a change to one needs the other. The last three entries launch at three, two and one
// times 4.09 mph, which is about 1.83 m/s, the Stimpmeter's default landing speed.
const std::array<std::vector<TestBallParams>, 3>& BallPresetPages() {
    // The page count is part of the return type, so another page means changing the 3 here and in
    // the header.
    static const std::array<std::vector<TestBallParams>, 3> pages{
        std::vector<TestBallParams>{
            {"Driver", 167.0f, 10.9f, 2686.0f, 0.0f},
            {"3-wood", 158.0f, 9.2f, 3655.0f, 0.0f},
            {"5-wood", 152.0f, 9.4f, 4350.0f, 0.0f},
            {"Hybrid 15-18 Dravel", 146.0f, 10.2f, 4437.0f, 0.0f},
            {"3-Iron Dravel", 142.0f, 10.4f, 4630.0f, 0.0f},
            {"4-Iron Dravel", 137.0f, 11.0f, 4836.0f, 0.0f},
            {"5-Iron Dravel", 132.0f, 12.1f, 5361.0f, 0.0f},
            {"6-Iron Dravel", 127.0f, 14.1f, 6231.0f, 0.0f},
            {"7-Iron Dravel", 120.0f, 16.3f, 7097.0f, 0.0f},
            {"8-Iron Dravel", 115.0f, 18.1f, 7998.0f, 0.0f},
            {"9-Iron Dravel", 109.0f, 20.4f, 8647.0f, 0.0f},
            {"PW Dravel", 102.0f, 24.2f, 9304.0f, 0.0f},
        },
        std::vector<TestBallParams>{
            {"2417", 204.9f, 14.0f, 2417.0f, -3.8f},
            {"3135", 155.2f, 15.5f, 3135.0f, 8.5f},
            {"3476", 102.7f, 14.3f, 3476.0f, -6.2f},
            {"3494", 111.0f, 15.6f, 3494.0f, -13.7f},
            {"4247", 110.2f, 17.4f, 4247.0f, -1.6f},
            {"4710", 114.8f, 36.9f, 4710.0f, -2.4f},
            {"4851", 110.8f, 17.9f, 4851.0f, 10.6f},
            {"4864", 111.8f, 15.1f, 4864.0f, -1.1f},
            {"5025", 155.4f, 11.0f, 5025.0f, 4.9f},
            {"5252", 111.7f, 17.4f, 5252.0f, 0.6f},
            {"5482", 113.3f, 12.9f, 5482.0f, -0.6f},
            {"6027", 111.5f, 21.9f, 6027.0f, 4.0f},
        },
        std::vector<TestBallParams>{
            {"10yd chip (3 carry)", 12.0f, 30.0f, 2000.0f, 0.0f},
            {"20yd chip (2 carry)", 15.0f, 12.0f, 100.0f, 0.0f},
            {"30yd chip (20 carry)", 35.0f, 28.0f, 2000.0f, 0.0f},
            {"Flop shot", 37.0f, 47.3f, 3702.0f, -2.0f},
            {"40yd pitch", 42.7f, 31.7f, 6195.0f, -1.8f},
            {"4710", 114.8f, 36.9f, 4710.0f, -2.4f},
            {"4851", 110.8f, 17.9f, 4851.0f, 10.6f},
            {"4864", 111.8f, 15.1f, 4864.0f, -1.1f},
            {"5025", 155.4f, 11.0f, 5025.0f, 4.9f},
            {"Stipmtmeter x3", 12.27f, 2.0f, 0.0f, 0.0f},
            {"Stipmtmeter x2", 8.18f, 2.0f, 0.0f, 0.0f},
            {"Stipmtmeter", 4.09f, 2.0f, 0.0f, 0.0f},
        },
    };
    return pages;
}

}  // namespace Tarsel
