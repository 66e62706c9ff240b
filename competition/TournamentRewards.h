#pragma once

#include <functional>
#include <string>
#include <vector>

#include "competition/TournamentData.h"
#include "competition/TournamentMenu.h"
#include "competition/TournamentRewardsTable.h"
#include "core/SingletonComponent.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class RichText;
class SceneObject;
}  // namespace engine

namespace Tarsel {

class MenuBase;
struct OpenPrizesList;
struct PlayerData;
struct RankingData;
struct RewardData;

// Pays the coins of the tournaments the player has finished and tells him his results and
// qualifications, one window at a time. The services hold the claim state: a reward is paid only
// once the services have marked it claimed by this request, so a claim retried or a second check
// never pays twice.
class TournamentRewards : public SingletonComponent<TournamentRewards> {
public:
    // One result to show.
    struct PlayerRewardInfo {
        std::string tournamentName;
        int tournamentId = 0;
        int openId = 0;
        float handicapReward = 0.0f;
        int vCoinsReward = 0;
        int position = 0;
        int tiedPlayers = 0;
        bool isQualifying = false;
        bool isFinal = false;
        bool hasCoinsReward = false;
        bool hasRealPrizes = false;
        std::string message;
        int prizeId = 0;
        std::string prizeName;
        std::string prizeDescription;
    };

    std::vector<PlayerRewardInfo> playerRewardInfo;
    int rewardTotalNum = 0;
    int rewardCurrentNum = 0;

    engine::Ref<TournamentMenu> tournamentMenu;
    engine::Ref<TournamentRewardsTable> rewardsTable;
    engine::Ref<MenuBase> rewardsWindow;
    engine::Ref<MenuBase> qualifyingWindow;
    engine::Ref<engine::SceneObject> noRewardsUI;
    engine::Ref<engine::SceneObject> hasRewardsUI;
    engine::Ref<engine::SceneObject> hasPrizeUI;
    engine::Ref<engine::SceneObject> btnResults;
    engine::Ref<engine::SceneObject> btnRewards;
    engine::Ref<engine::SceneObject> panelStore;
    engine::Ref<engine::RichText> txtName;
    engine::Ref<engine::RichText> txtMessage;
    engine::Ref<engine::RichText> txtReward;
    engine::Ref<engine::RichText> txtPrize;
    // The picture of the good won.
    engine::Ref<engine::Image> imgPrize;
    engine::Ref<engine::RichText> txtQualifyingName;
    engine::Ref<engine::RichText> txtQualifyingMessage;

    // Starts the check of the shown list's tournaments; a check already running is let finish.
    void CheckAvailableRewards();
    // Adds an unclaimed entry for the current game's tournament to the player record, unless it
    // has one. The record is not saved here.
    static void CreateRewardStatus();
    void NextReward();
    void NextQualify();
    void Close();
    bool Checking() const { return pendingReplies_ > 0; }

    // The coins of `position` in the scale, shared among the tied players (0 outside it).
    static int CoinsFor(const TournamentData& data, int position, bool hasRewards, int tiedPlayers);
    // The window's message for a position shared by `tiedPlayers` (the player included).
    static std::string PositionMessage(int position, int tiedPlayers);

private:
    void CheckTournament(const TournamentData& data);
    void CheckOpenPhase(const TournamentData& data);
    // The player's standing on the tournament's board, for `then` when it arrives.
    void AskStanding(const TournamentData& data, std::function<void(const RankingData&)> then);
    void LoadClaim(const TournamentData& data, const std::function<void()>& next);
    RewardData* FindEntry(int tournamentId);
    void RewardOrdinary(const TournamentData& data, const RankingData& ranking);
    void RewardOpenFinal(const TournamentData& data, const OpenPrizesList& prizes,
                         const RankingData& ranking);
    // Marks the claim on the services; `pay` runs only when this request marked it.
    void SaveStatus(int tournamentId, std::function<void()> pay);
    void UpdateRewardsWindow();
    void ShowReward();
    void UpdateOpenResultsWindow(int id, bool isFinal, const std::string& name);
    void ShowQualify();
    void Reply(bool started);

    int pendingReplies_ = 0;
};

}  // namespace Tarsel
