/*
 * Covers and uncovers the view by moving one coverage value between 0 and 2 and deriving the
 * opacity of background, picture and text from it. A fade sets a direction, activates the object
 * and stores an action; Update moves the value until it passes the end, then runs that action. A
 * fade begun midway replaces the earlier action, which then does not run.
 */
#include "platform/FadeScreen.h"

#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"

namespace Tarsel {

void FadeScreen::SetAlpha(float value) {
    // Coverage 1.4 gives an opaque background and a picture at 0.4; coverage 0.6 gives 0.6 and 0.
    const float backgroundAlpha = value <= 1.0f ? value : 1.0f;
    const float imageAlpha = value <= 1.0f ? 0.0f : value - 1.0f;
    if (background) {
        background->SetAlpha(backgroundAlpha);
    }
    if (loadingImage) {
        loadingImage->SetAlpha(imageAlpha);
    }
    if (text) {
        text->SetAlpha(textFirst ? backgroundAlpha : imageAlpha);
    }
    alpha = value;
}

void FadeScreen::BeginFade(int direction, std::function<void()> then) {
    inc = direction;
    gameObject().SetActive(true);
    onFinish = std::move(then);
}

void FadeScreen::FadeOut(std::function<void()> then, bool restart) {
    if (loadingImage) {
        loadingImage->SetSprite(nextLoadingSprite);
    }
    if (restart) {
        alpha = 0.0f;
    } else if (alpha >= 2.0f) {
        onFinish = std::move(then);
        return;
    }
    BeginFade(1, std::move(then));
}

void FadeScreen::FadeIn(std::function<void()> then, bool restart) {
    if (restart) {
        alpha = 2.0f;
    } else if (alpha <= 0.0f) {
        onFinish = std::move(then);
        return;
    }
    BeginFade(-1, std::move(then));
}

void FadeScreen::FadeIn(float wait, std::function<void()> then) {
    onFinish = std::move(then);
    SetAlpha(2.0f);
    Invoke("_fadeIn", wait, [this] { _fadeIn(); });
}

void FadeScreen::_fadeIn() {
    alpha = 2.0f;
    inc = -1;
    gameObject().SetActive(true);
}

void FadeScreen::Show() {
    SetAlpha(2.0f);
    inc = 0;
    gameObject().SetActive(true);
}

void FadeScreen::Hide() {
    gameObject().SetActive(false);
}

void FadeScreen::RunFinish() {
    if (onFinish) {
        // The action may start the next fade, which replaces it.
        auto action = onFinish;
        action();
    }
}

void FadeScreen::Update() {
    if (inc == 0) {
        return;
    }
    // With the default speeds a full cover takes about 3.3 s for the background and 1 s for the
    // picture.
    const float speed = alpha > 1.0f ? imageSpeed : backgroundSpeed;
    alpha += speed * static_cast<float>(inc) * engine::Time::deltaTime();
    if (inc < 0) {
        if (alpha >= 0.0f) {
            SetAlpha(alpha);
            return;
        }
        alpha = 0.0f;
        // Deactivated before the action runs, so that an action which starts a fade or calls Show
        // leaves the object active.
        gameObject().SetActive(false);
        RunFinish();
        if (inc != 0) {
            SetAlpha(alpha);
        }
        return;
    }
    if (alpha <= 2.0f) {
        SetAlpha(alpha);
        return;
    }
    alpha = 2.0f;
    inc = 0;
    SetAlpha(2.0f);
    RunFinish();
    // inc was cleared above, so it is nonzero only if the action began a fade, whose starting
    // coverage is applied at once.
    if (inc != 0) {
        SetAlpha(alpha);
    }
}

}  // namespace Tarsel
