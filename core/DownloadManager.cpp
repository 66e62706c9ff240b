/*
 * Hands out textures by path, from a cache or by a download that fills it. GetTexture answers a
 * live cached entry directly; otherwise a routine ends in OnDownloaded, which logs a failure or
 * stores the texture and then calls the callback. Requests for one path made before the first
 * finishes each start a download, and the last to succeed stays cached.
 */
#include "core/DownloadManager.h"

#include <utility>

#include "core/Services.h"
#include "engine/core/Log.h"
#include "engine/net/HttpOperation.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"

namespace Tarsel {

namespace {

// Taken by value so that the closure lives in the coroutine's frame across the wait.
engine::Routine AfterAFrame(std::function<void()> then) {
    co_await engine::NextFrame{};
    then();
}

}  // namespace

void DownloadManager::GetTexture(const std::string& path, TextureCallback onFinish) {
    auto cached = textureCache.find(path);
    // A destroyed texture counts as a miss; the next successful download overwrites its entry.
    if (cached != textureCache.end() && cached->second && !cached->second->destroyed()) {
        if (onFinish) {
            onFinish(cached->second);
        }
        return;
    }
    const std::string root = Services::GetRoot(false);
    if (root.empty()) {
        StartRoutine(AfterAFrame([this, path, onFinish = std::move(onFinish)] {
            OnDownloaded(path, "No service root configured", nullptr, onFinish);
        }));
        return;
    }
    StartRoutine(Services::Download(
        engine::HttpRequest::Get(root + "assets/" + path),
        [this, path, onFinish = std::move(onFinish)](engine::HttpOperation& reply) {
            if (!reply.error().empty()) {
                OnDownloaded(path, reply.error(), nullptr, onFinish);
                return;
            }
            engine::Image::Result image = engine::Image::Decode(reply.bytes(), path);
            OnDownloaded(path, image.error, image.texture, onFinish);
        }));
}

void DownloadManager::OnDownloaded(const std::string& path, const std::string& error,
                                   std::shared_ptr<engine::Texture> texture,
                                   const TextureCallback& onFinish) {
    if (texture == nullptr) {
        engine::Log::Error("Error downloading Texture: " + error);
    } else {
        // Copied, since the callback below still receives this pointer.
        textureCache[path] = texture;
    }
    if (onFinish) {
        onFinish(std::move(texture));
    }
}

}  // namespace Tarsel
