#pragma once

#include <string>

#include "course/ProceduralTerrain.h"
#include "displays/GameConfigStrokesBase.h"

namespace Tarsel {

// The putting green's set-up: relief, green speed and holes, written straight into the scene's
// green configuration. Online the host draws the layout and sends its origin and hole cells.
class GameConfigPG : public GameConfigStrokesBase {
public:
    static constexpr int orographyId = 3;
    static constexpr int greenSpeedId = 4;
    static constexpr int numHolesId = 5;
    // More holes than the green's pool are refused from another player.
    static constexpr int kMaxHoles = 18;

    engine::Ref<ProceduralTerrain> terrain;

    void OpenIndividual() override;
    void OpenVSBots(int bots) override;
    void OpenOnline(int numPlayers, bool joining) override;
    void UpdateConfig() override;
    void PlayConfig() override;
    void CreateConfig() override;
    engine::NetValue::Array SerializePlayConfig() override;
    bool DeserializePlayConfig(const engine::NetValue::Array& data) override;

    void OnOrographyUpdated();
    void OnGreenSpeedUpdated();
    void OnHolesUpdated();
    ProceduralTerrain* GetTerrain() const;
    void SetTournamentConfig(int maxHoles, int greenSpeed, const std::string& greenLevel);

    static std::string OrographyFromMatch(const std::string& orography);

private:
    std::string CheckGreen(const engine::NetValue::Array& data, int* holes) const;
};

}  // namespace Tarsel
