/*
 * Fills one panel from a tournament record and carries out what its buttons ask for. SetData is
 * the entry: it writes the texts, binds the buttons and stores `overridedId`, `clubs` and
 * `valuable`, which Play later hands to the tournament menu. CheckStatus then settles the play
 * button from dates, attempts and fee. Service replies come through callbacks, so some texts and
 * the play state can change after SetData has returned.
 */
#include "competition/TournamentHolePanel.h"

#include <algorithm>
#include <cctype>

#include "competition/ClassicClassificationMenu.h"
#include "competition/GolfCourseType.h"
#include "competition/TournamentConfigFriends.h"
#include "competition/TournamentDB.h"
#include "competition/TournamentMenu.h"
#include "competition/TournamentRewards.h"
#include "competition/TournamentRewardsTable.h"
#include "competition/TournamentTable.h"
#include "course/CourseInfo.h"
#include "course/HolesInfoList.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "platform/MenuManager.h"
#include "round/GameCodes.h"
#include "round/GolfManager.h"

namespace Tarsel {

// The comparison uses a lower-case copy, so "ForestClassic" gives "FOREST". A course without an
// entry here, such as "DubaiClassic", comes back with its own spelling.
std::string TournamentHolePanel::CourseName(const std::string& course) {
    std::string lower = course;
    // The unsigned char parameter matters: std::tolower is undefined for a negative char value.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower == "forestclassic") {
        return "FOREST";
    }
    if (lower == "tropicalclassic") {
        return "TROPICAL";
    }
    if (lower == "quenbyclassic") {
        return "RERIZOV UVEDO";
    }
    return course;
}

// Both names are compared exactly, case included. A qualifying phase counts whatever its score
// type or course type.
bool TournamentHolePanel::IsValuable(const TournamentData& data) {
    return (data.scoreType == "Classic" && data.golfCourseType == "Ulvar") || data.isQualifying;
}

void TournamentHolePanel::SetData(const TournamentData& data) {
    SetCommon(data);
    overridedId = data.id;
    Show(imgUlvar, data.golfCourseType == "Ulvar");
    SetText(txtCourse, CourseName(data.course));
    SetText(txtHandicap, std::to_string(data.handicap));
    // The friends' tournament is not offered from the list yet: its button stays hidden.
    Show(btnFriends, false);
    // Every callback below captures this handle and tests it before touching the panel, since a
    // click or a reply may come much later.
    engine::Ref<TournamentHolePanel> self(this);
    Bind(btnFriends, [self] {
        if (self) {
            self->OpenFriends();
        }
    });
    SetBackground();
    // Holes and par are written only by a successful reply; until then, and after a failure, both
    // texts stay as they were.
    TournamentDB::GetCourseInfo(data.id, [self](const Response& response, const CourseInfo& info) {
        if (!self) {
            return;
        }
        if (!response.IsOk()) {
            engine::Log::Warning("Error");
            return;
        }
        // The template is translated before the number goes in, so there are just two phrases to
        // translate: 1 gives "1 hole", 18 gives "18 holes".
        SetText(self->txtHoles,
                engine::FormatInvariant(Translate(info.numHoles == 1 ? "{0} hole" : "{0} holes"),
                                        info.numHoles));
        SetText(self->txtPar, engine::FormatInvariant(Translate("Par {0}"), info.parTotal));
    });
    difficulty = TournamentMenu::CheckDifficultyLevel(data.handicap, data.shots, data.attempts);
    Show(panelType, data.isQualifying);
    if (data.isQualifying) {
        // Only the exact text "final" marks the final; any other value is shown as a qualifying
        // round.
        const bool final = data.lastTournamentType == "final";
        SetText(txtType, Translate(final ? "Final round" : "Qualifying round"));
        if (txtType) {
            txtType->SetColor(final ? colorFinal : colorQualifying);
        }
        // Has to come before Finish below, which receives the ranking button only if
        // RankingEnabled() still holds.
        EnableRanking(false);
    }
    Show(btnRankingInfo, data.isQualifying);
    // A variant that does not parse is shown as Medal, the same fallback the menu uses when it
    // builds the game.
    const ScoringMode scoring =
        engine::EnumParse<ScoringMode>(data.scoringVariant, false).value_or(ScoringMode::Medal);
    SetText(txtScoring, Translate(engine::EnumName(scoring)));
    SetText(txtScratch, Translate(data.scratch ? "Scratch" : "Handicap"));
    valuable = IsValuable(data);
    SetText(txtHandicapTitle,
            Translate(valuable ? "Affects your handicap - Requires" : "Requires handicap"));
    // Play passes this order on, and the menu's GoPlay reverses it in the game: Putt, Pitch, Iron,
    // Wood.
    clubs = {ClubType::Wood, ClubType::Iron, ClubType::Pitch, ClubType::Putt};

    Bind(btnRanking, [self] {
        if (self) {
            self->OpenRanking();
        }
    });
    for (const engine::Ref<engine::Button>& info : {btnCourseInfo, btnCourseInfo2}) {
        if (info) {
            // Drops listeners left by an earlier SetData, so one click does not open the table
            // several times.
            info->onClick.RemoveAllListeners();
        }
        Bind(info, [self] {
            if (self) {
                self->OpenCourseInfo();
            }
        });
    }
    BindRewardsTable(btnRewardsInfo);
    Bind(btnPlay, [self] {
        if (self) {
            self->Play();
        }
    });
    // Runs before Finish because it may switch the play button, and PlayEnabled() is read in the
    // next statement.
    CheckStatus(Now());
    Finish({RankingEnabled() ? btnRanking : engine::Ref<engine::Button>(),
            PlayEnabled() ? btnPlay : engine::Ref<engine::Button>()});
}

