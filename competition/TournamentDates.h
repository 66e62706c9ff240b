#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/DateTime.h"
#include "shot/ClubType.h"

namespace Tarsel {

struct TournamentData;

// Where a tournament stands against the device's clock; it runs from its start to its end, both
// included.
enum class TournamentTime { Pending, Running, Ended };

// Readings of a tournament's texts that every tournament screen shares.
class TournamentDates {
public:
    // A service date, "yyyy-MM-dd HH:mm:ss" in universal time. The services send one text to
    // every player, so it is read the same way whatever the player's language. None when the
    // text is no such date.
    static std::optional<engine::DateTime> Parse(std::string_view text);
    // A service date as the player reads it, in his culture's general pattern; empty (and
    // logged) when the text is no date.
    static std::string Display(std::string_view text);
    // Pending before the start, ended after the end; a date that cannot be read counts as ended,
    // so that nothing is entered or paid on a guess.
    static TournamentTime Status(const TournamentData& data, const engine::DateTime& now);
    static TournamentTime Status(const TournamentData& data);
    // True from the end on (or when the end cannot be read).
    static bool HasEnded(const TournamentData& data);
    // The club events of a target-shot tournament, in the order listed; unknown pieces are left
    // out.
    static std::vector<ClubType> Clubs(std::string_view club);
};

}  // namespace Tarsel
