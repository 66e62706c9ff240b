/*
 * Selects a tournament list and turns a chosen tournament into a started game. ShowTournamentList
 * sets the kind fields, Open restarts the table, and CheckListToLoad passes the kind to the
 * filter. The two longer LoadTournament overloads fill a GameInfo first and then decide on entry;
 * accepted games go to GoPlay, which asks for the player's board entry and the weather before
 * GolfManager starts the round, while qualifying phases go to the club house lobby. Callers may
 * arrive with the menus blocked, so branches that refuse entry lift the block.
 */
#include "competition/TournamentMenu.h"

#include <algorithm>
#include <sstream>

#include "account/PlayerData.h"
#include "account/PlayerManager.h"
#include "account/StoreManager.h"
#include "competition/ClassificationDB.h"
#include "competition/RankingData.h"
#include "competition/TournamentDB.h"
#include "competition/TournamentRewards.h"
#include "course/CourseUtils.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RichText.h"
#include "platform/MenuManager.h"
#include "platform/MenuMessage.h"
#include "round/GameInfo.h"
#include "round/GameRequirements.h"
#include "round/GolfManager.h"
#include "shot/WeatherDB.h"
#include "shot/WeatherInfo.h"
#include "social/ClubHouseManager.h"

namespace Tarsel {

namespace {

// True implies that a PlayerManager exists, which is why the entry code can use Player() without a
// null test after this check.
bool IsRegistered() {
    PlayerManager* players = PlayerManager::instance();
    return players != nullptr && players->IsRegistered();
}

PlayerData* Player() {
    PlayerManager* players = PlayerManager::instance();
    return players != nullptr ? &players->GetPlayerData() : nullptr;
}

void BlockMenus(bool block) {
    if (MenuManager* menus = MenuManager::main()) {
        menus->BlockPanel(block);
    }
}

template <class E>
E ParseOr(const std::string& text, E fallback) {
    return engine::EnumParse<E>(text, false).value_or(fallback);
}

// A null list leaves the game's holes and count untouched, while an empty list sets the count to
// 0. The rows are stored here because the caller's list may be a local that ends with the call.
void SetHoles(GameInfo& game, const HolesInfoList* holesInfo) {
    if (holesInfo != nullptr) {
        game.holesInfo = holesInfo->rows;
        game.numHoles = static_cast<std::int32_t>(holesInfo->rows.size());
    }
}

}  // namespace

// ---- the list ----

void TournamentMenu::ShowTournamentList(const std::string& sTournament) {
    if (!IsRegistered()) {
        ShowMessage(accountRequired, "YOU NEED TO REGISTER TO ACCESS THE TOURNAMENT");
        return;
    }
    // Up to three words are read: list, variant, course. "Special Open ForestClassic" first gives
    // Classic, GolfCourseFast and Special; the second word then changes the type to
    // GolfCourseOpen, and the third sets the course to "forestclassic".
    std::istringstream words(sTournament);
    std::string first, second, third;
    words >> first >> second >> third;
    if (first == "Special" || first == "Ulvar") {
        tournament = ScoreType::Classic;
        tournamentType =
            first == "Special" ? TournamentType::GolfCourseFast : TournamentType::GolfCourseHCP;
        golfCourseType = ParseOr(first, GolfCourseType::Special);
        holeSet = HoleSet::None;
    } else {
        // Outside the two course lists, one word has to name both a score type and a tournament
        // type. Both are parsed before either is stored, so a refused word leaves the current list
        // kind as it was.
        const auto scoreType = engine::EnumParse<ScoreType>(first, false);
        const auto type = engine::EnumParse<TournamentType>(first, false);
        if (!scoreType || !type) {
            engine::Log::Error("No tournament list for \"" + sTournament + "\"");
            return;
        }
        tournament = *scoreType;
        tournamentType = *type;
    }
    // Must follow the branches above, since it replaces the type they chose.
    if (second == "Open") {
        tournamentType = TournamentType::GolfCourseOpen;
    }
    if (!third.empty()) {
        std::transform(third.begin(), third.end(), third.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        course = third;
    }
    if (MenuManager* menus = MenuManager::main()) {
        menus->Open(*this);
    } else {
        Open();
    }
}

void TournamentMenu::Open() {
    MenuBase::Open();
    // `saveState` works once: it skips the service check for this opening and is cleared, so the
    // next opening makes the check again.
    if (saveState) {
        saveState = false;
    } else {
        TournamentDB::CheckTournamentsState([](const Response&, bool) {
            engine::Log::Info("Checking Tournament Generator... (service disabled)");
        });
    }
    showTournamentMenu = true;
    // In the background the rows are kept and nothing is requested. Otherwise the table restarts
    // before the new list is asked for.
    if (!inBackground) {
        if (tournamentTable) {
            tournamentTable->RestartList();
        }
        CheckListToLoad();
    }
}

// The values fill ListKind by position, so their order has to follow the struct's fields.
TournamentFilter::ListKind TournamentMenu::Kind() const {
    return {tournament, tournamentType, golfCourseType, course};
}

void TournamentMenu::CheckListToLoad() {
    if (TournamentRewards* rewards = TournamentRewards::instance()) {
        // The rewards get their link to this menu before the check starts, so it is there if the
        // check needs it.
        rewards->tournamentMenu = this;
        rewards->CheckAvailableRewards();
        if (rewards->rewardsTable && rewards->rewardsTable->table) {
            rewards->rewardsTable->table->SetActive(false);
        }
    }
    if (hint) {
        switch (tournament) {
            case ScoreType::Classic:
                hint->SetText("GOLF COURSE");
                break;
            case ScoreType::Points:
                hint->SetText("GOLF ZELK");
                break;
            case ScoreType::Distance:
                hint->SetText("DRIVING RANGE");
                break;
            case ScoreType::PuttingGreen:
                hint->SetText("PUTTING GREEN");
                break;
            case ScoreType::Minigolf:
                hint->SetText("MINIGOLF");
                break;
            // Other score types leave the hint's previous text standing.
            default:
                break;
        }
    }
    if (filter) {
        filter->ApplyGameModeFilter(Kind());
    }
}

void TournamentMenu::Close() {
    MenuBase::Close();
    ShowLoading(false);
    if (tournamentTable) {
        tournamentTable->RestartList();
    }
    showTournamentMenu = false;
}

void TournamentMenu::ToggleInBackground(bool state) {
    gameObject().SetActive(state);
    inBackground = state;
}

void TournamentMenu::SetLoading() {
    ShowLoading(true);
}

void TournamentMenu::BackToMainMenu() {
    if (mainMenuButtons) {
        mainMenuButtons->SetActive(true);
    }
    if (tournamentsButtons) {
        tournamentsButtons->SetActive(false);
    }
}

void TournamentMenu::OpenGameModeMenu() {
    if (mainMenuButtons) {
        mainMenuButtons->SetActive(false);
    }
    if (tournamentsButtons) {
        tournamentsButtons->SetActive(true);
    }
}

// Adds points for handicap, shots and attempts: up to 7 is Easy, 8 to 16 Medium, 17 or more Hard.
// Handicap 20 with 2 shots gives 5 + 3 = 8, Medium; a single attempt lifts that to 18, Hard.
// Without the single attempt the top is 10 + 5 = 15, so Hard cannot be reached.
DifficultyLevel TournamentMenu::CheckDifficultyLevel(int handicap, int shots, int attempts) {
    // Handicaps of 0 or less and of 30 or more keep this one point.
    int points = 1;
    if (handicap > 0 && handicap <= 11) {
        points = 10;
    } else if (handicap >= 12 && handicap < 30) {
        points = 5;
    }
    if (shots == 3) {
        points += 1;
    } else if (shots == 2) {
        points += 3;
    } else if (shots == 1) {
        points += 5;
    }
    if (attempts == 1) {
        points += 10;
    }
    if (points > 16) {
        return DifficultyLevel::Hard;
    }
    return points < 8 ? DifficultyLevel::Easy : DifficultyLevel::Medium;
}

// ---- entry ----

void TournamentMenu::ShowMessage(const engine::Ref<MenuMessage>& screen, const std::string& text) {
    // With no screen to show it, the text goes to the log instead.
    if (screen) {
        screen->Show(text, nullptr, nullptr);
    } else {
        engine::Log::Warning(text);
    }
}

void TournamentMenu::ShowLoading(bool shown) {
    if (loadingIcon) {
        loadingIcon->SetActive(shown);
    }
}

// Builds the game from separate values, then checks registration, handicap and, for a final, the
// player's place. A refusal simply drops the game, as nothing has been started or paid by then.
void TournamentMenu::LoadTournament(int id, int tournamentFee, int handicap,
                                    std::vector<ClubType> clubs, int shots, bool replayable,
                                    ScoreType scoreType, ScoringMode scoringVariant,
                                    GolfScene scene, bool final, const HolesInfoList* holesInfo,
                                    GolfCourseType type, const std::string& holeSetText,
                                    bool scratch, bool isValuable) {
    auto game = std::make_shared<GameInfo>();
    game->courseId = CourseUtils::SceneNameToCourseId(engine::EnumName(scene));
    game->scene = engine::EnumName(scene);
    game->scoreType = scoreType;
    game->golfCourseType = type;
    game->gameMode = GameMode::Tournament;
    game->tournamentId = id;
    game->tournamentFee = tournamentFee;
    game->maxShots = shots;
    game->replayable = replayable;
    game->clubTypes = std::move(clubs);
    game->scoringVariant = static_cast<std::int32_t>(scoringVariant);
    // A hole set that does not parse is played as All.
    game->holeSet = ParseOr(holeSetText, HoleSet::All);
    game->scratch = scratch;
    game->valuable = isValuable;
    SetHoles(*game, holesInfo);

    if (!IsRegistered()) {
        BlockMenus(false);
        ShowMessage(accountRequired, "YOU NEED TO REGISTER OR LOGIN TO ENTER THE TOURNAMENT MODE");
        return;
    }
    const PlayerData* pd = Player();
    // `handicap` is the highest one admitted, compared as a float: with a limit of 12, a player at
    // 12.0 enters and one at 12.4 is refused.
    if (pd->Handicap > static_cast<float>(handicap)) {
        BlockMenus(false);
        // The block is already lifted at this point, so the player can use the menus even if there
        // is no screen to open.
        if (handicapRequired) {
            if (MenuManager* menus = MenuManager::main()) {
                menus->Open(*handicapRequired);
            }
        }
        return;
    }
    if (!final) {
        GoPlay(game);
        return;
    }
    engine::Ref<TournamentMenu> self(this);
    // Admission to a final needs a successful reply and a position other than 0; a failed request
    // gets the same refusal message as an unplaced player.
    ClassificationDB::GetPlayerData(
        pd->Userid, id, true, [self, game](const Response& response, const RankingData& data) {
            if (!self) {
                return;
            }
            if (response.IsOk() && data.position != 0) {
                self->GoPlay(game);
                return;
            }
            BlockMenus(false);
            self->ShowMessage(self->messageScreen,
                              "YOU ARE NOT QUALIFIED FOR THE FINAL TOURNAMENT. ONLY THE BEST "
                              "PLAYERS WITH THE HIGHEST SCORE QUALIFIED FOR THE ZELK CHAMPIONSHIP "
                              "2019 FINAL");
        });
}

// Builds the game from a tournament record. The record's handicap is stored in the game but not
// compared here, unlike in the overload above. The tournament id comes from the parameter, not
// from the record.
void TournamentMenu::LoadTournament(const TournamentData& data, int id, std::vector<ClubType> clubs,
                                    bool replayable, const HolesInfoList* holesInfo,
                                    bool isValuable) {
    auto game = std::make_shared<GameInfo>();
    game->courseId = CourseUtils::SceneNameToCourseId(data.course);
    game->gameMode = GameMode::Tournament;
    game->scene = data.course;
    game->tournamentId = id;
    // Comes from the list being shown, not from the record's own course type.
    game->golfCourseType = golfCourseType;
    game->handicapTournamentId = data.handicapTournamentId;
    game->tournamentName = data.name;
    game->tournamentFee = data.zelkFees;
    game->handicap = data.handicap;
    game->segments = data.segments;
    // Texts that do not parse fall back to Classic here, Medal for the scoring and All for the
    // hole set below.
    game->scoreType = ParseOr(data.scoreType, ScoreType::Classic);
    game->scoringVariant =
        static_cast<std::int32_t>(ParseOr(data.scoringVariant, ScoringMode::Medal));
    game->replayable = replayable;
    game->clubTypes = std::move(clubs);
    game->maxShots = data.shots;
    SetHoles(*game, holesInfo);
    game->holeSet = ParseOr(data.holeSet, HoleSet::All);
    game->valuable = isValuable;
    game->scratch = data.scratch;

    if (!IsRegistered()) {
        BlockMenus(false);
        ShowMessage(accountRequired, "YOU NEED TO REGISTER OR LOGIN TO ENTER THE TOURNAMENT MODE");
        return;
    }
    // Ordinary tournaments leave here for GoPlay; the requirements, the lobby and the payment
    // below concern qualifying phases.
    if (!data.isQualifying) {
        GoPlay(game);
        return;
    }
    GolfManager* gm = GolfManager::instance();
    // Needs the finished game, so it stands after all the fields are filled, and before the
    // payment so that a refused player pays nothing.
    if (gm != nullptr && gm->requirements && !gm->requirements->CheckRequirements(*game)) {
        BlockMenus(false);
        return;
    }
    // The phase is played in the club house's tournament lobby.
    ClubHouseManager* clubHouse = ClubHouseManager::instance();
    // The lobby is looked up before any coins are taken, so nobody pays for a phase that cannot be
    // opened.
    if (clubHouse == nullptr) {
        engine::Log::Warning("Tournament" + std::to_string(id) +
                             ": the online tournament lobby is not available");
        BlockMenus(false);
        return;
    }
    // A fee of 0 skips the payment. `charged` is set before the game is handed over, so the lobby
    // receives it already marked as paid.
    if (game->tournamentFee > 0) {
        StoreManager::PayCoins(game->tournamentFee, true);
        game->charged = true;
    }
    // The lobby name is built from the id, so id 42 gives "Tournament42".
    clubHouse->SetOnlineTournament(*game, "Tournament" + std::to_string(id));
    BlockMenus(false);
}

// Takes a game that is already filled in and makes no entry checks of its own.
void TournamentMenu::LoadTournament(std::shared_ptr<GameInfo> gameInfo) {
    GoPlay(std::move(gameInfo));
}

// Two requests run in sequence, board then weather, and the round starts in the second callback. A
// null game or an absent player returns before the loading state is set, so nothing needs undoing.
void TournamentMenu::GoPlay(std::shared_ptr<GameInfo> gameInfo) {
    if (!gameInfo) {
        return;
    }
    const PlayerData* pd = Player();
    if (pd == nullptr) {
        return;
    }
    loading = true;
    ShowLoading(true);
    engine::Ref<TournamentMenu> self(this);
    // Only the success of this reply counts; unlike the check for a final, the player's position
    // is not read.
    ClassificationDB::GetPlayerData(
        pd->Userid, gameInfo->tournamentId, false,
        [self, gameInfo](const Response& response, const RankingData&) {
            if (!self) {
                return;
            }
            // Cleared before the response is examined, so the loading icon also goes away after a
            // failure.
            self->loading = false;
            self->ShowLoading(false);
            if (!response.IsOk()) {
                // Without the board the game cannot be ranked; the menu is given back.
                engine::Log::Error("Tournament " + std::to_string(gameInfo->tournamentId) +
                                   " not started: " + response.details);
                BlockMenus(false);
                return;
            }
            self->blocking = false;
            // Reverses the list inside the shared game: Wood, Iron, Pitch, Putt becomes Putt,
            // Pitch, Iron, Wood. Sending the same game through GoPlay again would turn it back.
            std::reverse(gameInfo->clubTypes.begin(), gameInfo->clubTypes.end());
            // Captures the game but not the menu: the shared pointer keeps the game alive, and the
            // round can start even if the menu has gone. The wind is written first so that
            // GolfManager gets a complete game.
            WeatherDB::GetInfo(gameInfo->scene, [gameInfo](const WeatherInfo& weather) {
                gameInfo->windSpeed = weather.windSpeed;
                gameInfo->windDirection = weather.windDirection;
                if (GolfManager* gm = GolfManager::instance()) {
                    gm->GoPlay(gameInfo);
                }
            });
        });
}

}  // namespace Tarsel
