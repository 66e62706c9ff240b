/*
 * Holds the ranking screen's widgets and the state its loading steps share. ShowCompetitionTable
 * and ShowTable are the two ways in, and the private OnTournamentRecord is the last step of both
 * once the record arrives. The scene references may be empty, and the code tests those it uses
 * directly before touching them.
 */
#pragma once

#include <memory>
#include <string>

#include "competition/TournamentData.h"
#include "core/Response.h"
#include "displays/ClassificationMenuBase.h"
#include "engine/core/Ref.h"
#include "round/GameCodes.h"

namespace engine {
// Forward declarations are enough for the members here; the source file includes the full types
// whose methods it calls.
class Image;
class RichText;
class SceneObject;
class Texture;
}  // namespace engine

namespace Tarsel {

class ClassicClassificationSortableTable;
class ClassicClassificationTable;
class MenuMessage;
class TournamentMenu;
class TournamentRewardsTable;

// The ranking screen of the course-round tournaments (course play, putting green, mini golf).
class ClassicClassificationMenu : public ClassificationMenuBase {
public:
    static constexpr float kOriginalFontSize = 34.0f;
    // The title's normal position, restored by UpdatePanel for a registered player.
    static constexpr float kTitleX = 210.0f;
    static constexpr float kTitleXWithoutTournament = 105.0f;

    // Shown, with the text below, to a player who is not registered.
    engine::Ref<MenuBase> accountRequired;
    engine::Ref<engine::RichText> accountRequiredText;
    // Receives the maintenance message when the tournament's record cannot be had.
    engine::Ref<MenuMessage> messageScreen;
    engine::Ref<ClassicClassificationSortableTable> classicClassificationSortableTable;
    // The older ten-row table of the same boards.
    engine::Ref<ClassicClassificationTable> fixedTable;
    engine::Ref<engine::RichText> handicap;
    engine::Ref<engine::RichText> nick;
    engine::Ref<engine::RichText> txtTournamentName;
    engine::Ref<engine::RichText> txtTitle;
    engine::Ref<engine::RichText> txtDates;
    engine::Ref<engine::RichText> txtScoring;
    engine::Ref<engine::SceneObject> btnInfo;
    engine::Ref<engine::SceneObject> btnPlay;
    // Hidden by ResetClassificationTable and shown again by UpdateTournamentInfo, so it is visible
    // only while a tournament's details are set.
    engine::Ref<engine::SceneObject> bgrDifficulty;
    engine::Ref<engine::Image> logo;
    // The default logo, used for score types that are neither putting green nor mini golf.
    std::shared_ptr<engine::Texture> logoGolfCourse;
    std::shared_ptr<engine::Texture> logoPuttingGreen;
    std::shared_ptr<engine::Texture> logoMinigolf;
    engine::Ref<TournamentMenu> tournamentMenu;
    engine::Ref<TournamentRewardsTable> rewardsTable;

    bool showClassification = false;
    // Read by ShowTable for its log line and for the trade show lock, so it has to be set before
    // that call.
    bool tournamentPlayed = false;
    // Zero means no tournament. In the trade show edition ShowTable stores the fixed board's id
    // here.
    int tournamentClassificationId = 0;
    ScoreType st = ScoreType::Classic;
    float _originalFontSize = kOriginalFontSize;

    // From a tournament's panel; `gcType` is not used. The menu opens with the tournament's
    // record.
    void ShowCompetitionTable(int tournamentId, const std::string& tournamentName,
                              const std::string& startDate, const std::string& endDate,
                              ScoreType scoreType, const std::string& gcType);
    void ShowTable(int tournamentId) override;
    void FillClassificationTable(int id);
    // Requests the record itself, so a caller must not expect the screen to be complete on return.
    void UpdateTournamentInfo(int tournamentId, const std::string& name,
                              const std::string& startDate, const std::string& endDate,
                              ScoreType scoreType);
    void UpdatePanel() override;
    void ResetClassificationTable();

private:
    // The record opens the menu; without one the maintenance message shows instead.
    void OnTournamentRecord(const Response& response, const TournamentData& data);
};

}  // namespace Tarsel