// The cases go from strongest to weakest: a phase, a closed or not running tournament, limited
// attempts, then free play. Each one returns, so a later case can rely on the earlier ones being
// ruled out.
void TournamentHolePanel::CheckStatus(const engine::DateTime& now) {
    if (row.isQualifying) {
        TournamentDB::PlayerSignedUp(PlayerId(), row.id, [](const Response& response, int) {
            if (!response.IsOk()) {
                engine::Log::Warning(response.message);
            }
        });
        return;
    }
    const TournamentTime time = TournamentDates::Status(row, now);
    // `isClosed` overrules the dates: a tournament inside its period still shows as closed when
    // the flag is set.
    if (time != TournamentTime::Running || row.isClosed) {
        SetPlayLabel("Closed\\.2");
        EnablePlay(false);
        return;
    }
    // Captures nothing and takes the panel as a parameter, so the callback below can keep a copy
    // and call it once `self` has been tested. A fee of 0 hides the rewards button.
    auto costLabel = [](TournamentHolePanel& panel) {
        SetText(panel.txtPlay, FeeLabel(panel.row.zelkFees));
        Show(panel.btnRewardsInfo, panel.row.zelkFees != 0);
    };
    // With attempts at 1, a played tournament shows "Played" and cannot be started; with attempts
    // at 0 nothing is asked and play is enabled at once.
    if (row.attempts != 0) {
        engine::Ref<TournamentHolePanel> self(this);
        CheckPlayed(row.id, row.scoreType, [self, costLabel](bool played) {
            if (!self) {
                return;
            }
            if (played) {
                self->SetPlayLabel("Played");
            } else {
                costLabel(*self);
            }
            self->EnablePlay(!played);
        });
        return;
    }
    costLabel(*this);
    EnablePlay(true);
}

void TournamentHolePanel::OpenRanking() {
    GolfManager* gm = GolfManager::instance();
    if (gm == nullptr) {
        return;
    }
    const auto found = gm->classificationMenus.find(ScoreType::Classic);
    if (found != gm->classificationMenus.end()) {
        // The cast gives null for a menu of another class; no table opens then, but state and
        // scroll are still saved below.
        if (auto* menu = dynamic_cast<ClassicClassificationMenu*>(found->second.get())) {
            menu->ShowCompetitionTable(row.id, row.name, row.startDate, row.endDate,
                                       ScoreType::Classic, engine::EnumName(GolfCourseType::None));
        }
    }
    SetSaveState();
    SaveScroll();
}

void TournamentHolePanel::OpenCourseInfo() {
    if (courseInfoTable) {
        courseInfoTable->OpenHoleInfoTable(row.id);
    }
    SetSaveState();
    SaveScroll();
}

// Blocks the menus until the holes arrive. The early exits in the callback lift the block
// themselves; after LoadTournament is called, the menu's own branches decide when it is lifted.
void TournamentHolePanel::Play() {
    BlockMenus(true);
    engine::Ref<TournamentHolePanel> self(this);
    TournamentDB::GetHolesInfo(
        row.id, 0, [self](const Response& response, const HolesInfoList& reply) {
            if (!self) {
                BlockMenus(false);
                return;
            }
            // A failed request does not stop the start: it goes on with an empty list.
            const HolesInfoList holes = response.IsOk() ? reply : HolesInfoList{};
            engine::Log::Info("Own tournament group: " + std::to_string(self->row.id));
            engine::Log::Info("Online tournament: " + std::to_string(self->overridedId));
            TournamentMenu* menu = self->Menu();
            if (menu == nullptr) {
                BlockMenus(false);
                return;
            }
            // Zero attempts means replayable. `holes` lives only for this callback, so
            // LoadTournament has to take the rows before it returns, which it does.
            menu->LoadTournament(self->row, self->overridedId, self->clubs, self->row.attempts == 0,
                                 &holes, self->valuable);
            self->SaveScroll();
        });
}

void TournamentHolePanel::SetBackground() {
    if (row.course == "QuenbyClassic") {
        const std::string& set = row.holeSet;
        // "All" takes sprite 0, "Back", "Even" and "Par3" take 1, and any other set, "Front" for
        // example, takes 2.
        TournamentPanelBase::SetBackground(dunesBackgrounds,
                                           set == "All"                                        ? 0
                                           : (set == "Back" || set == "Even" || set == "Par3") ? 1
                                                                                               : 2);
        return;
    }
    if (row.course == "DubaiClassic") {
        TournamentPanelBase::SetBackground(dubaiBackgrounds, 0);
        return;
    }
    const std::string course = Lower(row.course);
    const Sprites* set = course.find("forest") != std::string::npos     ? &forestBackgrounds
                         : course.find("tropical") != std::string::npos ? &tropicalBackgrounds
                                                                        : nullptr;
    if (set == nullptr) {
        return;
    }
    // Walks from the last sprite to the first, so the highest index wins if several names contain
    // "full". Testing before decrementing suits the unsigned index: size 3 visits 2, 1, 0 and an
    // empty set visits nothing.
    for (std::size_t i = set->size(); i-- > 0;) {
        if ((*set)[i] && Lower((*set)[i]->name()).find("full") != std::string::npos) {
            TournamentPanelBase::SetBackground(*set, i);
            return;
        }
    }
}

void TournamentHolePanel::OpenFriends() {
    if (!configFriends) {
        return;
    }
    // The parent id is stored before the screen opens, so it is already in place when that screen
    // starts.
    if (table) {
        table->ParentTournamentId = row.id;
    }
    if (MenuManager* menus = MenuManager::main()) {
        menus->Open(*configFriends);
    }
}

}  // namespace Tarsel
