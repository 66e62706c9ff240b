/*
 * Keeps the player's choice of tournament filters, saves it per kind of list and asks the table
 * for the list that passes. A category's state is spread over the words ticked in the window, the
 * text sent to the service and a switch that says it is on. ApplyGameModeFilter enters a list:
 * defaults, then saved choices, then the request. The window's handlers change the state, and
 * ApplyFilters builds the texts again, saves them, loads the list and closes the window. kind_
 * remembers the last list so that the handlers can apply without being told it.
 */
#include "competition/TournamentFilter.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/net/Record.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RichText.h"

namespace Tarsel {

namespace {

// Ends every word with a comma, the last too: {"4", "9"} gives "4,9,", and no words give an empty
// text.
std::string Joined(const std::vector<std::string>& words) {
    std::string text;
    for (const std::string& word : words) {
        text += word + ",";
    }
    return text;
}

// Undoes Joined: "4,9," gives 4 and 9, as empty pieces are skipped and the closing comma adds no
// word.
std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    std::size_t begin = 0;
    while (begin < text.size()) {
        std::size_t comma = text.find(',', begin);
        if (comma == std::string::npos) {
            comma = text.size();
        }
        if (comma > begin) {
            words.push_back(text.substr(begin, comma - begin));
        }
        begin = comma + 1;
    }
    return words;
}

// The pointer aims into fd, so it is good only while fd lives and its filters are unchanged.
const std::string* Find(const FilterData& fd, const std::string& key) {
    for (const Filter& f : fd.filters) {
        if (f.key == key) {
            return &f.value;
        }
    }
    return nullptr;
}

bool IsCoursePlay(const TournamentFilter::ListKind& kind) {
    return kind.scoreType == ScoreType::Classic;
}

}  // namespace

// The enum names are part of the key, so a renamed enumerator would leave the saved filters
// unfound. Lists that differ just in course or golfCourseType share one key.
std::string TournamentFilter::FiltersKey(const ListKind& kind) {
    return "Filters" + engine::EnumName(kind.scoreType) + engine::EnumName(kind.tournamentType);
}

std::string TournamentFilter::StatusKey(const ListKind& kind) {
    return "Status" + engine::EnumName(kind.scoreType) + engine::EnumName(kind.tournamentType);
}

// Must run before UpdateOptions, which overwrites just the categories it finds saved and so relies
// on these defaults for the others. An open list gets no hole sets here; UpdateOptions clears
// their text for it.
void TournamentFilter::ResetValues(const ListKind& kind) {
    coursesSelected = {"forest", "tropical", "quenby", "dubai"};
    currentCourseFilter = Joined(coursesSelected);
    clubSelected = {"wood", "iron", "pitch", "putt"};
    currentClubsFilter = Joined(clubSelected);
    const bool greens =
        kind.scoreType == ScoreType::PuttingGreen || kind.scoreType == ScoreType::Minigolf;
    holesSelected =
        greens ? std::vector<std::string>{"4", "9", "12", "18"} : std::vector<std::string>{};
    currentHolesFilter = Joined(holesSelected);
    if (IsCoursePlay(kind)) {
        if (kind.tournamentType == TournamentType::GolfCourseFast) {
            holeSetSelected = {"All", "Back", "Odd", "Par3", "Par5", "Front", "Even"};
            currentHoleSetFilter = Joined(holeSetSelected);
        } else if (kind.tournamentType == TournamentType::GolfCourseHCP) {
            holeSetSelected = {"All", "Back", "Front"};
            currentHoleSetFilter = Joined(holeSetSelected);
        }
        currentScratchFilter = "all";
        scratchSelected = "all";
    } else {
        holeSetSelected.clear();
        currentHoleSetFilter.clear();
    }
    currentFeesFilter.clear();
    currentHandicapFilter.clear();
    currentStatusFilter.clear();
    currentLevelFilter = "level";
    handicapOn = feesOn = clubsOn = courseOn = holesOn = holeSetOn = scratchOn = toggleDay = false;
}

