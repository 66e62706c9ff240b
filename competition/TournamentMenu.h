#pragma once

#include <memory>
#include <string>
#include <vector>

#include "competition/GolfCourseType.h"
#include "competition/TournamentData.h"
#include "competition/TournamentFilter.h"
#include "competition/TournamentTable.h"
#include "course/HoleSet.h"
#include "course/HolesInfoList.h"
#include "engine/core/Ref.h"
#include "platform/MenuBase.h"
#include "round/GameCodes.h"
#include "shot/ClubType.h"

namespace engine {
class RichText;
class SceneObject;
}  // namespace engine

namespace Tarsel {

class MenuMessage;
struct GameInfo;

// The screen of one list of tournaments, and the way into every tournament game: the entry gates
// and the start of the game.
class TournamentMenu : public MenuBase {
public:
    engine::Ref<MenuMessage> accountRequired;
    engine::Ref<MenuMessage> messageScreen;
    engine::Ref<MenuBase> handicapRequired;
    engine::Ref<engine::SceneObject> loadingIcon;
    engine::Ref<engine::SceneObject> mainMenuButtons;
    engine::Ref<engine::SceneObject> tournamentsButtons;
    engine::Ref<TournamentTable> tournamentTable;
    engine::Ref<TournamentFilter> filter;
    engine::Ref<engine::RichText> hint;

    ScoreType tournament = ScoreType::Classic;
    TournamentType tournamentType = TournamentType::GolfCourseFast;
    // The course word of the selector text, lower-case; empty when none was chosen.
    std::string course;
    GolfCourseType golfCourseType = GolfCourseType::RoundV;
    HoleSet holeSet = HoleSet::None;
    bool showTournamentMenu = false;
    bool inBackground = false;
    bool loading = false;
    // Set by a panel that leaves for a ranking or the course information: coming back does not
    // ask for the states again.
    bool saveState = false;

    // Opens the menu for a selector text ("Special Open Dubai", "Ulvar", "Points", ...).
    void ShowTournamentList(const std::string& sTournament);
    void Open() override;
    void Close() override;
    void ToggleInBackground(bool state);
    // The reward check, the hint and the filtered list of the menu's kind.
    void CheckListToLoad();
    TournamentFilter::ListKind Kind() const;
    void SetLoading();
    void BackToMainMenu();
    void OpenGameModeMenu();

    // Entry by parameters (shot-kind panels, the event panel).
    void LoadTournament(int id, int tournamentFee, int handicap, std::vector<ClubType> clubs,
                        int shots, bool replayable, ScoreType scoreType, ScoringMode scoringVariant,
                        GolfScene scene, bool final, const HolesInfoList* holesInfo,
                        GolfCourseType golfCourseType, const std::string& holeSet, bool scratch,
                        bool isValuable);
    // Entry by tournament row (course-play and open-tournament panels).
    void LoadTournament(const TournamentData& tournamentData, int id, std::vector<ClubType> clubs,
                        bool replayable, const HolesInfoList* holesInfo, bool isValuable);
    // Entry with a prepared game (putting-green and mini-golf panels).
    void LoadTournament(std::shared_ptr<GameInfo> gameInfo);
    // The player's classification entry, the course's wind, then the game manager's start.
    void GoPlay(std::shared_ptr<GameInfo> gameInfo);

    // The difficulty grade of a tournament from its handicap limit, shots and attempts.
    static DifficultyLevel CheckDifficultyLevel(int handicap, int shots, int attempts);

private:
    void ShowLoading(bool shown);
    void ShowMessage(const engine::Ref<MenuMessage>& screen, const std::string& text);
};

}  // namespace Tarsel
