#pragma once

#include "displays/GameConfigStrokesBase.h"

namespace Tarsel {

// Minigolf's set-up: the number of holes beside the scoring.
class GameConfigMG : public GameConfigStrokesBase {
public:
    static constexpr int numHolesId = 3;

    void OpenIndividual() override;
    void OpenVSBots(int bots) override;
    void OpenOnline(int numPlayers, bool joining) override;
    void UpdateConfig() override;
    void PlayConfig() override;
    void OnHolesUpdated();

    // A match's scoring text as the option's value of minigolf and the putting green.
    static std::string ScoringFromMatch(const std::string& scoring) {
        return scoring == "match" ? "0" : "1";
    }
};

}  // namespace Tarsel
