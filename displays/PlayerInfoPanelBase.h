#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/RichText.h"
#include "platform/PanelBase.h"

namespace engine {
class SceneObject;
}

namespace Tarsel {

class ObjectSelector;

// The strip at the head of the play panel: the local player's nick, handicap, mode icon and
// colour and the game's one-line description. The common strip follows this panel's visibility.
class PlayerInfoPanelBase : public PanelBase {
public:
    engine::Ref<engine::SceneObject> commonInfoPanel;
    engine::Ref<engine::RichText> txtHandicap;
    engine::Ref<engine::RichText> txtPlayer;
    engine::Ref<engine::RichText> txtGameInfo;
    engine::Ref<ObjectSelector> modeSelector;
    engine::Ref<ObjectSelector> colorSelector;

    void OnEnable() override;
    void OnDisable() override;
    void UpdatePanel() override;
};

// The info panels of the stroke modes (course play and the green).
class PlayerInfoPanelStrokesBase : public PlayerInfoPanelBase {};

}  // namespace Tarsel
