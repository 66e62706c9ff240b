#pragma once

#include <nlohmann/json.hpp>

namespace golfserver {

class ServiceRegistry;
class Statement;

// "courseHolesInfo": the hole records of a course for a hole set, in playing order.
class CourseServices {
public:
    static void Register(ServiceRegistry& registry);

    // The columns of the holes table a hole record is read from, in HoleRecord's order.
    static constexpr const char* kHoleColumns =
        "name, holeNum, par, handicap, distanceWomen, distanceMen, orientation, pinPosition,"
        " flagPosX, flagPosZ";
    // The hole record of a row selected with kHoleColumns.
    static nlohmann::ordered_json HoleRecord(const Statement& row);
};

}  // namespace golfserver
