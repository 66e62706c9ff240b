#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "course/HoleSet.h"
#include "round/IScoreLogicHoles.h"
#include "round/ScoreLogicBase.h"
#include "round/ScorePlayerDataStrokes.h"

namespace Tarsel {

struct GameInfo;
struct PlayerData;

// Stroke scoring hole by hole: course play, the putting green and mini golf. T is the per-player
// record (a ScorePlayerDataStrokes). Indexes from outside (holes, players) are checked: an index
// past the records reads as 0 strokes and writes nothing. Records from other players and saved
// games are checked before they replace one (T::CheckAndFit). The members are defined in
// ScoreLogicStrokes.cpp, instantiated there for the modes' records.
template <class T>
class ScoreLogicStrokes : public ScoreLogicBase, public IScoreLogicHoles {
public:
    std::int32_t numHoles = 0;
    std::int32_t currentHole = 0;
    HoleSet holeSet = HoleSet::All;
    std::vector<T> scoreData;
    bool gameFinished = false;

    // ---- accessors ----
    int GetNumHoles() override;
    int GetCurrentHole() override;
    void SetCurrentHole(int hole) override;
    int GetRealHole() const;
    T* GetPlayerScore(int player);
    T* GetCurrentPlayerScore();
    T* GetLocalPlayerScore();
    // False, with an error line, when the player or the record is not one of this round.
    bool SetPlayerScore(int player, const T& record);
    bool SetLocalPlayerScore(const T& record);

    int GetHoleGross(int hole);
    int GetHoleGross(int hole, int player);
    int GetShotNum() override;
    int GetShotNum(int player) override;
    int GetShotNumHole(int hole, int player) override;
    void SetShotNum(int player, int shot) override;
    void SetShotNumHole(int hole, int player, int shot) override;
    bool IsFirstShot();
    bool IsFirstShot(int player);
    int GetTotalGross();
    int GetTotalGross(int player);

    virtual int GetHoleNet(int hole);
    virtual int GetHoleNet(int hole, int player);
    std::vector<int> GetNetScore(int player) override;
    int GetNetTotal(int player) override;
    virtual int GetFinalScore(int player);

    bool PlayerFinishedHole(int player);
    void InitializeDistanceToHole(float distance);
    virtual bool IsLastHole();
    // One stroke on the card is a hole in one only once that stroke has holed the ball.
    bool IsHoleInOne(int hole) override;

    // ---- the round ----
    void Initialize() override;
    void OnPlaceBall() override {}
    void OnNextAttempt() override {}
    void OnClubHit() override;
    ShotInfo EvaluateShot() override;
    void UpdateScore() override;
    virtual bool IsFinishedHole();
    virtual bool IsFinishedHole(int player);
    bool IsFinishedTarget(int player) override;
    bool IsFinishedTarget() override;
    bool IsFinished() override;
    // The round's result to the course tournament, when the game counts and it beats the
    // player's record there.
    void SaveRanking() override;
    // The same upload to the game's special classification (handicap) tournament.
    void SaveSegmentedRanking() override;

    // ---- holes and results ----
    int GetTotal(const std::vector<int>& field, bool useRealOrder) const;
    // The single player with the lowest net on the hole, -1 on a tie. A player removed from the
    // game before finishing the hole has no score there and cannot win it.
    int GetHoleWinner(int hole) override;
    int GetHolesWon(int player) override;
    int GetTotalMatch(int player);
    int GetHolePoints(int hole, int player) override;
    int GetTotalPoints(int player) override;
    // The honour order: fewer gross strokes first, the lower turn index on a tie.
    std::vector<int> GetPlayersByRankForHole(int hole) override;

    std::string SerializeScore(int nPlayer) override;
    // A record sent by another player; it is checked like a saved one before it is used.
    void DeserializeScore(int nPlayer, const std::string& score) override;
    std::optional<std::string> CheckScore(int nPlayer, const std::string& score) override;

protected:
    static PlayerData* Player();
    static bool IsStableford(const GameInfo& game);
    bool CheckRecord(int player, T& record);
    // Sends the local player's round unless it does not beat his record; false when nothing was
    // sent.
    bool UploadRound(bool segmented, int tournamentId);
    static const GameInfo* CurrentGameInfo();
    int* StrokeAt(int hole, int player);
};

}  // namespace Tarsel
