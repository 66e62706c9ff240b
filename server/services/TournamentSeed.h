#pragma once

namespace golfserver {

class Database;

// The tournaments a new server holds: one of each kind of list, one that has ended, and an open
// tournament with its qualifying phase (three boards), its final and its prizes.
class TournamentSeed {
public:
    static void Insert(Database& db);

    // Dates of the seed's running tournaments, universal time.
    static constexpr const char* kRunningStart = "2020-02-01 00:00:00";
    static constexpr const char* kRunningEnd = "2099-12-31 23:59:59";
    // The seed's course tournament of one hole, played end to end in tests.
    static constexpr int kSprintId = 1;
    static constexpr int kEndedId = 7;
    static constexpr int kOpenId = 1;
    static constexpr int kQualifyingId = 8;
    static constexpr int kFinalId = 11;
};

}  // namespace golfserver
