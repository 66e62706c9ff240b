/*
 * Plays two kinds of flip-book. The sheet version prepares its own material in Start and moves the
 * texture offset in a timed routine begun in OnEnable; the sprite version picks a sprite from
 * elapsed time in Update.
 */
#include "platform/SpriteAnimations.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/render/Renderer.h"

namespace Tarsel {

namespace {
constexpr const char* kMainTexture = "_MainTex";
}

void SpriteSheetAnimation::Start() {
    auto* renderer = GetComponent<engine::Renderer>();
    // Without a renderer or a usable grid, materialCopy stays null, and Run then ends without
    // playing.
    if (renderer == nullptr || Columns <= 0 || Rows <= 0) {
        return;
    }
    // Our own copy, so that objects sharing the material keep their frame.
    materialCopy = std::make_shared<engine::Material>(*renderer->material());
    renderer->SetMaterial(materialCopy);
    materialCopy->SetTextureScale(kMainTexture, engine::Vector2(1.0f / static_cast<float>(Columns),
                                                                1.0f / static_cast<float>(Rows)));
}

void SpriteSheetAnimation::OnEnable() {
    StartRoutine(Run());
}

engine::Routine SpriteSheetAnimation::Run() {
    // The material is copied when the component starts, after its first enabling.
    co_await engine::NextFrame{};
    while (materialCopy && FramesPerSecond > 0.0f) {
        // Rows run downwards because the texture offset grows upwards: a 5 by 5 sheet starts at
        // offset (0, 0.8), goes on to (0.2, 0.8) and ends at (0.8, 0).
        for (int row = Rows - 1; row >= 0; --row) {
            for (int column = 0; column < Columns; ++column) {
                materialCopy->SetTextureOffset(
                    kMainTexture,
                    engine::Vector2(static_cast<float>(column) / static_cast<float>(Columns),
                                    static_cast<float>(row) / static_cast<float>(Rows)));
                co_await engine::Seconds{1.0f / FramesPerSecond};
            }
        }
        if (RunOnce) {
            co_return;
        }
        co_await engine::Seconds{ReactivateSeconds};
    }
}

void ImageAnimation::Update() {
    // Time counts on even while there is no image or sprite to show.
    currentFrame += fps * engine::Time::deltaTime();
    if (!image || sprites.empty()) {
        return;
    }
    const auto frame = static_cast<long long>(std::trunc(currentFrame));
    const auto count = static_cast<long long>(sprites.size());
    // The second remainder keeps the index in range for negative frames, as a negative fps gives:
    // with 4 sprites, frame -1 becomes 3 and frame 5 becomes 1.
    image->SetSprite(sprites[static_cast<std::size_t>(((frame % count) + count) % count)]);
}

}  // namespace Tarsel
