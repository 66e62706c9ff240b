#pragma once

#include <vector>

#include "core/SetTextLocalizationComponent.h"
#include "displays/PlayerInfoPanelZELK.h"
#include "displays/ScoreShot.h"
#include "displays/ScoreShotBase.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "platform/MenuBase.h"

namespace Tarsel {

class GolfManager;

// The result of a target shot or a range shot: its numbers, the mode, the prizes it won and the
// next-attempt, try-again or putt buttons.
class ScoreShotMain : public ScoreShot {
public:
    engine::Ref<PlayerInfoPanelZELK> infoPanel;
    engine::Ref<engine::RichText> textGameMode;
    engine::Ref<engine::RichText> outOfBounds;
    engine::Ref<engine::SceneObject> buttonNextAttempt;
    engine::Ref<engine::SceneObject> buttonTryAgain;
    engine::Ref<engine::SceneObject> buttonPuttTheBall;
    engine::Ref<engine::SceneObject> buttonNextShot;
    engine::Ref<engine::SceneObject> nextCompetition;
    engine::Ref<engine::SceneObject> attempts;
    engine::Ref<engine::RichText> shots;
    engine::Ref<engine::SceneObject> distanceLine;
    std::vector<engine::Ref<engine::Button>> prizeObjects;
    std::vector<engine::Ref<SetTextLocalizationComponent>> textPrize;
    engine::Ref<MenuBase> instructionsMenu;
    engine::Ref<MenuBase> ruvazoMenu;
    // The result message of the shot for the play panel; empty for none.
    std::string resultMessage;

    void UpdatePanel(bool resultMode, bool interactiveMode);
    void ShowNextTarget();
    void DisableControls();
    // The next-attempt button: the mode's next stroke; on the range, whose next stroke does
    // nothing, the player's next ball is set as the trigger sets it.
    static void NextAttempt(GolfManager& gm);
    void OpenInstructions();
    void OpenRuvazo();
};

// The target-shot and range panel: it shows its result through the ScoreShotMain on its object.
class ScoreShotZELK : public ScoreShotBase {
public:
    engine::Ref<ScoreShotMain> result;

    void Initialize() override;
    void UpdatePanel(bool resultMode, bool interactiveMode) override;
    void ShowNextTarget() override;
};

}  // namespace Tarsel
