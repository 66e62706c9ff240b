#pragma once

#include <memory>

#include "round/ScoreLogicStrokes.h"

namespace Tarsel {

struct ClassicHoleClassificationList;
struct Response;

// Scoring of the putting green and of mini golf.
class ScoreLogicPG : public ScoreLogicStrokes<ScorePlayerDataStrokes> {
public:
    void Initialize() override;
    void SaveRanking() override;
    // After the last player in turn order holes out, the next hole is played.
    void UpdateScore() override;
    // The hole just left: the score moves on as the last player holes out.
    bool IsHoleInOne(int hole) override;
    // The local player's per-hole records in the game's tournament.
    void GetHoleRecords();

private:
    void OnHoleRecords(const Response& response, const ClassicHoleClassificationList& list);
    // Replies that arrive after this score logic has gone are dropped.
    std::shared_ptr<int> lifetime_ = std::make_shared<int>(0);
};

}  // namespace Tarsel
