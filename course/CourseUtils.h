#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Tarsel {

// The course table: how many holes each course has and whether it plays as a front or back
// nine, and the rules between course ids and course-play scene names.
class CourseUtils {
public:
    struct CourseParams {
        std::int32_t numHoles = 0;
        bool supportsFront9 = false;
        bool supportsBack9 = false;

        bool operator==(const CourseParams&) const = default;
    };

    // The table in its order, by lower-case course id.
    static const std::vector<std::pair<std::string, CourseParams>>& Table();

    // The entry of the id in any letter case; none for an id the table does not hold.
    static std::optional<CourseParams> GetCourseParams(std::string_view courseId);
    static bool IsFullCourse(std::string_view courseId);
    static bool SupportsFront9(std::string_view courseId);
    static bool SupportsBack9(std::string_view courseId);
    // Whether a game of the course may count for the handicap.
    static bool CanBeValuable(std::string_view courseId);
    // Degrees about the vertical axis of north on the hole being played in course play; 0 in
    // every other mode and when the hole has no record.
    static float GetNorthOrientation();
    // "forest" gives "ForestClassic".
    static std::string CourseIdToSceneName(std::string_view courseId);
    // "TropicalClassic" gives "tropical", "DubaiClassic17" gives "dubai17"; a name without
    // "Classic" gives the empty text.
    static std::string SceneNameToCourseId(std::string_view sceneName);
    // The course's hole numbers: 1 to 18 for a full course; a shorter course is the closing
    // holes of a full one (Dubai plays 16 to 18). Unknown ids give 1 to 18.
    static std::pair<int, int> HoleNumberRange(std::string_view courseId);
};

}  // namespace Tarsel
