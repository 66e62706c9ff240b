#pragma once

namespace golfserver {

class ServiceRegistry;

// The tournament and prize services: the lists with their filters, one tournament's record,
// course and holes, the reward claims, the friends' tournaments, and the open tournaments with
// their sign-ups, boards, qualification and prizes. A reward claim is marked once: a second
// claim answers false and changes nothing.
class TournamentServices {
public:
    static void Register(ServiceRegistry& registry);

    // Prizes sent per page.
    static constexpr int kPrizePage = 10;
    // Longest friends' tournament, in days.
    static constexpr int kMaxFriendsDays = 30;
};

}  // namespace golfserver
