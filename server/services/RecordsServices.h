#pragma once

namespace golfserver {

class ServiceRegistry;

// The players' records: how often each finished a hole with each score, his longest shot and
// his online wins and losses, counted for all time and for the current week; and the board of
// the top players over either range.
class RecordsServices {
public:
    static void Register(ServiceRegistry& registry);

    // Rows of a top-players page.
    static constexpr int kPageSize = 50;
    // The longest shot a record may hold, in metres.
    static constexpr int kMaxDistance = 1000;
};

}  // namespace golfserver
