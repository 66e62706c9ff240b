#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"

namespace Tarsel {

// A flip-book whose frames lie in one texture as a grid, played by moving the texture window of
// the object's own copy of its material, from the top-left frame row by row.
class SpriteSheetAnimation : public engine::Component {
public:
    int Columns = 5;
    int Rows = 5;
    float FramesPerSecond = 10.0f;
    bool RunOnce = true;
    float ReactivateSeconds = 0.0f;
    std::shared_ptr<engine::Material> materialCopy;

    float RunTimeInSeconds() const {
        return (1.0f / FramesPerSecond) * static_cast<float>(Columns * Rows);
    }

    void Start() override;
    void OnEnable() override;

private:
    engine::Routine Run();
};

// A flip-book of separate sprites on an interface image; loops for ever.
class ImageAnimation : public engine::Component {
public:
    std::vector<std::shared_ptr<engine::Texture>> sprites;
    engine::Ref<engine::Image> image;
    float fps = 0.0f;
    float currentFrame = 0.0f;

    void Update() override;
};

}  // namespace Tarsel
