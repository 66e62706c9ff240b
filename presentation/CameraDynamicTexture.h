#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "platform/MaterialSelector.h"

namespace engine {
class Camera;
class Texture;
}  // namespace engine

namespace Tarsel {

// The broadcast picture on the play panel's screen: the more directly the player looks at the
// panel, the finer the texture the camera renders into; looking away switches the render off.
class CameraDynamicTexture : public engine::Component {
public:
    static constexpr const char* kScreenTag = "screen";

    engine::Ref<MaterialSelector> screen;
    // One per level, finest first.
    std::vector<std::shared_ptr<engine::Texture>> textures;
    // One fewer than the textures: level i while the view's alignment with the panel is above
    // entry i.
    std::vector<float> thresholds;
    // This level and coarser ones render nothing.
    int disableLevel = 2;
    engine::Ref<engine::Camera> targetCamera;
    int selectedTexture = -1;

    void Start() override;
    void Update() override;

    // The level for an alignment `s` (0: looking away or sideways, 1: straight at the panel).
    int LevelFor(float s) const;
    void SelectTexture(int level);

private:
    void FindScreen();
};

}  // namespace Tarsel
