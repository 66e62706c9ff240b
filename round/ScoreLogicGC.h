#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "competition/GolfCourseType.h"
#include "course/HolesInfo.h"
#include "engine/core/EnumNames.h"
#include "round/ScoreLogicStrokes.h"
#include "round/ScorePlayerDataGC.h"

namespace Tarsel {

struct ClassicHoleClassificationList;
struct Response;

// Course play scoring: the stroke scoring with the course's par and stroke indexes, the strokes
// each player receives from his handicap, the net score to par in match, medal and Stableford,
// the golf terms of results, the shot records, the tournament records and, after a valuable
// round, the handicap update with its club-set gifts.
class ScoreLogicGC : public ScoreLogicStrokes<ScorePlayerDataGC> {
public:
    static constexpr int handicapVeltro = 40;
    static constexpr int handicapQuorvel = 20;
    // GetThru(player) before the player has completed any hole. -1 is a score (one under par),
    // so "no hole yet" is a value no round reaches; HasThru asks the same question.
    static constexpr int kNoThru = ScorePlayerDataStrokes::kNoRecord;

    // Par minus strokes, for the commentary.
    ENGINE_NESTED_ENUM(SHOT_TYPE, "Tarsel.ScoreLogicGC.SHOT_TYPE", WORSE_THAN_BOGEY = -3,
                       DOUBLE_BOGEY = -2, BOGEY = -1, PAR = 0, BIRDIE = 1, EAGLE = 2, ALBATROS = 3,
                       CONDOR = 4, BETTER_THAN_CONDOR = 5)

    // The club sets a handicap change gives, and the gift shown for them.
    enum class Gift { None, Veltro, VeltroAndQuorvel, Quorvel };

    std::vector<int> parPerHole;
    std::vector<int> handicapPerHole;
    std::vector<std::string> holeNames;
    GolfCourseType gcType = GolfCourseType::RoundV;
    bool preparingNextHole = false;

    // ---- course information ----
    void SetCourseInfo(const std::vector<HolesInfo>& holesInfo);
    void SetGolfCourseType(GolfCourseType t) { gcType = t; }
    // The local player's strokes: the first numHoles entries (missing ones are 0).
    void SetStrokesPerHole(const std::vector<int>& strokes);
    int GetHolePar(int hole) const;
    int GetHoleHandicap(int hole) const;
    int currentHolePar() const { return GetHolePar(currentHole); }
    int currentHoleHandicap() const { return GetHoleHandicap(currentHole); }
    int currentHoleStroke() { return GetHoleGross(currentHole); }
    void SetCurrentHoleStroke(int strokes) { SetShotNumHole(currentHole, currentPlayer, strokes); }
    int GetCoursePar() const { return GetTotal(parPerHole, true); }

    // ---- strokes received and net scores ----
    int GetHoleAdvantage(int hole) { return GetHoleAdvantage(hole, currentPlayer); }
    int GetHoleAdvantage(int hole, int player);
    int GetTotalAdvantage() { return GetTotalAdvantage(currentPlayer); }
    int GetTotalAdvantage(int player);
    // Strokes received on the holes 0 to `hole` that the player has played (at least one stroke).
    int GetTotalAdvantageToHole(int hole, int player);
    // Net to par: gross less par less the strokes received (0 is a net par).
    int GetHoleNet(int hole) override { return GetHoleNet(hole, currentPlayer); }
    int GetHoleNet(int hole, int player) override;
    std::vector<int> GetNetScore(int player) override;
    // Net strokes, not to par.
    int GetHoleNetSF(int hole) { return GetHoleNetSF(hole, currentPlayer); }
    int GetHoleNetSF(int hole, int player);
    int GetTotalNetSF(int player);
    int GetCurrentHoleGrossMinusPar();

    // ---- results by scoring variant ----
    // Holes 0 to `hole`, each counted at most +2 over net par.
    int GetThruStableford(int hole, int player);
    int GetThruMedal(int hole, int player);
    int GetThru(int hole, int player);
    // Through the last completed hole; kNoThru before the first.
    int GetThru(int player);
    int GetThru() { return GetThru(currentHole - 1, currentPlayer); }
    bool HasThru(int player);
    int GetFinalScore(int player) override;

    // ---- terms and shot types ----
    static std::string GetScoreTerm(int net);
    std::string GetScoreTermForPlayer(int player, int extraShot);
    std::string GetPlayerShotTerm();
    static SHOT_TYPE ShotTypeFromDiff(int diff);
    SHOT_TYPE GetShotType(bool addOneToCurrentHoleStroke);
    SHOT_TYPE GetPreviousHoleShotType();
    bool AlreadyPlayedOneHole() const { return currentHole > 0; }

    // ---- the round ----
    void Initialize() override;
    void UpdateScore() override;
    void SaveRanking() override;
    // Asks the classification service for the local player's tournament records.
    void GetHoleRecords();
    // The club sets that a handicap going from `lastHandicap` to `handicap` gives: crossing 40
    // gives the Veltro set (and the Quorvel one when it also reaches 20), crossing 20 the
    // Quorvel set; a set already owned is not given again.
    static Gift GiftFor(float lastHandicap, float handicap, bool ownsVeltro, bool ownsQuorvel);
    // Gives the set a round's new handicap has won and shows its gift; at most one gift.
    static void GiveClubSetGift();

private:
    void SetAdvantage(int player, float handicap);
    void OnHoleRecords(bool alternative, const Response& response,
                       const ClassicHoleClassificationList& list);

    // Service replies may arrive after the round's score logic has gone.
    std::shared_ptr<int> lifetime_ = std::make_shared<int>(0);
};

}  // namespace Tarsel
