/*
 * Turns one tournament row into a carousel panel for target-shot, driving-range, putting-green and
 * mini-golf tournaments, and starts the game or opens its ranking. SetData is the entry: it stores
 * the row through the base class, fills the texts, derives difficulty and club flags, picks the
 * pictures, binds the buttons and then lets CheckStatus decide whether play is open. The button
 * actions run later and read the stored row, clubs, flags and difficulty, so SetData must have run
 * before any click. Putting green and mini-golf count as hole games and take their own branch for
 * texts, ranking and start.
 */
#include "competition/TournamentPanel.h"

#include <memory>

#include "competition/ClassicClassificationMenu.h"
#include "competition/ClassificationMenu.h"
#include "competition/GolfCourseType.h"
#include "competition/TournamentMenu.h"
#include "competition/TournamentRewards.h"
#include "competition/TournamentRewardsTable.h"
#include "displays/GameConfigPG.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "round/GameInfo.h"
#include "round/GolfManager.h"

namespace Tarsel {

namespace {

// Text that names no value of the enum gives the fallback, so a row with an unknown word still
// shows and plays with a default.
template <class E>
E ParseOr(const std::string& text, E fallback) {
    return engine::EnumParse<E>(text, false).value_or(fallback);
}

// std::stoi throws on text without leading digits and on numbers too large for int; both become 0.
// "9" gives 9, an empty text gives 0.
int Number(const std::string& text) {
    try {
        return std::stoi(text);
    } catch (const std::exception&) {
        return 0;
    }
}

bool IsHoleGame(ScoreType type) {
    return type == ScoreType::PuttingGreen || type == ScoreType::Minigolf;
}

}  // namespace

// Returns a translation key, not display text. Pending is tested first, so a tournament that is
// closed before its start still reads "Pending".
std::string TournamentPanel::ClosedLabel(TournamentTime time, bool isClosed) {
    if (time == TournamentTime::Pending) {
        return "Pending";
    }
    if (time == TournamentTime::Ended || isClosed) {
        return "Closed\\.2";
    }
    return {};
}

void TournamentPanel::SetData(const TournamentData& data) {
    // Has to come first: it stores the row that later steps read and drops the old click actions
    // before new ones are bound.
    SetCommon(data);
    const ScoreType type = ParseOr(data.scoreType, ScoreType::Points);
    SetText(txtCourse, Upper(data.course));
    SetText(txtHandicap, std::to_string(data.handicap));
    if (!IsHoleGame(type)) {
        if (txtHoles) {
            txtHoles->gameObject().SetActive(false);
        }
        SetText(txtShots, engine::FormatInvariant(
                              Translate(data.shots == 1 ? "{0} SHOT" : "{0} SHOTS"), data.shots));
    } else {
        SetText(txtHoles, engine::FormatInvariant(Translate("{0} HOLES"), data.holes));
        if (type == ScoreType::PuttingGreen) {
            SetText(txtShots, engine::FormatInvariant(Translate("{0} FT"), data.greenSpeed));
        } else if (txtShots) {
            txtShots->gameObject().SetActive(false);
        }
    }
    if (data.attempts != 1) {
        SetText(txtAttempts, "");
    }
    // A putting green carries its grade as text in the row; the other kinds have it worked out
    // from handicap, shots and attempts.
    difficulty = type == ScoreType::PuttingGreen ? ParseOr(data.greenLevel, DifficultyLevel::Medium)
                                                 : TournamentMenu::CheckDifficultyLevel(
                                                       data.handicap, data.shots, data.attempts);
    // Cleared first because a panel may be filled again with another row. The club's enum value is
    // the index, so the flags rely on the order wood, iron, pitch, putt.
    clubFlags = {};
    clubs = TournamentDates::Clubs(data.club);
    for (ClubType club : clubs) {
        clubFlags[static_cast<std::size_t>(club)] = true;
    }

    // Needs difficulty and clubFlags for this row, so it follows both.
    SetPictures(type);

    engine::Ref<TournamentPanel> self(this);
    BindRewardsTable(btnRewardsInfo);
    Bind(btnRanking, [self] {
        if (self) {
            self->OpenRanking();
        }
    });
    Bind(btnPlay, [self] {
        if (self) {
            self->Play();
        }
    });
    CheckStatus(Now());
    // Last, because it adds the click sounds after the actions are bound and then makes the filled
    // panel visible.
    Finish({btnRanking, btnPlay});
}

// The checks run from strongest to weakest: all four clubs give 0, then pitch wins over putt, and
// putt over iron. Iron with pitch gives 3, wood with iron gives 2, and wood alone or no club gives
// 1.
std::size_t TournamentPanel::TargetShotsBackground(const std::array<bool, 4>& flags) {
    enum { kWood, kIron, kPitch, kPutt };
    if (flags[kWood] && flags[kIron] && flags[kPitch] && flags[kPutt]) {
        return 0;
    }
    if (flags[kPitch]) {
        return 3;
    }
    if (flags[kPutt]) {
        return 4;
    }
    return flags[kIron] ? 2 : 1;
}

void TournamentPanel::SetPictures(ScoreType type) {
    if (imgDifficulty) {
        imgDifficulty->SetSprite(difficulty == DifficultyLevel::Easy     ? bgrEasy
                                 : difficulty == DifficultyLevel::Medium ? bgrMedium
                                                                         : bgrHard);
    }
    for (std::size_t i = 0; i < clubIcons.size(); ++i) {
        if (clubIcons[i]) {
            clubIcons[i]->SetSprite(clubSprites[i][clubFlags[i] ? 1 : 0]);
        }
    }
    switch (type) {
        case ScoreType::Points:
            // The course name is lowered before the search, so "Dark Forest" picks the forest set
            // and any name without that word the tropical one.
            SetBackground(Lower(row.course).find("forest") != std::string::npos
                              ? forestBackgrounds
                              : tropicalBackgrounds,
                          TargetShotsBackground(clubFlags));
            break;
        case ScoreType::Distance:
            SetRandomBackground(drivingRangeBackgrounds);
            break;
        case ScoreType::PuttingGreen:
            SetBackground(puttingGreenBackgrounds, 0);
            break;
        case ScoreType::Minigolf:
            // The hole count is compared as text: "4" takes element 1, "9" takes element 0, and
            // other counts draw at random from the set.
            if (row.holes == "4") {
                SetBackground(minigolfBackgrounds, 1);
            } else if (row.holes == "9") {
                SetBackground(minigolfBackgrounds, 0);
            } else {
                SetRandomBackground(minigolfBackgrounds);
            }
            break;
        default:
            break;
    }
}

void TournamentPanel::CheckStatus(const engine::DateTime& now) {
    const TournamentTime time = TournamentDates::Status(row, now);
    const std::string closed = ClosedLabel(time, row.isClosed);
    if (!closed.empty()) {
        SetPlayLabel(closed);
        EnablePlay(false);
        return;
    }
    // A limited number of attempts needs a request first. Play stays disabled from SetCommon until
    // the answer arrives, and is enabled only when the id is not among the played ones.
    if (row.attempts != 0) {
        engine::Ref<TournamentPanel> self(this);
        CheckPlayed(row.id, row.scoreType, [self](bool played) {
            if (!self) {
                return;
            }
            if (played) {
                self->SetPlayLabel("Played");
            }
            self->EnablePlay(!played);
        });
        return;
    }
    // Reached only with attempts at 0, the replayable case. A fee of 0 shows the plain play label
    // and hides the rewards button; any other fee shows the price and the button.
    SetText(txtPlay, FeeLabel(row.zelkFees));
    Show(btnRewardsInfo, row.zelkFees != 0);
    EnablePlay(true);
}

void TournamentPanel::OpenRanking() {
    GolfManager* gm = GolfManager::instance();
    if (gm == nullptr) {
        return;
    }
    const ScoreType type = ParseOr(row.scoreType, ScoreType::Points);
    // The ranking screen is looked up by score type; a missing or null entry leaves without
    // touching the saved state or scroll.
    const auto found = gm->classificationMenus.find(type);
    if (found == gm->classificationMenus.end() || !found->second) {
        engine::Log::Warning("No ranking screen for " + row.scoreType);
        return;
    }
    if (IsHoleGame(type)) {
        if (auto* menu = dynamic_cast<ClassicClassificationMenu*>(found->second.get())) {
            menu->ShowCompetitionTable(row.id, row.name, row.startDate, row.endDate, type,
                                       engine::EnumName(GolfCourseType::None));
        }
    } else if (auto* menu = dynamic_cast<ClassificationMenu*>(found->second.get())) {
        menu->ShowCompetitionTable(row.id, row.name, row.maxReward,
                                   {clubFlags[0], clubFlags[1], clubFlags[2], clubFlags[3]},
                                   row.startDate, row.endDate, type, difficulty, false);
    }
    SetSaveState();
    SaveScroll();
}

void TournamentPanel::Play() {
    TournamentMenu* menu = Menu();
    if (menu == nullptr) {
        return;
    }
    BlockMenus(true);
    const ScoreType type = ParseOr(row.scoreType, ScoreType::Points);
    if (!IsHoleGame(type)) {
        // Zero attempts is passed on as replayable. Unreadable scoring and course words fall back
        // to Medal and Forest.
        menu->LoadTournament(
            row.id, row.zelkFees, row.handicap, clubs, row.shots, row.attempts == 0, type,
            ParseOr(row.scoringVariant, ScoringMode::Medal), ParseOr(row.course, GolfScene::Forest),
            row.isFinal, nullptr, GolfCourseType::None, "All", false, false);
    } else {
        auto game = std::make_shared<GameInfo>();
        game->gameMode = GameMode::Tournament;
        game->scene = row.course;
        game->scoreType = type;
        game->clubTypes = clubs;
        game->tournamentId = row.id;
        game->maxShots = 0;
        game->numHoles = Number(row.holes);
        game->tournamentFee = row.zelkFees;
        game->scoringVariant =
            static_cast<std::int32_t>(ParseOr(row.scoringVariant, ScoringMode::Medal));
        game->distance = 0.0f;
        // The green is set up before the start, while game is still valid: the call below moves
        // the pointer away.
        if (type == ScoreType::PuttingGreen && greenConfig) {
            greenConfig->SetTournamentConfig(game->numHoles, Number(row.greenSpeed),
                                             row.greenLevel);
        }
        menu->LoadTournament(std::move(game));
    }
    SaveScroll();
}

}  // namespace Tarsel
