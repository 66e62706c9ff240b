#pragma once

#include <string>
#include <vector>

#include "competition/FilterData.h"
#include "competition/GolfCourseType.h"
#include "competition/TournamentData.h"
#include "competition/TournamentTable.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "round/GameCodes.h"

namespace Tarsel {

// What the list of one kind asks the services for: the player's choices of the filter window,
// kept in the preference store per list kind.
class TournamentFilter : public engine::Component {
public:
    // The list being filtered, from the tournament menu.
    struct ListKind {
        ScoreType scoreType = ScoreType::Classic;
        TournamentType tournamentType = TournamentType::GolfCourseFast;
        GolfCourseType golfCourseType = GolfCourseType::Special;
        // Lower-case; empty when no course was chosen.
        std::string course;
    };

    engine::Ref<TournamentTable> table;

    std::string currentScoreFilter;
    std::string currentCourseFilter;
    std::string currentClubsFilter;
    std::string currentHolesFilter;
    std::string currentHoleSetFilter;
    std::string currentHandicapFilter;
    std::string currentFeesFilter;
    std::string currentStatusFilter;
    std::string currentLevelFilter = "level";
    std::string currentScratchFilter;

    std::vector<std::string> coursesSelected;
    std::vector<std::string> clubSelected;
    std::vector<std::string> holesSelected;
    std::vector<std::string> holeSetSelected;
    std::string statusSelected;
    std::string levelSelected = "level";
    std::string scratchSelected;
    std::string handicapText;
    std::string costText;

    bool handicapOn = false;
    bool courseOn = false;
    bool feesOn = false;
    bool clubsOn = false;
    bool holesOn = false;
    bool holeSetOn = false;
    bool scratchOn = false;
    bool toggleDay = false;

    // Reset, restore, then the list request of the kind; the carousel loads it.
    FilterData ApplyGameModeFilter(const ListKind& kind);
    // The window's choices: saved for the kind, then the list request.
    FilterData ApplyFilters(const ListKind& kind);
    void ResetValues(const ListKind& kind);
    void UpdateOptions(const ListKind& kind);

    const std::string& CurrentDateFilter() const { return currentStatusFilter; }
    const std::string& CurrentLevelFilter() const { return currentLevelFilter; }

    static std::string FiltersKey(const ListKind& kind);
    static std::string StatusKey(const ListKind& kind);

private:
    FilterData Request(const ListKind& kind, bool applied) const;
    void Load(const ListKind& kind, const FilterData& fd);
};

}  // namespace Tarsel
