#pragma once

#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"

namespace Tarsel {

// The screen that covers the player's view while scenes are swapped (and while the head is
// outside the play area), faded in two stages: the background up to coverage 1, then the
// loading picture up to 2. The screen is drawn while its object is active; uncovering ends by
// deactivating it.
class FadeScreen : public engine::Component {
public:
    engine::Ref<engine::Image> loadingImage;
    std::shared_ptr<engine::Texture> nextLoadingSprite;
    engine::Ref<engine::RichText> text;
    engine::Ref<engine::Image> background;
    // Alpha per second while the coverage is at most 1, and above it.
    float backgroundSpeed = 0.3f;
    float imageSpeed = 1.0f;
    // The text fades with the background (true) or with the loading picture.
    bool textFirst = false;
    // 0 uncovered, 1 background opaque, 2 background and picture opaque.
    float alpha = 0.0f;
    // The running fade: 1 covering, -1 uncovering, 0 none.
    int inc = 0;
    // Runs when the running fade completes; kept until the next fade replaces it.
    std::function<void()> onFinish;

    void SetAlpha(float value);
    // Covers the view; with `restart` from uncovered. Already covered without `restart`: only
    // the action is replaced, nothing starts.
    void FadeOut(std::function<void()> then, bool restart);
    // Uncovers the view; with `restart` from covered. Already uncovered without `restart`: only
    // the action is replaced.
    void FadeIn(std::function<void()> then, bool restart);
    // Covered at once, then uncovering after `wait` seconds.
    void FadeIn(float wait, std::function<void()> then);
    void Show();
    void Hide();

    void Update() override;

private:
    void BeginFade(int direction, std::function<void()> then);
    void _fadeIn();
    void RunFinish();
};

}  // namespace Tarsel
