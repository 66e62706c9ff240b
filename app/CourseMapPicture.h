#pragma once

#include <string>

namespace Tarsel {
class CourseMap;
}

namespace Tarsel::App {

// Pixels per map unit of the picture.
inline constexpr double kCourseMapPixels = 2.0;

// The course map as the play panel holds it, drawn whole (not zoomed) as a PNG seen from above:
// the hole's ground (rough, first cut, fairway, bunkers, water, tee, green) from the scene's lie
// surfaces, the hole, the player's marker and every shown ball marker in its colour with its
// label. Map position (x, y) lands at pixel ((x + 100) * k, (200 - y) * k). False when the file
// cannot be written.
bool WriteCourseMapPng(const CourseMap& map, const std::string& path);

}  // namespace Tarsel::App
