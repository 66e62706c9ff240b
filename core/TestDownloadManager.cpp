/*
 * Asks the download manager for one fixed picture and puts it on the object's sprite renderer when
 * it arrives. Without a download manager nothing happens.
 */
#include "core/TestDownloadManager.h"

#include <memory>

#include "core/DownloadManager.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

namespace Tarsel {

void TestDownloadManager::Start() {
    DownloadManager* downloads = DownloadManager::instance();
    if (downloads == nullptr) {
        return;
    }
    // The callback can run after this component is gone, so it holds a checked reference instead
    // of `this`.
    engine::Ref<TestDownloadManager> self = this;
    downloads->GetTexture(kPath, [self](std::shared_ptr<engine::Texture> texture) {
        // A null texture leaves the renderer's present sprite in place.
        if (!self || !texture) {
            return;
        }
        if (auto* renderer = self->GetComponent<engine::SpriteRenderer>()) {
            // The whole texture, pivot at its centre, 100 pixels per unit.
            renderer->sprite = std::move(texture);
            renderer->pivot = engine::Vector2(0.5f, 0.5f);
            renderer->pixelsPerUnit = 100.0f;
        }
    });
}

}  // namespace Tarsel
