#pragma once

#include <array>
#include <string>

#include "competition/TournamentDates.h"
#include "competition/TournamentPanelBase.h"
#include "round/GameCodes.h"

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
    // The difficulty picture and its three sprites.
    engine::Ref<engine::Image> imgDifficulty;
    std::shared_ptr<engine::Texture> bgrEasy;
    std::shared_ptr<engine::Texture> bgrMedium;
    std::shared_ptr<engine::Texture> bgrHard;
    // Wood, iron, pitch and putt: the icon and its sprites (not played, played).
    std::array<engine::Ref<engine::Image>, 4> clubIcons;
    std::array<std::array<std::shared_ptr<engine::Texture>, 2>, 4> clubSprites;
    // Target shots by clubs: all four, wood only, with iron, with pitch, with putt.
    Sprites forestBackgrounds;
    Sprites tropicalBackgrounds;
    Sprites drivingRangeBackgrounds;
    Sprites puttingGreenBackgrounds;
    Sprites minigolfBackgrounds;

    // Which of wood, iron, pitch and putt the tournament plays.
    std::array<bool, 4> clubFlags{};
    DifficultyLevel difficulty = DifficultyLevel::Medium;

    void SetData(const TournamentData& data);
    // The play label and button for the tournament's dates, closing, attempts and fee.
    void CheckStatus(const engine::DateTime& now);

    // The label of a tournament that cannot be played now: "Pending" before its start,
    // "Closed" once ended or closed; empty while it runs.
    static std::string ClosedLabel(TournamentTime time, bool isClosed);

    // The element of a target-shot background set the clubs pick.
    static std::size_t TargetShotsBackground(const std::array<bool, 4>& clubFlags);

private:
    void SetPictures(ScoreType type);
    void Play();
    void OpenRanking();
};

}  // namespace Tarsel
