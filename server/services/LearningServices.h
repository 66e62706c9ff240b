#pragma once

#include <filesystem>

namespace golfserver {

class ServiceRegistry;

// "learningGetClasses", "learningGetData", "learningGetAllResources", "learningGetResource".
// Lessons are files: <data>/lessons/<classname>.txt, with the resource list in
// <data>/lessons/resources.json ({"rows": [{"reference", "url"}]}); the urls name files under
// the server's assets/. A new data folder receives the shipped lessons and their resources.
class LearningServices {
public:
    static void Register(ServiceRegistry& registry, const std::filesystem::path& dataDir);
    static void InstallShippedLessons(const std::filesystem::path& dataDir);
};

}  // namespace golfserver
