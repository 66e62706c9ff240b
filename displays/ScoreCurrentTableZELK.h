#pragma once

#include <vector>

#include "displays/ScoreCurrentRowBase.h"
#include "displays/ScoreCurrentTableBase.h"
#include "engine/core/Ref.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RichText.h"
#include "shot/ClubType.h"

namespace Tarsel {

// One player's row of the target-shot table: the attempt, the points of each event with its
// achievement, the bonus, the total, the last distance and the distance off the line.
class ScoreCurrentRowZELK : public ScoreCurrentRowBase {
public:
    engine::Ref<engine::RichText> txtAttempts;
    engine::Ref<engine::RichText> txtLastDistanceLine;
    engine::Ref<engine::RichText> txtZelk;
    engine::Ref<engine::RichText> txtTotal;
    std::vector<engine::Ref<engine::RichText>> txtScores;
    std::vector<engine::Ref<engine::SceneObject>> iconAchievements;
    std::vector<engine::Ref<engine::SceneObject>> columnScores;
    std::vector<engine::Ref<engine::SceneObject>> columnsZelk;
    int totalAttempts = 0;

    void EnableScore(ClubType clubType, bool e);
    void EnableZELK(bool e);
    void SetTotalAttempts(int attempts) { totalAttempts = attempts; }
    // Below 0 empty; else "shot/shots", the shot capped at the event's shots.
    void SetAttempt(int attempt);
    // In metres; below 0 empty.
    void SetLastDistanceLine(float distance);
    void EnableDistanceLine(bool e);
    void SetScore(ClubType clubType, int score, bool achievement);
    // Below 0 empty; else "+" and the bonus.
    void SetZELK(int zelk);
    void SetTotal(int total);
};

// The target-shot and driving-range player table; on the range only the attempts and distances.
class ScoreCurrentTableZELK : public ScoreCurrentTableBase {
public:
    std::vector<engine::Ref<engine::Outline>> zelkEventOutlines;
    std::vector<engine::Ref<engine::SceneObject>> eventHeaders;
    std::vector<engine::Ref<engine::SceneObject>> arrowHeaders;
    std::vector<engine::Ref<engine::SceneObject>> zelkHeaders;
    std::vector<engine::Ref<engine::SceneObject>> helpButtons;

    void Initialize() override;
    void UpdatePanel() override { Refresh(false); }
    void UpdateShotDistanceForCurrentPlayer() override;
    void UpdateShots() override;
    float GetLastDistance(int player) override;
    float GetLastDistanceLine(int player);
    void UpdateShotDistances();
    bool IsFirstShot(int player);
    bool IsFinishedEvent();

private:
    ScoreCurrentRowZELK* Row(int player) const;
    void Refresh(bool initializing);
};

}  // namespace Tarsel
