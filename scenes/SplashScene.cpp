/*
 * Puts up the opening scene from two root objects: a fade screen with its black background,
 * loading image and text, and a logo that carries the video player. The logo's component gets a
 * pointer to the fade screen, so the screen is built first.
 */
#include "scenes/SplashScene.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Color.h"
#include "engine/render/VideoPlayer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "platform/FadeScreen.h"
#include "platform/TarselLogo.h"

namespace Tarsel::Scenes {

namespace {
// The logo video's length.
constexpr float kLogoSeconds = 2.0f;
}  // namespace

void BuildSplash(engine::Scene& scene) {
    engine::SceneObject& screen = scene.CreateObject("FadeScreen");
    auto& fade = screen.AddComponent<FadeScreen>();
    auto& background =
        engine::SceneObject::Create("Background", screen.transform()).AddComponent<engine::Image>();
    background.SetColor(engine::Color(0.0f, 0.0f, 0.0f, 1.0f));
    fade.background = &background;
    fade.loadingImage = &engine::SceneObject::Create("LoadingImage", screen.transform())
                             .AddComponent<engine::Image>();
    fade.text =
        &engine::SceneObject::Create("Text", screen.transform()).AddComponent<engine::RichText>("");

    engine::SceneObject& logo = scene.CreateObject("Logo");
    // The length is set by hand from the constant, so a logo video of another length needs
    // kLogoSeconds changed with it.
    logo.AddComponent<engine::VideoPlayer>().length = kLogoSeconds;
    logo.AddComponent<TarselLogo>().loadingImage = &fade;
}

}  // namespace Tarsel::Scenes
