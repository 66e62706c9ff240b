#pragma once

#include <map>
#include <string>
#include <vector>

#include "competition/TournamentData.h"
#include "engine/core/Ref.h"
#include "platform/MenuBase.h"

namespace engine {
class SceneObject;
}

namespace Tarsel {

class TournamentPrizesMenu;

class TournamentRewardsRow;

// A tournament's reward scale: position, handicap reward and coins, ten positions a page.
class TournamentRewardsTable : public MenuBase {
public:
    static constexpr int tableRows = 10;
    // The first row's height in the table and the step down to the next.
    static constexpr float kFirstRowY = 145.0f;
    static constexpr float kRowStep = 30.0f;

    // "h" holds the handicap rewards, "b" the coins, both indexed by position - 1.
    using Distribution = std::map<std::string, std::vector<int>>;

    int dataRows = 0;
    int offset = 0;
    bool initialized = false;
    std::vector<int> handicapRewards;
    std::vector<int> bucksRewards;
    std::vector<engine::Ref<TournamentRewardsRow>> rows;
    engine::Ref<engine::SceneObject> rowTemplate;
    engine::Ref<engine::SceneObject> arrowUp;
    engine::Ref<engine::SceneObject> arrowDown;
    engine::Ref<engine::SceneObject> hint;
    engine::Ref<engine::SceneObject> table;
    // The carousel's parts hidden while the table is shown.
    engine::Ref<engine::SceneObject> scrollView;
    engine::Ref<engine::SceneObject> filterButtons;
    // Shown in place of the coin scale for a tournament with real prizes.
    engine::Ref<TournamentPrizesMenu> prizesMenu;

    void OpenRewardsTable(const TournamentData& data);
    static Distribution GetDistribution(const TournamentData& data);
    // Position c of n on the straight line from max (position 1) to min (position n), rounded up.
    static std::vector<int> GetLinearFunction(int min, int max, int n, const std::string& label);
    // max / i for i = 1 ... n.
    static std::vector<int> GetEqualFunction(int max, int n);
    void Previous();
    void Next();
    void Close() override;
    bool Initialized() const { return initialized; }
    // A diagnostic of dense ranks in the log; it answers 0 at once.
    static int GetRealPosition(int tournamentId, int rewardNum);

private:
    void DestroyRows();
    void FillPage();
};

}  // namespace Tarsel
