#pragma once

#include <cstddef>

namespace golfserver {

class ServiceRegistry;

// The "achievements/" services: the achievements every player can earn, each player's progress
// and the dates he earned them. The service decides when an achievement is earned: a save moves
// the progress at most one step, so a save sent again changes nothing more.
class AchievementServices {
public:
    static void Register(ServiceRegistry& registry);

    // Rows of a list page.
    static constexpr int kPageSize = 10;
    // Entries of the activity list.
    static constexpr int kActivitySize = 20;
    // The longest handler data a save may keep.
    static constexpr std::size_t kMaxCustomData = 256;
};

}  // namespace golfserver
