#pragma once

#include <vector>

#include "displays/PlayerInfoPanelBase.h"
#include "displays/ScoreDistance.h"
#include "engine/core/Ref.h"

namespace Tarsel {

class ObjectSelector;
class SetTextLocalizationComponent;

// The target-shot and driving-range strip at the head of the play panel: the common strip, the
// current event's name and icon and, after the local player's first shot, the distance box.
class PlayerInfoPanelZELK : public PlayerInfoPanelBase {
public:
    engine::Ref<ScoreDistance> lastDistance;
    engine::Ref<engine::SceneObject> eventPanel;
    engine::Ref<ObjectSelector> eventIconSelector;
    engine::Ref<SetTextLocalizationComponent> txtZelkEvent;
    std::vector<engine::Ref<engine::SceneObject>> messages;

    void Initialize() override;
    void UpdatePanel() override;

private:
    void ShowEventName();
};

}  // namespace Tarsel
