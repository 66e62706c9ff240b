#pragma once

#include <string>

#include "displays/GameConfigBase.h"

namespace Tarsel {

// The driving range's set-up: the range scene, the shots and the rounds (which travel in the
// lobby but do not enter the game record).
class GameConfigDR : public GameConfigBase {
public:
    static constexpr int courseId = 2;
    static constexpr int shotsId = 3;
    static constexpr int roundsId = 4;

    void OpenOnline(int numPlayers, bool joining) override;
    void UpdateConfig() override;
    void PlayConfig() override;
    void OnCourseUpdated();
    void OnShotsUpdated();
    void OnRoundsUpdated();

    static std::string SceneFromMatch(const std::string& course);
};

}  // namespace Tarsel
