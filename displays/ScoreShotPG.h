#pragma once

#include <string>

#include "displays/ScoreShotBase.h"

namespace Tarsel {

// The shot panel of the putting green and mini golf: after a putt, what comes next (putt again,
// set the ball back, the next hole) and the putt's result message.
class ScoreShotPG : public ScoreShotBase {
public:
    engine::Ref<engine::SceneObject> btnStartYourShot;
    engine::Ref<engine::SceneObject> btnNextHole;
    engine::Ref<engine::SceneObject> btnPuttTheBall;
    engine::Ref<engine::SceneObject> btnTryAgain;
    engine::Ref<engine::SceneObject> btnSetTheBall;
    // The result message of the last putt for the play panel ("OUT OF GREEN", "IN THE HOLE!");
    // empty for none.
    std::string resultMessage;

    void Initialize() override;
    void UpdatePanel(bool resultMode, bool interactiveMode) override;
    void ShowNextTarget() override;
    void OnNextHole();
    void DisableControls();
    void DisableAll() { DisableControls(); }
};

}  // namespace Tarsel
