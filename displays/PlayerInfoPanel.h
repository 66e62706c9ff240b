#pragma once

#include "displays/PlayerInfoPanelBase.h"

namespace Tarsel {

// The course-play strip: the common strip plus hole number, pin position, distance to the hole,
// par and stroke index of the hole being played. Hidden once the game is finished.
class PlayerInfoPanel : public PlayerInfoPanelStrokesBase {
public:
    engine::Ref<engine::RichText> txtHole;
    engine::Ref<engine::RichText> txtPinPosition;
    engine::Ref<engine::RichText> txtDistance;
    engine::Ref<engine::RichText> txtPar;
    engine::Ref<engine::RichText> txtHoleHandicap;
    engine::Ref<engine::SceneObject> holeInfo;

    void UpdatePanel() override;
};

}  // namespace Tarsel
