#pragma once

#include <string>
#include <vector>

#include "displays/ScoreShotClassic.h"

namespace engine {
class RawImage;
}

namespace Tarsel {

class ScoreShotPanelScreen;
struct SMAction;

// The lesson's shot panel: the course-play panel with the three screens the lesson's cameras are
// shown on and the list of what the lesson's current step waits for.
class ScoreShotLearning : public ScoreShotClassic {
public:
    engine::Ref<ScoreShotPanelScreen> fullScreen;
    engine::Ref<ScoreShotPanelScreen> leftScreen;
    engine::Ref<ScoreShotPanelScreen> rightScreen;
    engine::Ref<engine::RichText> inputs;
    std::vector<engine::Ref<engine::RawImage>> images;

    ScoreShotPanelScreen* FullScreen() const { return fullScreen.get(); }
    ScoreShotPanelScreen* LeftScreen() const { return leftScreen.get(); }
    ScoreShotPanelScreen* RightScreen() const { return rightScreen.get(); }
    engine::RichText* Inputs() const { return inputs.get(); }
    const std::vector<engine::Ref<engine::RawImage>>& Images() const { return images; }

    void Initialize() override;
    void SetTheBall(bool initializing) override;

    // One line per row of the lesson's current state: "Input(Condition) -> player_swing_ok()".
    void UpdateInputText(const std::vector<SMAction>& actions);
    static std::string InputText(const std::vector<SMAction>& actions);
    void DeactivateAllPanels();

protected:
    ScoreLogicGC* Score() const override;
};

}  // namespace Tarsel
