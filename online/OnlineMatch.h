#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "round/GameCodes.h"
#include "social/MatchInfo.h"

namespace Tarsel {

class GameConfigBase;
class MenuMessage;
class OnlineManager;

// Turns an accepted friends-match invitation or a club-house match into a room connection,
// then opens the game-configuration lobby of the match's mode.
class OnlineMatch : public engine::Component {
public:
    engine::Ref<MenuMessage> message;
    engine::Ref<OnlineManager> onlineManager;
    // One set-up menu per score-type id (Points, Classic, Distance, PuttingGreen, Minigolf).
    std::vector<engine::Ref<GameConfigBase>> lobbies;
    // The set-up menu last opened.
    engine::Ref<GameConfigBase> lobby;
    ScoreType _scoreType = ScoreType::Classic;
    int _numPlayers = 0;
    MatchInfo _matchInfo;

    void PlayFriendsMatch(const std::string& players, const std::string& invitationCode,
                          const std::string& strScoreType);
    void PlayClubHouse(const MatchInfo& matchInfo, bool connectFirst,
                       std::function<void()> onFinish);
    void OpenLobby();
    void SwitchGameMode(ScoreType scoreType);

    // The attempt the player cancelled while it connected.
    bool cancelled() const { return cancelled_; }

private:
    OnlineManager* Online() const;
    void Show(const std::string& text, std::function<void()> onCancel);

    bool cancelled_ = false;
};

}  // namespace Tarsel
