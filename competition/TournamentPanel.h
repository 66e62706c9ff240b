#pragma once

#include <array>
#include <string>

#include "competition/TournamentDates.h"
#include "competition/TournamentPanelBase.h"

namespace Tarsel {

class GameConfigPG;

// The panel of a target-shot, driving-range, putting-green or mini-golf tournament.
class TournamentPanel : public TournamentPanelBase {
public:
    engine::Ref<engine::RichText> txtCourse;
    engine::Ref<engine::RichText> txtShots;
    engine::Ref<engine::RichText> txtHoles;
    engine::Ref<engine::RichText> txtAttempts;
    // The putting green's set-up for a tournament game.
    engine::Ref<GameConfigPG> greenConfig;

    // Which of wood, iron, pitch and putt the tournament plays.
    std::array<bool, 4> clubFlags{};
    DifficultyLevel difficulty = DifficultyLevel::Medium;

    void SetData(const TournamentData& data);
    // The play label and button for the tournament's dates, closing, attempts and fee.
    void CheckStatus(const engine::DateTime& now);

    // The label of a tournament that cannot be played now: "Pending" before its start,
    // "Closed" once ended or closed; empty while it runs.
    static std::string ClosedLabel(TournamentTime time, bool isClosed);

private:
    void Play();
    void OpenRanking();
};

}  // namespace Tarsel