// Restores what ApplyFilters saved: one text holds the values, the other the switches, and both
// must be there and readable. Otherwise the defaults from ResetValues stand, as the loop is
// reached after both were read.
void TournamentFilter::UpdateOptions(const ListKind& kind) {
    const engine::Prefs& prefs = world().prefs();
    const std::string valuesText = prefs.GetString(FiltersKey(kind));
    const std::string switchesText = prefs.GetString(StatusKey(kind));
    FilterData values;
    FilterData switches;
    if (valuesText.empty() || switchesText.empty()) {
        engine::Log::Info("No saved filters");
    } else if (auto error = engine::FromJsonText(valuesText, values)) {
        engine::Log::Error("Saved filters unreadable: " + *error);
    } else if (auto switchError = engine::FromJsonText(switchesText, switches)) {
        engine::Log::Error("Saved filters unreadable: " + *switchError);
    } else {
        for (const Filter& f : values.filters) {
            const std::string* on = Find(switches, f.key);
            if (on == nullptr) {
                continue;
            }
            const bool enabled = *on == "true";
            // An empty saved value leaves the ticked words as they were, so the window keeps its
            // defaults instead of showing nothing ticked.
            const auto restore = [&](bool& flag, std::string& filter,
                                     std::vector<std::string>& selection) {
                flag = enabled;
                filter = enabled ? f.value : "";
                if (!f.value.empty()) {
                    selection = Words(f.value);
                }
            };
            if (f.key == "clubs") {
                restore(clubsOn, currentClubsFilter, clubSelected);
            } else if (f.key == "course") {
                restore(courseOn, currentCourseFilter, coursesSelected);
            } else if (f.key == "holes") {
                restore(holesOn, currentHolesFilter, holesSelected);
            } else if (f.key == "holeset") {
                restore(holeSetOn, currentHoleSetFilter, holeSetSelected);
            } else if (f.key == "scratch") {
                scratchOn = enabled;
                currentScratchFilter = enabled ? f.value : "all";
                if (!f.value.empty()) {
                    scratchSelected = currentScratchFilter;
                }
            } else if (f.key == "enddate") {
                currentStatusFilter = f.value;
                if (!f.value.empty()) {
                    statusSelected = f.value;
                }
            } else if (f.key == "level") {
                currentLevelFilter = f.value;
                if (!f.value.empty()) {
                    levelSelected = f.value;
                }
            }
        }
    }
    // A category the list does not show filters nothing.
    const bool open = kind.tournamentType == TournamentType::GolfCourseOpen;
    // ResetValues fills clubs and courses whatever the kind, so texts the list has no use for are
    // emptied here. A Points list that is not open keeps clubs and courses but loses hole sets,
    // scratch and holes; a Distance list loses all five.
    if (kind.scoreType != ScoreType::Points || open) {
        currentClubsFilter.clear();
    }
    if (!IsCoursePlay(kind) && kind.scoreType != ScoreType::Points) {
        currentCourseFilter.clear();
    }
    if (!IsCoursePlay(kind) || open) {
        currentHoleSetFilter.clear();
        currentScratchFilter.clear();
    }
    if (kind.scoreType != ScoreType::PuttingGreen && kind.scoreType != ScoreType::Minigolf) {
        currentHolesFilter.clear();
    }
}

// applied changes just the place of golfcoursetype among the three course-play entries; the values
// are the same either way. A category that filters nothing is still added, with an empty value.
FilterData TournamentFilter::Request(const ListKind& kind, bool applied) const {
    FilterData fd;
    const auto add = [&](const char* key, const std::string& value) {
        FilterData::AddFilter(fd, {key, value});
    };
    add("maxreward", "");
    add("handicap", currentHandicapFilter);
    add("zelkfees", currentFeesFilter);
    add("course", currentCourseFilter);
    if (kind.scoreType == ScoreType::Points) {
        add("club", currentClubsFilter);
    }
    add("scoretype", currentScoreFilter);
    add("enddate", currentStatusFilter);
    add("level", currentLevelFilter);
    add("holes", currentHolesFilter);
    if (IsCoursePlay(kind)) {
        if (applied) {
            add("holeset", currentHoleSetFilter);
            add("scratch", currentScratchFilter);
            add("golfcoursetype", engine::EnumName(kind.golfCourseType));
        } else {
            add("golfcoursetype", engine::EnumName(kind.golfCourseType));
            add("holeset", currentHoleSetFilter);
            add("scratch", currentScratchFilter);
        }
    }
    add("open", kind.tournamentType == TournamentType::GolfCourseOpen ? "isopen" : "");
    return fd;
}

// The table gets its kind, level and status before the load starts. Without a table nothing is
// loaded, and the callers still return the filter they built.
void TournamentFilter::Load(const ListKind& kind, const FilterData& fd) {
    engine::Log::Info(engine::ToJsonText(fd));
    if (table) {
        table->currentList = kind.tournamentType;
        table->levelFilter = currentLevelFilter;
        table->statusFilter = currentStatusFilter;
        table->LoadFilteredTournamentsList(fd);
    }
}

// Order matters: defaults, saved choices, then the course the list was entered with, which wins
// over a saved one. "forest" becomes the text "forest," and the one ticked word. Nothing is
// written to the preferences here.
FilterData TournamentFilter::ApplyGameModeFilter(const ListKind& kind) {
    kind_ = kind;
    ResetValues(kind);
    UpdateOptions(kind);
    if (!kind.course.empty()) {
        currentCourseFilter = kind.course + ",";
        coursesSelected = {kind.course};
    }
    currentScoreFilter = engine::EnumName(kind.scoreType) + ",";
    FilterData fd = Request(kind, false);
    Load(kind, fd);
    return fd;
}

