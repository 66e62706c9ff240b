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

namespace engine {
class Button;
class RichText;
class SceneObject;
}  // namespace engine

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
    // The window and its category panels; `currentPanel` is the one shown.
    engine::Ref<engine::SceneObject> filterWindow;
    engine::Ref<engine::SceneObject> currentPanel;
    engine::Ref<engine::SceneObject> coursePanel;
    engine::Ref<engine::SceneObject> clubsPanel;
    engine::Ref<engine::SceneObject> feesPanel;
    engine::Ref<engine::SceneObject> handicapPanel;
    engine::Ref<engine::SceneObject> holesPanel;
    engine::Ref<engine::SceneObject> holeSetPanel;
    engine::Ref<engine::SceneObject> scratchPanel;
    // The category buttons, kept highlighted while their category filters the list.
    engine::Ref<engine::Button> btnFees;
    engine::Ref<engine::Button> btnHandicap;
    engine::Ref<engine::Button> btnClubs;
    engine::Ref<engine::Button> btnCourse;
    engine::Ref<engine::Button> btnHoles;
    engine::Ref<engine::Button> btnHoleSet;
    engine::Ref<engine::Button> btnScratch;
    engine::Ref<engine::RichText> txtStatus;
    engine::Ref<engine::RichText> txtLevel;
    engine::Ref<engine::RichText> txtScratch;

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

    // The window's controls; the switches apply at once, the choices wait for ApplyFilters.
    void ToggleStatusFilter(const std::string& status);
    void ToggleDayFilter(bool on);
    void FilterDayDate();
    void ToggleLevelFilter(const std::string& level);
    void OnScratchChange(const std::string& type);
    void ToggleCourseFilter(bool on);
    void OnCourseChange(const std::string& name);
    void ToggleClubsFilter(bool on);
    void OnClubChange(const std::string& name);
    void ToggleHolesFilter(bool on);
    void OnHolesChange(const std::string& number);
    void ToggleHoleSetFilter(bool on);
    void OnHoleSetChange(const std::string& set);
    void ToggleScratchFilter(bool on);
    // The window's apply button: the choices for the list last opened.
    void Apply();
    // Shows the window with one category panel.
    void Open(engine::SceneObject& panel);
    void Cancel();
    void LateUpdate() override;
    // The kind of the list last opened.
    const ListKind& Kind() const { return kind_; }

    const std::string& CurrentDateFilter() const { return currentStatusFilter; }
    const std::string& CurrentLevelFilter() const { return currentLevelFilter; }

    static std::string FiltersKey(const ListKind& kind);
    static std::string StatusKey(const ListKind& kind);

private:
    FilterData Request(const ListKind& kind, bool applied) const;
    void Load(const ListKind& kind, const FilterData& fd);
    void Labels();

    ListKind kind_;
};

}  // namespace Tarsel
