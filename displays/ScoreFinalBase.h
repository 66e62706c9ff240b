#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "platform/MenuBase.h"

namespace engine {
class SceneObject;
}

namespace Tarsel {

class SetTextLocalizationComponent;

// The shared logic of the end-of-game screens: who won from the local player's point of view,
// the title, the go-to-ranking, play-again and add-friend buttons, the online match report and
// the round event that the achievements evaluate.
class ScoreFinalBase : public MenuBase {
public:
    // A seat's place in the game's ranking: its turn index and its score.
    using SeatScore = std::pair<int, double>;

    // One per seat (turn index).
    std::vector<engine::Ref<engine::SceneObject>> buttonsAddFriend;
    engine::Ref<engine::SceneObject> btnGoRanking;
    engine::Ref<engine::SceneObject> btnPlayAgain;
    engine::Ref<engine::SceneObject> buttonFairPlay;
    engine::Ref<SetTextLocalizationComponent> title;

    // "win", "lost" or "draw" of the last finished game of two or more players; empty before.
    static const std::string& GameResult();
    static void SetGameResult(const std::string& result);

    void UpdateFinalScore(bool showFriends);
    // The leading seats of the ranking that share its best score.
    std::vector<int> GetWinners();
    // The seats still in the game, best first; equal scores keep seat order.
    virtual std::vector<SeatScore> GetSortedScores();
    // Shows the button of every other player of an online game who is not a friend yet.
    void ShowAddFriendsButtons();
    // The add-friend button of seat `numPlayer`: a friend request to its player.
    void AddFriend(int numPlayer);
    void UpdateOnlineRecords(const std::string& result);
    void UpdateWinsAndLosses();

    // "Play again", or the fee's play text with the coin sprite.
    static void SetPlayAgainText(SetTextLocalizationComponent* label, int fee);
    // Shows the fair-play button in online games only (none: nothing to do).
    static void ShowFairPlay(engine::SceneObject* button);
};

}  // namespace Tarsel