FilterData TournamentFilter::ApplyFilters(const ListKind& kind) {
    kind_ = kind;
    // The category the window shows filters the list from now on.
    const engine::SceneObject* panel = currentPanel.get();
    if (panel != nullptr) {
        clubsOn = clubsOn || panel == clubsPanel.get();
        courseOn = courseOn || panel == coursePanel.get();
        feesOn = feesOn || panel == feesPanel.get();
        handicapOn = handicapOn || panel == handicapPanel.get();
        holesOn = holesOn || panel == holesPanel.get();
        holeSetOn = holeSetOn || panel == holeSetPanel.get();
        // The other switches can just be turned on here; scratch follows its choice, so an empty
        // one turns it off.
        if (panel == scratchPanel.get()) {
            scratchOn = !scratchSelected.empty();
        }
    }
    currentScoreFilter = engine::EnumName(kind.scoreType) + ",";
    FilterData values;
    FilterData switches;
    // The switch is saved on or off, the value only when on. Course on with forest alone writes
    // "true" to the switches and "forest," to the values; UpdateOptions matches the two by key.
    const auto save = [&](const char* key, bool on, const std::string& value) {
        FilterData::AddFilter(switches, {key, on ? "true" : "false"});
        if (on) {
            FilterData::AddFilter(values, {key, value});
        }
    };
    if (toggleDay) {
        currentStatusFilter = statusSelected;
    }
    save("enddate", toggleDay, currentStatusFilter);
    if (courseOn) {
        currentCourseFilter = Joined(coursesSelected);
    }
    save("course", courseOn, currentCourseFilter);
    if (clubsOn) {
        currentClubsFilter = Joined(clubSelected);
    }
    // Saved as "clubs", the key UpdateOptions looks for; the request names it "club".
    save("clubs", clubsOn, currentClubsFilter);
    currentFeesFilter = feesOn ? costText : "";
    save("zelkfees", feesOn, currentFeesFilter);
    currentHandicapFilter = handicapOn ? handicapText : "";
    save("handicap", handicapOn, currentHandicapFilter);
    // One or two hole counts make a filter: {"4", "9"} sends "4,9,". None, or three and more,
    // sends an empty text.
    if (holesOn) {
        currentHolesFilter =
            holesSelected.size() == 1 || holesSelected.size() == 2 ? Joined(holesSelected) : "";
    }
    save("holes", holesOn, currentHolesFilter);
    // All seven sets of the fast list together send an empty text; one to six are sent as words.
    // The handicap list has three, so all of them ticked still go out, as "All,Back,Front," in the
    // default order.
    if (holeSetOn) {
        currentHoleSetFilter =
            !holeSetSelected.empty() && holeSetSelected.size() <= 6 ? Joined(holeSetSelected) : "";
    }
    save("holeset", holeSetOn, currentHoleSetFilter);
    currentScratchFilter = scratchOn ? scratchSelected : "all";
    save("scratch", scratchOn, currentScratchFilter);
    engine::Prefs& prefs = world().prefs();
    prefs.SetString(FiltersKey(kind), engine::ToJsonText(values));
    prefs.SetString(StatusKey(kind), engine::ToJsonText(switches));
    FilterData fd = Request(kind, true);
    Load(kind, fd);
    // Clears currentPanel too, so the next apply does not switch this category on by itself.
    Cancel();
    return fd;
}

namespace {

// Adds a word that is absent, removes one that is present; the last word stays when `keepOne`.
void Flip(std::vector<std::string>& words, const std::string& word, bool keepOne) {
    // A word ticked again goes to the end, so the joined text follows the order of ticking: taking
    // "forest" out and back in puts it after "dubai".
    const auto found = std::find(words.begin(), words.end(), word);
    if (found == words.end()) {
        words.push_back(word);
    } else if (!keepOne || words.size() > 1) {
        words.erase(found);
    }
}

std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

}  // namespace

// Reads the current texts, so the handlers set those before calling it. An empty status and "day"
// both read "ALL".
void TournamentFilter::Labels() {
    if (txtStatus) {
        txtStatus->SetText(currentStatusFilter.empty() || currentStatusFilter == "day"
                               ? "ALL"
                               : Upper(currentStatusFilter));
    }
    if (txtLevel) {
        txtLevel->SetText(currentLevelFilter == "level" ? "YOUR LEVEL" : Upper(currentLevelFilter));
    }
    if (txtScratch) {
        txtScratch->SetText(currentScratchFilter == "all" ? "SCRATCH/HCP"
                                                          : Upper(currentScratchFilter));
    }
}

