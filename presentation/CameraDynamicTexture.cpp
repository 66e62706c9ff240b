/*
 * Each update turns the main camera's alignment with the play panel into a level, and the level
 * picks the render texture and the matching screen material. Start checks the setup and disables
 * the component when it does not fit, which LevelFor relies on for its indexing. selectedTexture
 * remembers the applied level so that an unchanged one costs nothing.
 */
#include "presentation/CameraDynamicTexture.h"

#include <algorithm>

#include "displays/PlayPanel.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "round/GolfManager.h"

namespace Tarsel {

void CameraDynamicTexture::FindScreen() {
    if (!screen) {
        if (engine::SceneObject* tagged = engine::SceneObject::FindWithTag(kScreenTag)) {
            screen = tagged->GetComponent<MaterialSelector>();
        }
    }
}

void CameraDynamicTexture::Start() {
    FindScreen();
    if (!targetCamera) {
        targetCamera = GetComponent<engine::Camera>();
    }
    if (!targetCamera) {
        engine::Log::Error("CameraDynamicTexture component requires a Camera component");
        SetEnabled(false);
        return;
    }
    if (textures.size() != thresholds.size() + 1) {
        engine::Log::Error("Thresholds.length must be textures.length - 1");
        SetEnabled(false);
    }
}

// Expects thresholds in falling order, as the first one below `s` wins. With three textures and
// thresholds 0.9 and 0.5, 0.95 gives level 0, 0.7 gives 1 and 0.3 gives 2.
int CameraDynamicTexture::LevelFor(float s) const {
    const int last = static_cast<int>(textures.size()) - 1;
    for (int i = 0; i < last; ++i) {
        if (thresholds[static_cast<std::size_t>(i)] < s) {
            return i;
        }
    }
    return last;
}

void CameraDynamicTexture::Update() {
    if (textures.empty()) {
        return;
    }
    engine::Camera* view = engine::Camera::main();
    GolfManager* gm = GolfManager::instance();
    if (view == nullptr || gm == nullptr || !gm->playPanel) {
        return;
    }
    const engine::Vector3 eye = view->transform().position();
    const engine::Vector3 toPanel = (gm->playPanel->transform().position() - eye).normalized();
    // For unit vectors the dot product is the cosine of the angle between them: 60 degrees off
    // gives 0.5, and anything behind the viewer is raised to 0.
    const float s = std::max(0.0f, engine::Vector3::Dot(view->transform().forward(), toPanel));
    SelectTexture(LevelFor(s));
}

void CameraDynamicTexture::SelectTexture(int level) {
    if (level == selectedTexture || !targetCamera) {
        return;
    }
    int recorded = level;
    if (level >= 0 && level < disableLevel && level < static_cast<int>(textures.size())) {
        targetCamera->SetEnabled(true);
        targetCamera->targetTexture = textures[static_cast<std::size_t>(level)];
        // The panel may have been closed when the camera started.
        FindScreen();
        if (screen) {
            screen->Select(level);
        }
    } else {
        targetCamera->SetEnabled(false);
        // Recording -1 makes any drawable level differ from the stored one, so looking back at the
        // panel enables the camera again.
        recorded = -1;
    }
    selectedTexture = recorded;
}

}  // namespace Tarsel
