#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "core/SingletonComponent.h"

namespace engine {
class Texture;
}

namespace Tarsel {

// Pictures published under the main service root's "assets/" folder, downloaded once and kept
// in memory for the rest of the run.
class DownloadManager : public SingletonComponent<DownloadManager> {
public:
    using TextureCallback = std::function<void(std::shared_ptr<engine::Texture>)>;

    // By path relative to "assets/" ("rewards/56_1.png"); entries are never removed.
    std::unordered_map<std::string, std::shared_ptr<engine::Texture>> textureCache;

    // A cached live texture is handed over at once, before this returns; otherwise it is
    // downloaded and handed over in a later frame (none when the download fails, and nothing
    // is cached then, so the next call tries again). onFinish may be empty.
    void GetTexture(const std::string& path, TextureCallback onFinish);

private:
    void OnDownloaded(const std::string& path, const std::string& error,
                      std::shared_ptr<engine::Texture> texture, const TextureCallback& onFinish);
};

}  // namespace Tarsel