void TournamentFilter::ToggleStatusFilter(const std::string& status) {
    currentStatusFilter = status;
    statusSelected = status;
    if (status != "day") {
        toggleDay = false;
    }
    Labels();
}

// statusSelected must be set before Apply: with toggleDay on, ApplyFilters copies it back over the
// current text.
void TournamentFilter::ToggleDayFilter(bool on) {
    toggleDay = on;
    currentStatusFilter = on ? "day" : "";
    statusSelected = currentStatusFilter;
    Apply();
}

// The text is chosen from the old toggleDay, so it must come before the flip: off gives "day", and
// then the switch goes on.
void TournamentFilter::FilterDayDate() {
    currentStatusFilter = toggleDay ? "" : "day";
    statusSelected = currentStatusFilter;
    toggleDay = !toggleDay;
    Apply();
}

void TournamentFilter::ToggleLevelFilter(const std::string& level) {
    currentLevelFilter = level;
    levelSelected = level;
    Labels();
}

void TournamentFilter::OnScratchChange(const std::string& type) {
    currentScratchFilter = type;
    scratchSelected = type;
    Labels();
}

// Turning courses off restores all four instead of emptying the text as for clubs, because
// ApplyFilters leaves the course text as it stands while the switch is off.
void TournamentFilter::ToggleCourseFilter(bool on) {
    courseOn = on;
    if (!on) {
        coursesSelected = {"forest", "tropical", "quenby", "dubai"};
        currentCourseFilter = Joined(coursesSelected);
    }
    Apply();
}

void TournamentFilter::OnCourseChange(const std::string& name) {
    Flip(coursesSelected, name, true);
}

void TournamentFilter::ToggleClubsFilter(bool on) {
    clubsOn = on;
    if (!on) {
        currentClubsFilter.clear();
    }
    Apply();
}

void TournamentFilter::OnClubChange(const std::string& name) {
    Flip(clubSelected, name, true);
}

void TournamentFilter::ToggleHolesFilter(bool on) {
    holesOn = on;
    if (!on) {
        currentHolesFilter.clear();
    }
    Apply();
}

// The last hole count may be taken out as well; an empty choice then sends no hole counts.
void TournamentFilter::OnHolesChange(const std::string& number) {
    Flip(holesSelected, number, false);
}

void TournamentFilter::ToggleHoleSetFilter(bool on) {
    holeSetOn = on;
    if (!on) {
        currentHoleSetFilter.clear();
    }
    Apply();
}

void TournamentFilter::OnHoleSetChange(const std::string& set) {
    Flip(holeSetSelected, set, true);
}

// Off means "all" here, not an empty text; scratchSelected keeps the choice for the next time.
void TournamentFilter::ToggleScratchFilter(bool on) {
    scratchOn = on;
    if (!on) {
        currentScratchFilter = "all";
    }
    Apply();
}

// Uses the kind of the last ApplyGameModeFilter or ApplyFilters, so one of them has to run before
// the handlers.
void TournamentFilter::Apply() {
    ApplyFilters(kind_);
}

// The old panel is hidden before the new one is shown, so opening the panel that is already open
// leaves it visible.
void TournamentFilter::Open(engine::SceneObject& panel) {
    if (currentPanel) {
        currentPanel->SetActive(false);
    }
    if (filterWindow) {
        filterWindow->SetActive(true);
    }
    panel.SetActive(true);
    currentPanel = &panel;
}

// Closes the window without undoing anything: ticked words stay and count at the next apply.
void TournamentFilter::Cancel() {
    if (currentPanel) {
        currentPanel->SetActive(false);
    }
    currentPanel = nullptr;
    if (filterWindow) {
        filterWindow->SetActive(false);
    }
}

// Puts the selection back on a button whose filter is on. One object is selected at a time, so the
// last match in the array wins: with fees and scratch both on and visible, the scratch button ends
// up selected.
void TournamentFilter::LateUpdate() {
    engine::EventSystem* events = engine::EventSystem::current();
    if (events == nullptr) {
        return;
    }
    const std::pair<bool, const engine::Ref<engine::Button>*> categories[] = {
        {feesOn, &btnFees},      {handicapOn, &btnHandicap}, {clubsOn, &btnClubs},
        {courseOn, &btnCourse},  {holesOn, &btnHoles},       {holeSetOn, &btnHoleSet},
        {scratchOn, &btnScratch}};
    for (const auto& [on, button] : categories) {
        if (on && *button && (*button)->gameObject().activeInHierarchy()) {
            events->SetSelectedGameObject(&(*button)->gameObject());
        }
    }
}

}  // namespace Tarsel
