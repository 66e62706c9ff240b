#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class RawImage;
class SceneObject;
class Texture;
}  // namespace engine

namespace Tarsel {

// One screen of the lesson panel: the image a lesson camera is shown on, and the objects it
// covers. A component, so that the handles lesson scripts keep of it go empty with the panel.
class ScoreShotPanelScreen : public engine::Component {
public:
    engine::Ref<engine::RawImage> screen;
    std::vector<engine::Ref<engine::SceneObject>> toDeactivate;

    // Shows `texture` on the screen's image and shows the image.
    void SetTexture(std::shared_ptr<engine::Texture> texture);
    void DeactivateSelf();
    void DeactivateList();
};

}  // namespace Tarsel
