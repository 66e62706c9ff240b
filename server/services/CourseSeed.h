#pragma once

namespace golfserver {

class Database;

// The reproduced courses and their holes as a new server knows them.
class CourseSeed {
public:
    static void Insert(Database& db);
};

}  // namespace golfserver
