#pragma once

namespace golfserver {

class Database;

// The achievements a new server offers.
class AchievementSeed {
public:
    static void Insert(Database& db);
};

}  // namespace golfserver
