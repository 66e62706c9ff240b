#pragma once

#include <optional>
#include <string>
#include <vector>

#include "shot/ClubId.h"

namespace Tarsel::Tools {

// What the shot tool is asked to swing.
struct ShotToolOptions {
    bool help = false;
    // Every calibrated club's tour delivery, as a table.
    bool calibration = false;
    ClubId club = ClubId::Drive;
    float clubSpeedMph = 0.0f;
    float attackDeg = 0.0f;
    // Degrees, positive to the right of the target.
    float pathDeg = 0.0f;
    float faceDeg = 0.0f;
    // m/s and the game's wind direction in degrees (0 blows from left to right across the
    // target line, 90 into the player's face, -90 from behind).
    float windSpeed = 0.0f;
    float windDirection = 0.0f;
    // The air of the course: degrees Celsius, relative humidity 0..1, metres above the sea.
    float temperatureC = 25.0f;
    float humidity = 0.3f;
    float altitudeM = 500.0f;
    // The arcade flight model flies the shot.
    bool arcade = false;
    // With a value the tool fails unless the carry is within 5 % of it (yards).
    std::optional<float> expectCarryYd;
};

struct ShotToolParse {
    ShotToolOptions options;
    std::string error;  // empty when the command line is valid
};

ShotToolParse ParseShotToolOptions(const std::vector<std::string>& arguments);
// Accepts ClubId names ("Drive", "Iron7") and the usual ones ("driver", "7-iron", "PW").
std::optional<ClubId> ParseClubName(const std::string& text);
std::string ShotToolUsage();

}  // namespace Tarsel::Tools
