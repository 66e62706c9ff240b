#pragma once

#include <memory>
#include <string>
#include <vector>

#include "competition/TournamentData.h"
#include "displays/ClassificationMenuBase.h"
#include "engine/core/Ref.h"
#include "round/GameCodes.h"

namespace engine {
class Image;
class RichText;
class SceneObject;
class Texture;
}  // namespace engine

namespace Tarsel {

class ClassificationSortableTable;
class ClassificationTable;
class MessageMenu;
class TournamentMenu;
class TournamentRewardsTable;

// The ranking screen of the shot-based tournaments (target shots, driving range), opened from a
// tournament or after a tournament game; its table loads the board when the screen opens.
class ClassificationMenu : public ClassificationMenuBase {
public:
    static constexpr float kOriginalFontSize = 34.0f;
    // The title's horizontal anchored position beside the player's panel, and without a
    // tournament.
    static constexpr float kTitleX = 210.0f;
    static constexpr float kTitleXWithoutTournament = 105.0f;

    engine::Ref<MenuBase> accountRequired;
    engine::Ref<engine::RichText> accountRequiredText;
    engine::Ref<engine::RichText> handicap;
    engine::Ref<engine::RichText> nick;
    engine::Ref<engine::RichText> txtTournamentName;
    engine::Ref<engine::RichText> txtTitle;
    engine::Ref<engine::RichText> txtDates;
    engine::Ref<engine::SceneObject> btnInfo;
    engine::Ref<engine::SceneObject> bgrDifficulty;
    engine::Ref<engine::RichText> txtDifficulty;
    std::shared_ptr<engine::Texture> bgrEasy;
    std::shared_ptr<engine::Texture> bgrMedium;
    std::shared_ptr<engine::Texture> bgrHard;
    engine::Ref<engine::Image> logo;
    std::shared_ptr<engine::Texture> logoZELK;
    std::shared_ptr<engine::Texture> logoDrivingRange;
    // The tournament list the ranking was opened from; it gets the rewards scale behind it.
    engine::Ref<TournamentMenu> tournamentMenu;
    engine::Ref<TournamentRewardsTable> rewardsTable;
    engine::Ref<ClassificationSortableTable> table;
    // Reads the 2019 boards.
    engine::Ref<ClassificationTable> fixedTable;

    bool showClassification = false;
    bool tournamentPlayed = false;
    int tournamentClassificationId = 0;
    float _originalFontSize = kOriginalFontSize;
    bool _competition2019 = false;

    bool Competition2019() const { return _competition2019; }

    // From a tournament's panel; `tournamentReward` is not shown. `clubs` flags wood, iron,
    // pitch, putt.
    void ShowCompetitionTable(int tournamentId, const std::string& tournamentName,
                              int tournamentReward, const std::vector<bool>& clubs,
                              const std::string& startDate, const std::string& endDate,
                              ScoreType scoreType, DifficultyLevel diff, bool competition2019);
    void UpdateTournamentInfo(int tournamentId, const std::string& name,
                              const std::vector<bool>& clubs, const std::string& startDate,
                              const std::string& endDate, DifficultyLevel diff, bool zelkActive);
    void CompleteClassificationTable(int id);
    void Open() override;
    void ShowTable(int tournamentId) override;
    void Close() override;
    void Back() override;
    void UpdatePanel() override;
    void ResetClassificationTable();

private:
    // What both ways of opening do first: free the list, lock at the trade show, pick the board.
    void StartShowing(int tournamentId, bool competition2019);
};

}  // namespace Tarsel
