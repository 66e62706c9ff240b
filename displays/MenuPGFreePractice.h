#pragma once

#include <cstdint>

#include "engine/core/Ref.h"
#include "platform/MenuBase.h"
#include "round/GameCodes.h"

namespace engine {
class RichText;
}

namespace Tarsel {

class OptionSelectorBase;
class PGConfigUI;
class ProceduralTerrain;

// Starts putting-green and mini-golf games with the settings of the green's configuration panel.
class MenuPGFreePractice : public MenuBase {
public:
    engine::Ref<ProceduralTerrain> terrain;
    engine::Ref<OptionSelectorBase> osNumHoles;
    engine::Ref<OptionSelectorBase> osGreenSpeed;
    engine::Ref<engine::RichText> txtTitle;
    engine::Ref<PGConfigUI> pgConfig;
    bool miniGolfMode = false;
    // The mode of the next game.
    GameMode gameMode = GameMode::Practice;

    MenuPGFreePractice();

    void OpenFreePractice();
    void OpenIndividual();
    void Open() override;
    void UpdateInterface();
    void PlayMiniGolf(std::int32_t numHoles);
    // `preset` is the green's relief (an OrographyType).
    void CreatePreset(std::int32_t preset);

private:
    void OpenAs(const char* title, GameMode mode);
    void Play(ScoreType type, const char* scene);
};

}  // namespace Tarsel
