#pragma once

#include <vector>

#include "displays/ClassificationRow.h"
#include "round/GameCodes.h"

namespace Tarsel {

struct RankingData;

// The in-round ranking row of the target-shot and driving-range modes: the local player's
// standing in the tournament (competition view) or his name, place and handicap (practice view).
class ScoreRanking : public ClassificationRow {
public:
    GameMode mode = GameMode::Practice;
    engine::Ref<engine::SceneObject> btnRanking;
    std::vector<engine::Ref<engine::Image>> imgDisabled;
    std::vector<engine::Ref<engine::RichText>> txtDisabled;
    engine::Ref<engine::Image> imgDisabledZelk;
    engine::Ref<engine::RichText> txtDisabledZelk;

    void UpdatePanel();
    void SwitchRankingView();
    void ResetPanel();
    void UpdateScoreTabs();
    void SetCompetitionMode();
    void SetPracticeMode();

    // The local player's standing, once it has arrived, in each view.
    void OnCompetitionStanding(const RankingData& ranking);
    void OnPracticeStanding(const RankingData& ranking);
    // The handicap child: two digits, cut to 2 characters (5.4 shows 05).
    void WriteHandicap();

    static constexpr int kPositionField = 0;
    static constexpr int kNickField = 1;
    static constexpr int kHandicapField = 9;
};

}  // namespace Tarsel
