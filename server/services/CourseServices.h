#pragma once

namespace golfserver {

class ServiceRegistry;

// "courseHolesInfo": the hole records of a course for a hole set, in playing order.
class CourseServices {
public:
    static void Register(ServiceRegistry& registry);
};

}  // namespace golfserver
