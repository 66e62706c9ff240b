#pragma once

#include <optional>

#include <cstdint>
#include <string>

#include "round/IScoreLogic.h"
#include "round/ShotInfo.h"

namespace Tarsel {

// The common base of every mode's score logic.
class ScoreLogicBase : public IScoreLogic {
public:
    ShotInfo currentShot;
    std::int32_t numPlayers = 0;
    std::int32_t currentPlayer = 0;
    std::int32_t localPlayer = 0;

    // Players, local and current turn from the game and the turn keeper.
    void Initialize() override;
    virtual std::string SerializeScore(int nPlayer);
    virtual void DeserializeScore(int nPlayer, const std::string& score);
    // What keeps `score` from being taken as that player's record; none when it would be.
    virtual std::optional<std::string> CheckScore(int /*nPlayer*/, const std::string& /*score*/) {
        return std::nullopt;
    }
    void OnPlaceBall() override = 0;
    void OnClubHit() override = 0;
    void OnNextAttempt() override = 0;
    bool IsFinished() override = 0;
    bool IsFinishedTarget(int player) override = 0;
    virtual bool IsFinishedTarget() = 0;
    void SaveRanking() override = 0;
    virtual void SaveSegmentedRanking() = 0;
    void UpdateScore() override = 0;
    virtual int GetShotNum() = 0;
    virtual int GetShotNum(int playerId) = 0;
    virtual void SetShotNum(int playerId, int shot) = 0;
    virtual int GetShotNumHole(int hole, int playerId) = 0;
    virtual void SetShotNumHole(int hole, int playerId, int shot) = 0;
    virtual void SetCurrentHole(int hole) = 0;
    virtual int GetCurrentHole() = 0;
    // The lie of the stopped ball as a new shot record.
    virtual ShotInfo EvaluateShot();

    void SetCurrentPlayer(int p) { currentPlayer = p; }
};

}  // namespace Tarsel
