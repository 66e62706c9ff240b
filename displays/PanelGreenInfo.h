#pragma once

#include "displays/PlayerInfoPanelBase.h"
#include "engine/core/Ref.h"

namespace engine {
class RichText;
class SceneObject;
}  // namespace engine

namespace Tarsel {

class ProceduralTerrain;

// The putting green's strip: the common strip plus the green's speed and, in a game without a
// fixed distance, the relief of the green preset.
class PanelGreenInfo : public PlayerInfoPanelStrokesBase {
public:
    engine::Ref<engine::SceneObject> boxOrography;
    engine::Ref<engine::RichText> txtOrography;
    engine::Ref<engine::RichText> txtSpeed;
    engine::Ref<ProceduralTerrain> terrain;

    void Initialize() override;
    void UpdatePanel() override;
};

}  // namespace Tarsel
